/*
 * Checks how avatar addresses are matched to the catalogue and how AvatarSpriteCache loads, shares
 * and releases the pictures. Loading a sprite into an image counts one use of its avatar id, and
 * FreeUpSprite gives one back. A picture comes from the device if it is kept there and from the
 * server if not, so the tests count requests and look into the local folder. Failing requests must
 * leave usable avatars behind.
 */
#include <filesystem>

#include "app/shell/players/AvatarDataLoader.h"
#include "app/shell/players/AvatarSpriteCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/graphics/Image.h"
#include "tests/app/shell/GameTest.h"

namespace Praxim {
namespace {

class AvatarTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AwaitMoment();
        SignIn();
        // The catalogue is loaded after signing in, and the tests rely on it: First throws if
        // there is no set or no avatar in it.
        EXPECT_TRUE(Settles(AvatarDataLoader::Instance().LoadAvatarData()));
    }

    const Avatar& First() { return AvatarDataLoader::Instance().Sets().at(0).avatars.at(0); }

    static AvatarSpriteCache& Cache() { return AvatarSpriteCache::Instance(); }
};

TEST_F(AvatarTest, AddressesNameTheSameAvatarWhateverTheirExtension) {
    EXPECT_EQ(AvatarDataLoader::FixExtensions("a.jpg"), "a.png");
    EXPECT_EQ(AvatarDataLoader::FixExtensions("a.svg"), "a.png");
    // Both extensions are replaced where they stand, which gives two of them, whereas
    // RemoveExtensions takes both away.
    EXPECT_EQ(AvatarDataLoader::FixExtensions("a.svg.jpg"), "a.png.png");
    EXPECT_EQ(AvatarDataLoader::FixExtensions(""), "");
    EXPECT_EQ(AvatarDataLoader::RemoveExtensions("a.svg.jpg"), "a");

    const Avatar& first = First();
    ASSERT_TRUE(first.Url().ends_with(".png"));
    // Cuts off the four characters of ".png", which the line before has made sure of.
    const std::string stem = first.Url().substr(0, first.Url().size() - 4);
    EXPECT_EQ(AvatarDataLoader::Instance().GetAvatarData(stem + ".svg").id, first.id);
    EXPECT_EQ(AvatarDataLoader::Instance().GetAvatarData(stem + ".jpg").id, first.id);
    // Compares addresses: an unknown url must give the default avatar itself, not one that looks
    // like it.
    EXPECT_EQ(&AvatarDataLoader::Instance().GetAvatarData("https://elsewhere/none.png"),
              &AvatarDataLoader::Instance().DefaultAvatar());
    EXPECT_EQ(log.Take("Unable to find avatar data for url -> https://elsewhere/none.png"), 1);
}

TEST_F(AvatarTest, APictureIsDownloadedOnceKeptOnTheDeviceAndLetGoByItsLastUser) {
    const Avatar& first = First();
    const Ref<Image> row = Add<Image>("Row");
    const Ref<Image> drawer = Add<Image>("Drawer");
    int id = 0;
    // The id is filled in at once, before the picture has arrived, so a user can give its use back
    // at any time.
    Cache().LoadAndSetSpriteInto(first.Url(), row, id);
    EXPECT_EQ(id, first.id);
    ASSERT_TRUE(StepUntil([&] { return row->GetSprite() != nullptr; }));
    // A worker keeps it on the device once it shows.
    EXPECT_TRUE(StepUntil(
        [&] { return std::filesystem::exists(AvatarDataLoader::LocalFolder() / (std::to_string(id) + ".png")); }));

    Cache().LoadAndSetSpriteInto(first.Url(), drawer, id);
    // No frame is stepped in between: the second image gets the same sprite straight away, with a
    // second use and no second download.
    EXPECT_EQ(drawer->GetSprite(), row->GetSprite());
    EXPECT_EQ(Cache().UsageCount(id), 2);
    EXPECT_EQ(Requests("GET /avatars/").size(), 1);

    Cache().FreeUpSprite(id);
    Cache().FreeUpSprite(id);
    EXPECT_EQ(Cache().UsageCount(id), 0);
    // One release more than there were loads. It is logged, and the two before have already
    // brought the count from 2 to 0.
    Cache().FreeUpSprite(id);
    EXPECT_EQ(log.Take("Cannot free up sprite, it is not cached!"), 1);

    // The next run finds the picture on the device.
    const Ref<Image> again = Add<Image>("Again");
    Cache().LoadAndSetSpriteInto(first.Url(), again, id);
    EXPECT_NE(again->GetSprite(), nullptr);
    EXPECT_EQ(Requests("GET /avatars/").size(), 1);

    AvatarDataLoader::Instance().DeleteCache();
    EXPECT_FALSE(std::filesystem::exists(AvatarDataLoader::LocalFolder()));
}

TEST_F(AvatarTest, ARowThatGoesBeforeItsPictureArrivesLeavesNothingBehind) {
    int id = 0;
    {
        const Ref<Image> row = Add<Image>("Row");
        Cache().LoadAndSetSpriteInto(First().Url(), row, id);
        // Released while the download is still under way, using the id that the load has just
        // filled in.
        Cache().FreeUpSprite(id);
        row->Object().Destroy();
    }
    // The folder appears once the picture has come and been kept, so the late arrival has happened
    // before the count is read. It must not count a use for a row that is gone.
    ASSERT_TRUE(StepUntil([&] { return std::filesystem::exists(AvatarDataLoader::LocalFolder()); }));
    Step();
    EXPECT_EQ(Cache().UsageCount(id), 0);
}

TEST_F(AvatarTest, AFailedDownloadShowsTheDefaultPicture) {
    server.Fail("GET /avatars/", Server::Fault::Error);
    log.Allow("Applying default avatar");
    const Ref<Image> row = Add<Image>("Row");
    int id = 0;
    Cache().LoadAndSetSpriteInto(First().Url(), row, id);
    // The default picture counts as a use like any other, so the row can release it in the same
    // way.
    ASSERT_TRUE(StepUntil([&] { return Cache().UsageCount(id) == 1; }));
    EXPECT_EQ(row->GetSprite(), AvatarDataLoader::Instance().DefaultAvatar().sprite);
    // Nothing is kept on the device, or a later load would find the wrong picture there.
    EXPECT_FALSE(std::filesystem::exists(AvatarDataLoader::LocalFolder()));
}

TEST_F(AvatarTest, AFailedCatalogueKeepsTheOneBefore) {
    const size_t before = AvatarDataLoader::Instance().Sets().size();
    server.Fail("GET /api/v1/avatars", Server::Fault::Error);
    log.Allow("Failed to get Avatars -> ");
    EXPECT_TRUE(Settles(AvatarDataLoader::Instance().LoadAvatarData()));
    EXPECT_EQ(AvatarDataLoader::Instance().Sets().size(), before);
    // Without this, an empty catalogue before and after would pass as well.
    EXPECT_GT(before, 0U);
}

}  // namespace
}  // namespace Praxim
