/*
 * Opens pages of the local server in the web view overlay and checks when the overlay closes, what
 * it asks the page for and how much of the page can be seen. Each page is opened by publishing an
 * event that returns a promise, and the promise settles when the overlay is done with the page.
 * Tests of pages that have no end close the overlay themselves and then expect the promise to
 * settle within a tenth of a second.
 */
#include "app/shell/overlays/UINavigation.h"
#include "app/startup/onboarding/WebViewOverlay.h"
#include "engine/render/Texture.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/web/WebView.h"
#include "framework/events/bus/PromiseEvent.h"
#include "framework/services/config/App.h"
#include "tests/app/startup/WebPagePixels.h"
#include "tests/support/AppTest.h"

namespace Praxim {
namespace {

class WebViewOverlayTest : public AppTest {
protected:
    Ref<WebViewOverlay> Overlay() { return Find<WebViewOverlay>(); }

    // An empty closeOnPath is passed on empty, meaning a page without an end; with the server's
    // address put before it, it would name an end after all.
    Promise Open(const std::string& path, const std::string& closeOnPath) {
        return EventBus::Promise::Publish(UINavigation::ShowWebPage(
            server.Address() + path, closeOnPath.empty() ? "" : server.Address() + closeOnPath));
    }
};

TEST_F(WebViewOverlayTest, ClosesByItselfOnceThePageReachesItsEnd) {
    // The address that is opened carries a query and the end does not, yet it counts as reached:
    // the query does not stand in the way of the match.
    const Promise shown = Open("/identity/done?from=survey", "/identity/done");
    ASSERT_TRUE(Settles(shown, 30));
    EXPECT_EQ(log.Take("WEB VIEW: Page Finished because it hit: " + server.Address() + "/identity/done"), 1);
    EXPECT_FALSE(Overlay()->CurrentWebView());
}

TEST_F(WebViewOverlayTest, APageWithoutAnEndStaysUntilItIsClosedOnce) {
    const Promise shown = Open("/privacy", "");
    // Waits until the page is loaded and drawn, so that the pending promise below is not merely
    // that of a page still on its way.
    ASSERT_TRUE(StepUntil([this] {
        const Ref<WebView> view = Overlay()->CurrentWebView();
        return view && !view->IsLoading() && view->MainTexture();
    }));
    EXPECT_TRUE(shown.IsPending());

    user.Tap("@WebViewOverlay/Close");
    EXPECT_TRUE(Settles(shown, 0.1));
    EXPECT_FALSE(Overlay()->CurrentWebView());
    // The overlay was closed by the button already, so this second close must leave the settled
    // promise alone and only log that it did.
    Overlay()->Close();
    EXPECT_EQ(log.Take("This web view event has already been resolved!"), 1);
}

// The page is asked for in the learner's language, as the local server's privacy policy and surveys are chosen.
TEST_F(WebViewOverlayTest, AsksForThePageInTheLearnersLanguage) {
    // Both languages run in one test, each with an overlay of its own, so a locale kept from the
    // first opening would fail the second.
    for (const auto& [language, locale] : {std::pair{"norwegian", "nb-NO"}, std::pair{"english", "en-US"}}) {
        App::State::SetLanguage(language);
        const Promise shown = Open("/privacy", "");
        ASSERT_TRUE(StepUntil([this] { return Overlay()->CurrentWebView() != nullptr; }));
        EXPECT_EQ(Overlay()->CurrentWebView()->Languages(), locale);
        Overlay()->Close();
        EXPECT_TRUE(Settles(shown, 0.1));
    }
}

// Under the overlay's bar on a tablet held upright, the survey's page is its form alone, and shows every answer and
// its button, 111 pixels high there, whole: the unchosen answers' grey borders above and below each of the two.
TEST_F(WebViewOverlayTest, ASurveysAnswersAndButtonShowWholeOnATabletHeldUpright) {
    CanvasSystem::Current().SetScreenSize({768, 1024});
    const Promise shown = Open("/survey?userid=1", "");
    const auto borders = [](const Bitmap& pixels) {
        constexpr Color32 Border{0xCB, 0xD1, 0xE0};
        int runs = 0;
        // Counts where a run of the border's colour begins, so a border three rows thick counts
        // once. Starting at row 1 leaves a row above to compare with.
        for (int y = 1; y < pixels.Height(); ++y) {
            const int x = pixels.Width() / 4;
            if (pixels.Pixel(x, y) == Border && pixels.Pixel(x, y - 1) != Border) ++runs;
        }
        return runs;
    };
    // The width is checked because the texture may still have the size it had before the screen
    // changed. Asking for 100 rows of the button's 111 leaves some room at its edges, and two
    // unchosen answers with two borders each make the 4.
    EXPECT_TRUE(StepUntil([&] {
        const Ref<WebView> view = Overlay()->CurrentWebView();
        return view && !view->IsLoading() && view->MainTexture() && view->MainTexture()->Size().x == 768 &&
               ShowsWholeButton(view->MainTexture()->Pixels(), 100) && borders(view->MainTexture()->Pixels()) >= 4;
    }));
    Overlay()->Close();
    EXPECT_TRUE(Settles(shown, 0.1));
}

TEST_F(WebViewOverlayTest, OpensOnlyPagesOfTheWeb) {
    const Promise shown = EventBus::Promise::Publish(UINavigation::ShowWebPage("file:///etc/passwd", ""));
    // The refusal settles the promise too, so whoever asked for the page is not left waiting.
    EXPECT_TRUE(Settles(shown, 0.1));
    EXPECT_EQ(log.Take("The web view opens only web pages, not: file:///etc/passwd"), 1);
    EXPECT_FALSE(Overlay()->IsShowing());
}

}  // namespace
}  // namespace Praxim
