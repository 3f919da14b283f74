/*
 * Covers the application while the sign-in connects, and turns into a message with a quit button
 * when that fails. Creation shows it at once, hands its switch to the sign-in shell and the
 * router, and starts two timers: one hides it after `delay` if the connection is there by then,
 * the other gives up. After that the switch decides, through Show and Hide, which return early
 * when the screen is already in the wanted state. An active button is the sign that a failure is
 * on the screen, and both the switch and Hide look at it.
 */
#include "app/startup/SplashScreen.h"

#include "app/shell/router/QuizGUI.h"
#include "app/startup/LoginController.h"
#include "app/startup/SignInShell.h"
#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/widgets/Button.h"
#include "framework/events/bus/Notification.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

// Counted once, from creation; showing the screen again does not start it anew.
constexpr float GiveUpSeconds = 15;
constexpr float ShowSeconds = 0.2f;
constexpr float HideSeconds = 0.4f;
constexpr float ScaleSeconds = 0.5f;
// The widget starts to grow only after this wait and is full size at 2.5 seconds, so a start that
// hides sooner never shows it.
constexpr float ScaleInDelaySeconds = 2;

}  // namespace

void SplashScreen::Describe(TypeBuilder<SplashScreen>& type) {
    type.Base<ObservableBehaviour>()
        .Field("button", &SplashScreen::button)
        .Field("traceLevel", &SplashScreen::traceLevel)
        .Field("delay", &SplashScreen::delay)
        .Field("loginController", &SplashScreen::loginController)
        .Field("widget", &SplashScreen::widget)
        .Field("canvasGroup", &SplashScreen::canvasGroup)
        .Property("TextToken", &SplashScreen::TextToken)
        .Property("IsVisible", &SplashScreen::IsVisible);
}

void SplashScreen::OnCreated() {
    if (button) {
        button->Object().SetActive(false);
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener(Detached([] { Engine::Current().RequestQuit(); }));
    }
    // Shrunk before Show, whose scaling in starts from the scale that the widget has at the time.
    if (widget) widget->SetLocalScale(Vector3(0));
    if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
    Show(true);
    Texts::Loaded().Then(this, [this] { textToken.Set(Texts::Get("Info_connecting_to_orvane")); }).Done();
    if (loginController) loginController->ConnectedToOrvaneServer().Subscribe({this, &SplashScreen::OnConnected});
    SignInShell::Current().ShowSplashScreen = {this, &SplashScreen::OnShowSplashScreen};
    if (QuizGUI::Exists()) QuizGUI::Instance().OnShowSplashScreen = {this, &SplashScreen::OnShowSplashScreen};
    EventBus::Subscribe(this, &SplashScreen::OnError);
    Execute::Delayed(GiveUpSeconds, {this, &SplashScreen::GiveUp});
    // With the default delay of 1, a connection after 0.4 seconds hides the screen at 1 second.
    // One that comes after 3 seconds finds this check over, and the switch has to hide it.
    Execute::Delayed(delay, {this, [this] {
                                 if (connectedToServer) Hide();
                             }});
}

void SplashScreen::OnShowSplashScreen(bool show) {
    // The button is asked as well, because GiveUp shows a failure without setting givenUp.
    if (show && (givenUp || (button && button->Object().ActiveSelf()))) {
        // Shown again for a new attempt, it says again that it connects, until that attempt fails in turn.
        givenUp = false;
        textToken.Set(Texts::Get("Info_connecting_to_orvane"));
        if (button) button->Object().SetActive(false);
    }
    show ? Show(false) : Hide();
}

void SplashScreen::Show(bool instant) {
    if (isVisible) return;
    isVisible = true;
    Log("Showing SplashScreen");
    Object().SetActive(true);
    if (canvasGroup) {
        // A fade out that is still running would go on pulling the alpha down.
        Tweens::Kill(*canvasGroup);
        canvasGroup->SetBlocksRaycasts(true);
        if (instant) {
            canvasGroup->SetAlpha(1);
        } else {
            Tweens::Fade(*canvasGroup, 1, ShowSeconds).SetEase(Ease::OutQuad);
        }
    }
    ScaleWidget(true);
}

void SplashScreen::Hide() {
    if (!isVisible) return;
    isVisible = false;
    Log("Hiding SplashScreen");
    if (button && button->Object().ActiveSelf()) {
        // A failure that the sign-in now offers its own way on from goes at once: its quit button must not fade out
        // over that way on, nor its text under the same text.
        if (canvasGroup) {
            Tweens::Kill(*canvasGroup);
            canvasGroup->SetAlpha(0);
            canvasGroup->SetBlocksRaycasts(false);
        }
        Object().SetActive(false);
        if (widgetTween) widgetTween->Kill();
        if (widget) widget->SetLocalScale(Vector3(0));
        return;
    }
    if (canvasGroup) {
        Tweens::Kill(*canvasGroup);
        canvasGroup->SetBlocksRaycasts(false);
        Tweens::Fade(*canvasGroup, 0, HideSeconds).SetEase(Ease::OutQuad).OnComplete({this, [this] {
                                                                                          // Shown again during the fade, the object has to
                                                                                          // stay active.
                                                                                          if (!isVisible)
                                                                                              Object().SetActive(false);
                                                                                      }});
    } else {
        Object().SetActive(false);
    }
    ScaleWidget(false);
}

void SplashScreen::ScaleWidget(bool in) {
    if (!widget) return;
    // The old tween goes first: its OnKill clears widgetTween, and would drop the new handle if it
    // ran after the assignment.
    if (widgetTween) widgetTween->Kill();
    const Tween tween =
        in ? Tweens::Scale(*widget, 1, ScaleSeconds).SetDelay(ScaleInDelaySeconds).SetEase(Ease::OutBack)
           : Tweens::Scale(*widget, 0, ScaleSeconds).SetEase(Ease::OutQuad);
    widgetTween = tween.OnKill({this, [this] { widgetTween.reset(); }});
}

void SplashScreen::OnError(ErrorNotification& notification) {
    // Set so that GiveUp does not later replace this error's own text.
    givenUp = true;
    ShowFailure(notification.TextContent);
}

void SplashScreen::GiveUp() {
    if (connectedToServer || givenUp) return;
    ShowFailure(Texts::Get("Info_connecting_to_orvane_failed"));
}

void SplashScreen::ShowFailure(std::string text) {
    textToken.Set(std::move(text));
    if (button) button->Object().SetActive(true);
}

void SplashScreen::Log(std::string_view text) const {
    if (traceLevel > DebugLevel::Warning) Logger::Info(text);
}

}  // namespace Praxim
