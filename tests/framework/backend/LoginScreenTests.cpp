/*
 * Sets up the branded sign-in screen and its download panel with the sample company's data.
 * Pictures come from two sources, the server and files kept in the data folder, and the tests
 * choose which exist and which downloads stall or fail before calling Setup. A texture's name
 * tells its source: "/logo.png" was downloaded, "logo" was read from disk. The panel's test signs
 * in and follows the resource counts until the panel hides.
 */
#include "engine/platform/Files.h"
#include "engine/render/PictureFiles.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "framework/backend/login/LoginFlowDownloaderViewModel.h"
#include "framework/backend/login/LoginScreenViewModel.h"
#include "framework/backend/model/ProductInfo.h"
#include "framework/backend/requests/ProductRequests.h"
#include "framework/services/resources/ResourceProvider.h"
#include "tests/framework/backend/BackendTest.h"

namespace Praxim {
namespace {

/// The sign-in screen's look and its progress panel, against the sample company.
class LoginScreenTest : public BackendTest {
protected:
    // Fetched anew at each call, so a test can alter its copy before passing it to Setup.
    ProductInfo Product() { return Await(API::Request(ProductInfoRequest(), 15)).Response; }

    Ref<LoginScreenViewModel> Brand() {
        const Ref<LoginScreenViewModel> brand = Add<LoginScreenViewModel>("Brand");
        // Inactive from the start, so that an active object afterwards shows that Setup finished
        // its work.
        brand->Object().SetActive(false);
        return brand;
    }

    std::filesystem::path Kept(std::string_view name) const { return dataFolder.Path() / name; }

    /// A kept picture of one colour, four pixels wide.
    void Keep(std::string_view name, Color color) {
        // The name's ending picks the encoder, so the file's content matches its extension.
        const Bitmap pixels(4, 4, Color32(color));
        Files::Write(Kept(name),
                     name.ends_with(".jpg") ? PictureFiles::EncodeJpeg(pixels) : PictureFiles::EncodePng(pixels));
    }
};

TEST_F(LoginScreenTest, AFirstStartDownloadsAndKeepsThePicturesAndTakesTheColoursThatParse) {
    ProductInfo product = Product();
    ASSERT_TRUE(product.Company);
    product.Company->ButtonSecondaryHexColorCode = "not a colour";
    const auto brand = Brand();
    // Read before Setup, as the colour to fall back to: the unreadable code must leave it as it
    // is, while the primary one is replaced.
    const Color secondary = brand->SecondaryColor();

    const Promise shown = brand->Setup(product);
    ASSERT_TRUE(Settles(shown));
    EXPECT_TRUE(brand->Object().ActiveSelf());
    EXPECT_EQ(brand->PrimaryColor(), *Color::FromHtml(product.Company->ButtonPrimaryHexColorCode));
    EXPECT_EQ(brand->SecondaryColor(), secondary);
    ASSERT_TRUE(brand->LogoTexture());
    EXPECT_EQ(brand->LogoTexture()->Name(), "/logo.png");
    EXPECT_EQ(brand->LogoTexture()->Width(), 400);
    EXPECT_EQ(brand->BackgroundTexture()->Width(), 1080);
    // Written beside each other as they arrive; the picture read back is the one that was shown.
    ASSERT_TRUE(StepUntil([&] { return Files::TryRead(Kept("bg.png")).has_value(); }));
    // Loads from disk by name without extension, the way a later start would.
    std::shared_ptr<Texture> kept;
    ASSERT_TRUE(LoginScreenViewModel::H::TryLoadLocalTexture("logo", kept));
    EXPECT_EQ(kept->Name(), "logo");
    EXPECT_EQ(kept->Size(), brand->LogoTexture()->Size());
    // One line for the logo and one for the background.
    EXPECT_EQ(log.Take("Caching to : "), 2);

    brand->Object().Destroy();
    Step();
    // The test's own pointer must be the last one left: neither the destroyed screen nor the
    // loader may hold on to the texture.
    EXPECT_EQ(kept.use_count(), 1);
}

TEST_F(LoginScreenTest, KeptPicturesShowAtOnceAndAKeptJpegIsFoundBeforeAPng) {
    // Red in the JPEG and blue in the PNG tell which file was chosen.
    Keep("logo.jpg", Color(1, 0, 0));
    Keep("logo.png", Color(0, 0, 1));
    Keep("bg.png", Color(0, 1, 0));
    // The two downloads fail in different ways, one by not ending and one by an error, and neither
    // may keep the screen from showing.
    server.Fail("Images/logo.png", Server::Fault::Stalled);
    server.Fail("Images/aisle.png", Server::Fault::Error);

    const auto brand = Brand();
    const Promise shown = brand->Setup(Product());
    // The stalled logo is still on its way: the screen does not wait for it.
    ASSERT_TRUE(Settles(shown, 5));
    ASSERT_TRUE(brand->LogoTexture());
    EXPECT_EQ(brand->LogoTexture()->Name(), "logo");
    // The threshold of 200 instead of 255 leaves room for JPEG's losses.
    EXPECT_GT(brand->LogoTexture()->Pixels().Pixel(1, 1).r, 200);
    EXPECT_GT(brand->BackgroundTexture()->Pixels().Pixel(1, 1).g, 200);
    log.Take("could not be downloaded");
    server.Heal();
}

TEST_F(LoginScreenTest, WithoutKeptPicturesAFailedDownloadFailsTheScreen) {
    // The logo is there, so the background alone, neither kept nor downloaded, is enough to fail
    // the screen.
    Keep("logo.png", Color(0, 0, 1));
    server.Fail("Images/aisle.png", Server::Fault::Error);
    const auto brand = Brand();
    const Promise shown = brand->Setup(Product());
    EXPECT_FALSE(Settles(shown));
    EXPECT_FALSE(brand->Object().ActiveSelf());
    EXPECT_EQ(log.Take("could not be downloaded"), 1);
    // A failed download must not leave a file that a later start would take for a picture.
    EXPECT_FALSE(Files::TryRead(Kept("bg.png")));
}

TEST_F(LoginScreenTest, TheProgressPanelCountsTheSignedInContentAndHidesWhenItIsThere) {
    const auto panel = Add<LoginFlowDownloaderViewModel>("Downloading");
    panel->Object().SetActive(false);
    // With no resources counted yet the share is 0 % and not a division by zero.
    EXPECT_EQ(panel->DownloadStatusText(), "0 % (0/0)");
    Step();
    EXPECT_FALSE(panel->Object().ActiveSelf());

    SignIn();
    EXPECT_TRUE(panel->Object().ActiveSelf());
    AwaitMoment(AccessMoment::OnLoggedIn);
    // The expected number comes from the provider, so the test holds when resources are added.
    const int total = ResourceProvider::CountDependencies(AccessMoment::OnLoggedIn);
    ASSERT_GT(total, 1);
    EXPECT_EQ(panel->TotalResourcesCount(), total);
    EXPECT_EQ(panel->ResourcesDownloadedCount(), total);
    EXPECT_EQ(panel->DownloadStatusText(), fmt::format("100 % ({0}/{0})", total));
    EXPECT_TRUE(panel->Object().ActiveSelf());
    // A tenth of a second past the delay; right at the end of the download the panel is still
    // visible.
    StepSeconds(LoginFlowDownloaderViewModel::HideDelaySeconds + 0.1);
    EXPECT_FALSE(panel->Object().ActiveSelf());
    EXPECT_EQ(log.Take("Resources ready, hiding download panel in 0.5seconds"), 1);

    // Counts that cannot be are dropped, not clamped.
    panel->SetResourcesDownloadedCount(total + 1);
    // Were this taken, the doubling further down would start from a wrong count.
    panel->SetTotalResourcesCount(-1);
    panel->SetResourcesDownloadedCount(-1);
    EXPECT_EQ(panel->ResourcesDownloadedCount(), total);
    EXPECT_EQ(panel->TotalResourcesCount(), total);
    panel->SetTotalResourcesCount(2 * total);
    // The total has doubled and the downloaded count has not, so 4 of 4 would become 4 of 8, half.
    EXPECT_EQ(panel->DownloadStatusText(), fmt::format("50 % ({}/{})", total, 2 * total));
}

}  // namespace
}  // namespace Praxim
