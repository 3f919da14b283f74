/*
 * Runs a real browser process against a small web server and shows its pages in a view on the
 * screen. Load starts a page and AwaitPage takes the one report that PageFinished makes for it:
 * the server's status, or 0 for a page that failed, with the reason then in ErrorText. What the
 * browser sent is read back from the address, because the routes redirect to /done with the body
 * or header as the query. Tests that expect a timeout set the fake clock's patience to zero, and
 * put it back before they load more pages.
 */
#include <atomic>
#include <csignal>

#include "engine/net/Network.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/web/Browser.h"
#include "engine/web/WebView.h"
#include "tests/support/LocalServer.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/TestWebServer.h"

namespace Praxim {
namespace {

using httplib::Request;
using httplib::Response;
using testing::HasSubstr;

/// Rows 40 CSS pixels high, which is 60 on the screen.
constexpr char FormPage[] = R"(<!doctype html><meta charset="utf-8">
    <style>body { margin: 0; height: 3000px; background: linear-gradient(#2447c6 700px, #c02b3a 0) }
           input, select, button, a { display: block; box-sizing: border-box; width: 50%; height: 40px } select { font-size: 32px }</style>
    <form method="post" action="/send">
      <input name="user"><input name="password" type="password">
      <select name="site"><option>north<option>south</select><button>Send</button>
    </form>
    <a href="/agent" target="_blank">Elsewhere</a>)";

class WebViewTest : public ScreenTest {
protected:
    struct Finish {
        int status;
        std::string address;
    };

    void SetUp() override {
        ASSERT_TRUE(std::getenv("DISPLAY")) << "The browser needs a display: use xvfb-run.";
        server.Serve("/form", FormPage);
        // Status 303 makes the browser fetch the target with GET, so the posted body ends up in
        // the address of the finished page. The cookie is HttpOnly, which hides it from the page's
        // scripts but not from FindCookie.
        server.Routes().Post("/send", [](const Request& request, Response& response) {
            response.set_header("Set-Cookie", "user_token=abc123; HttpOnly; Path=/");
            response.set_redirect("/done?" + request.body, 303);
        });
        server.Serve("/done", "Done");
        server.Routes().Get("/agent", [](const Request& request, Response& response) {
            response.set_redirect("/done?" +
                                  httplib::detail::encode_query_param(request.get_header_value("User-Agent")));
        });
        server.Routes().Get("/languages", [](const Request& request, Response& response) {
            response.set_redirect("/done?" +
                                  httplib::detail::encode_query_param(request.get_header_value("Accept-Language")));
        });
        server.Routes().Get("/to-file",
                            [](const Request&, Response& response) { response.set_redirect("file:///etc/passwd"); });
        server.Serve("/archive", "PK", "application/zip");
        // Tells whether a drag that the page sees beginning was kept from leaving it.
        server.Serve("/drag", std::string(FormPage) + R"(<script>
            addEventListener('dragstart', event => setTimeout(() => location = '/done?' + event.defaultPrevented));
            </script>)");

        Boot();
        view = Markup::Create(R"(<Object><Canvas/><CanvasScaler/><Object><WebView/></Object></Object>)")
                   ->GetComponentInChildren<WebView>();
        // On a screen 540 wide these 200 units are 100 pixels, which leaves 860 of 960 for the
        // page.
        view->GetRectTransform().SetPlacement(RectPlacement::Stretched({.top = 200}));
        view->PageFinished.AddListener(
            {this, [this](int status, const std::string& address) { finished.push_back({status, address}); }});
    }

    Finish AwaitPage() {
        // The status -1 tells silence from the 0 of a failed page.
        if (!StepUntil([&] { return !finished.empty(); }, 60)) return {-1, "No page finished"};
        // A second report for the same load is an error. Taking the list empties it for the next
        // page.
        EXPECT_EQ(finished.size(), 1u);
        return std::exchange(finished, {}).front();
    }

    Finish Load(std::string address) {
        view->Load(std::move(address));
        return AwaitPage();
    }

    void ShowForm() {
        ASSERT_EQ(Load(server.Address("/form")).status, 200) << view->ErrorText();
        view->Show(0.4f);
        ASSERT_TRUE(AwaitColor(Blue));
        // The page can be drawn before the fade is over; a test that fades it out again starts from full.
        ASSERT_TRUE(StepUntil([&] { return view->Tint().a == 1; }, 0.5));
    }

    [[nodiscard]] bool AwaitColor(Color32 color) {
        return StepUntil([&] {
            const Bitmap& pixels = view->MainTexture()->Pixels();
            // The point lies right of the form's controls, which take half the width. At half the
            // height it is 430 / 1.5 = 287 CSS pixels down, in the blue part, until the page is
            // scrolled by more than 413 and the red that starts at 700 arrives there.
            return pixels.Pixel(pixels.Width() * 3 / 4, pixels.Height() / 2) == color;
        });
    }

    // The middle of a row: the view's top is at 860 and a row is 60 high, so row 0 is at 830 and
    // the link, row 4, at 590.
    static Vector2 Row(int row) { return {100, 830 - 60 * row}; }

    std::string Cookie(const std::string& address) {
        // An empty answer means that there is no such cookie, so the value to start from has to be
        // something else.
        std::string value = "no answer";
        WebView::FindCookie(address, "user_token", {this, [&](const std::string& found) { value = found; }});
        EXPECT_TRUE(StepUntil([&] { return value != "no answer"; }));
        return value;
    }

    static void SignalBrowser(int signal) {
        // A signal sent to process 0 would reach the whole process group, this test included.
        ASSERT_GT(Browser::Current().ProcessId(), 0);
        kill(Browser::Current().ProcessId(), signal);
    }

    static constexpr Color32 Blue{0x24, 0x47, 0xC6}, Red{0xC0, 0x2B, 0x3A};
    TestWebServer server;
    Ref<WebView> view;
    std::vector<Finish> finished;
};

TEST_F(WebViewTest, AFormIsFilledInAndSent) {
    EXPECT_EQ(Cookie(server.Address("/")), "");
    // Looking for a cookie does not start the browser.
    EXPECT_EQ(Browser::Current().ProcessId(), 0);
    ShowForm();

    user.TapAt(Row(0));
    user.Type("wrong");
    // Control+A selects what was typed, so the next text replaces it, and Backspace takes off the
    // x. Åse Ж@ remains, which is sent as %C3%85se+%D0%96%40.
    user.Press({.Key = Key::A, .Control = true});
    user.Type("Åse Ж@x");
    user.Press(Key::Backspace);
    user.Press(Key::Tab);
    Clipboard::Current().SetText("secret");
    user.Press({.Key = Key::V, .Control = true});
    user.TapAt(Row(2));
    // The first tap picks from the open list, which lies over the button; the second one presses
    // the button.
    user.TapAt(Row(3));
    user.TapAt(Row(3));

    const Finish page = AwaitPage();
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.address, server.Address("/done?user=%C3%85se+%D0%96%40&password=secret&site=south"));
    EXPECT_EQ(Cookie(page.address), "abc123");
    EXPECT_EQ(Cookie("http://example.com/"), "");
}

TEST_F(WebViewTest, SignsInAtTheLocalServer) {
    const LocalServer local;
    const std::string redirect = local.Setting("backendUrl") + "/redirect";
    view->Show();
    Load(fmt::format("{}?api_token={}&redirect={}&access_token_name=accessToken", local.Setting("loginUrl"),
                     local.Setting("apiToken"), redirect));
    user.TapAt({270, 590});
    user.Type(LocalServer::FirstAccount);
    user.Press(Key::Tab);
    user.Type("safety-first");
    user.Press(Key::Return);
    EXPECT_THAT(AwaitPage().address, testing::AllOf(testing::StartsWith(redirect), HasSubstr("accessToken=")));
}

TEST_F(WebViewTest, FollowsItsRectangleAndTheWheelWhileShown) {
    Step();
    EXPECT_FALSE(EventSystem::ObjectAt(Row(0)));
    ShowForm();
    EXPECT_EQ(view->MainTexture()->Size(), Vector2(540, 860));

    user.Move(Row(8), MousePointer);
    Input::Current().Post(WheelTurn{{0, -20}});
    EXPECT_TRUE(AwaitColor(Red));
    CanvasSystem::Current().SetScreenSize({270, 500});
    // Half the width halves the scale: the 200 units above the view are now 50 pixels, and 450 of
    // 500 remain.
    EXPECT_TRUE(StepUntil([&] { return view->MainTexture()->Size() == Vector2(270, 450); }));

    view->Hide(0.4f);
    StepSeconds(0.2);
    // Halfway through the fade the view is half transparent, but it has already given up the
    // pointer and the selection.
    EXPECT_NEAR(view->Tint().a, 0.5, 0.1);
    EXPECT_FALSE(EventSystem::ObjectAt({100, 100}));
    EXPECT_FALSE(EventSystem::Current().Selected());
}

TEST_F(WebViewTest, ALinkDraggedStaysInThePage) {
    ASSERT_EQ(Load(server.Address("/drag")).status, 200) << view->ErrorText();
    view->Show(0);
    ASSERT_TRUE(AwaitColor(Blue));
    // The page reads defaultPrevented in a timeout, after the listeners for dragstart have run, so
    // it sees the final answer. The stroke must not count as a click on the link either, which
    // would load /agent.
    user.Stroke(Row(4), Row(9), 10, 0);
    EXPECT_EQ(AwaitPage().address, server.Address("/done?true"));
}

TEST_F(WebViewTest, ReturnSendsAFormAndANewWindowReplacesThePage) {
    view->SetUserAgent(view->UserAgent() + " /picker_app/praxim");
    ShowForm();
    // The link asks for a new window, yet its page arrives in this view.
    user.TapAt(Row(4));
    EXPECT_THAT(AwaitPage().address, HasSubstr("%20%2Fpicker_app%2Fpraxim"));

    ShowForm();
    user.TapAt(Row(1));
    user.Press(Key::Return);
    EXPECT_THAT(AwaitPage().address, HasSubstr("/done?user="));
}

// A page is asked for in the languages given, the best first, as a phone's browser asks in the device's.
TEST_F(WebViewTest, AsksForItsPagesInTheLanguagesGiven) {
    view->SetLanguages("nb-NO, en");
    // The second language is sent with a lower weight, as nb-NO,en;q=0.90. A later change of
    // languages takes effect with the next load.
    EXPECT_EQ(Load(server.Address("/languages")).address, server.Address("/done?nb-NO%2Cen%3Bq%3D0.90"));
    view->SetLanguages("en-US");
    EXPECT_EQ(Load(server.Address("/languages")).address, server.Address("/done?en-US"));
}

TEST_F(WebViewTest, OnlyTheLatestLoadIsReportedEvenWhileInactive) {
    view->Object().SetActive(false);
    view->Load("about:blank");
    // Two loads are overtaken here. Were either of them reported, AwaitPage would get the wrong
    // address or count two pages.
    view->Load(server.Address("/stall"));
    StepSeconds(1);
    // Loading the same address again, or one that differs only in its fragment, must still be
    // reported as a finished page.
    for (const char* path : {"/done", "/done", "/done#end"}) {
        const Finish page = Load(server.Address(path));
        EXPECT_EQ(page.address, server.Address(path));
        EXPECT_EQ(page.status, 200);
    }
}

TEST_F(WebViewTest, BadAddressesAndServersAreFailedPages) {
    TestWebServer untrusted(TestWebServer::Security::SelfSigned);
    untrusted.Serve("/", "Trust me");
    for (const std::string& address :
         {std::string("file:///etc/passwd"), std::string("javascript:alert(1)"), std::string(TestWebServer::Refused),
          std::string("http://127.0.0.1:4/"), untrusted.Address("/"), server.Address("/to-file"),
          server.Address("/archive"), server.Address("/cut")}) {
        EXPECT_EQ(Load(address).status, 0) << address;
        EXPECT_THAT(view->ErrorText(), testing::Not(testing::AnyOf("", HasSubstr("timeout")))) << address;
    }
    // A page the server sends with an error status is still a page, so there is no error text.
    EXPECT_EQ(Load(server.Address("/missing")).status, 404);
    EXPECT_EQ(view->ErrorText(), "");

    Network::OverrideReachability(Reachability::None);
    EXPECT_EQ(Load(server.Address("/done")).status, 0);
}

TEST_F(WebViewTest, RecoversFromAStallAFrozenBrowserAndAKilledOne) {
    const auto expectTimeout = [&](const std::string& address) {
        engine->SetFakeClockPatience({});
        EXPECT_EQ(Load(address).status, 0);
        EXPECT_THAT(view->ErrorText(), HasSubstr("timeout"));
        engine->SetFakeClockPatience(std::chrono::duration<double>(Time::FrameSeconds));
    };
    ShowForm();
    expectTimeout(server.Address("/stall"));
    ShowForm();
    // A stopped process does not answer, but it is not gone either, so the load ends in a timeout.
    // Nothing here lets it continue: the next ShowForm works only if the engine gets a running
    // browser by itself.
    SignalBrowser(SIGSTOP);
    expectTimeout(server.Address("/done"));
    ShowForm();

    SignalBrowser(SIGKILL);
    // The end of the browser is reported as a failed page, though no load was under way.
    EXPECT_EQ(AwaitPage().status, 0);
    view->Reload();
    EXPECT_EQ(AwaitPage().status, 200);
    EXPECT_TRUE(AwaitColor(Blue));
}

// A retry sends again a form whose sending failed, with what was typed in it, whether the server failed or never
// answered; a page that came with an error is loaded again.
TEST_F(WebViewTest, ARetrySendsAgainTheFormWhoseSendingFailed) {
    server.Serve(
        "/sign-in",
        R"(<!doctype html><meta charset="utf-8"><form method="post" action="/take"><input name="user" autofocus></form>)");
    // The routes are answered on the server's own threads, so the counters are atomic.
    std::atomic<int> sent = 0, asked = 0;
    server.Routes().Post("/take", [&](const Request& request, Response& response) {
        const int time = ++sent;
        if (time == 1) {
            response.status = 500;
        } else if (time == 2) {
            server.Hang();
        } else {
            response.set_redirect("/done?" + request.body, 303);
        }
    });
    server.Routes().Get("/busy",
                        [&](const Request&, Response& response) { response.status = ++asked == 1 ? 503 : 200; });

    view->SetKeepsFailedForms(true);
    ASSERT_EQ(Load(server.Address("/sign-in")).status, 200);
    view->Show();
    // The field has autofocus, so typing needs no tap.
    user.Type("Åse");
    user.Press(Key::Return);
    EXPECT_EQ(AwaitPage().status, 500);
    view->Retry();
    engine->SetFakeClockPatience({});
    EXPECT_EQ(AwaitPage().status, 0);
    EXPECT_THAT(view->ErrorText(), HasSubstr("timeout"));
    engine->SetFakeClockPatience(std::chrono::duration<double>(Time::FrameSeconds));
    view->Retry();
    EXPECT_EQ(AwaitPage().address, server.Address("/done?user=%C3%85se"));
    // One sending by the form itself and one for each of the two retries.
    EXPECT_EQ(sent, 3);

    EXPECT_EQ(Load(server.Address("/busy")).status, 503);
    view->Retry();
    EXPECT_EQ(AwaitPage().status, 200);
}

TEST_F(WebViewTest, CanBeDestroyedByItsListenerAndTheBrowserEndsWithTheEngine) {
    const auto stalled = Instantiate(view, view->Object().Parent());
    stalled->Load(server.Address("/stall"));
    view->PageFinished.AddListener({this, [this] { view->Object().DestroyImmediate(); }});
    // AwaitPage looks only at the list that SetUp's listener fills, so Load can return although
    // the view is gone.
    EXPECT_EQ(Load(server.Address("/done")).status, 200);
    Step(5);

    const int browser = Browser::Current().ProcessId();
    ASSERT_GT(browser, 0);
    Restart();
    // Signal 0 only asks whether the process exists. An ended child that nobody has waited for
    // still counts as existing, so the browser must have been reaped as well.
    EXPECT_EQ(kill(browser, 0), -1);
}

}  // namespace
}  // namespace Praxim
