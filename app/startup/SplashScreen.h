#pragma once

#include <optional>
#include <string>

#include "engine/tween/Tween.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/ObservableBehaviour.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

class Button;
class CanvasGroup;
class ErrorNotification;
class LoginController;
class RectTransform;

/// Covers the application from launch until the sign-in has reached the backend. An error, or 15 seconds without a
/// connection, turns it into a message with a button to quit.
class SplashScreen final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<SplashScreen>& type);

    void Show(bool instant);
    void Hide();
    /// The sign-in's switch: true shows, false hides.
    void OnShowSplashScreen(bool show);

    const std::string& TextToken() const { return textToken; }
    bool IsVisible() const { return isVisible; }
    /// Show and hide are logged above `Warning`.
    void SetTraceLevel(DebugLevel level) { traceLevel = level; }

private:
    void OnCreated() override;
    void OnConnected() { connectedToServer = true; }
    void OnError(ErrorNotification& notification);
    void GiveUp();
    void ShowFailure(std::string text);
    void ScaleWidget(bool in);
    void Log(std::string_view text) const;

    Ref<Button> button;
    DebugLevel traceLevel = DebugLevel::Warning;
    float delay = 1;
    Ref<LoginController> loginController;
    Ref<RectTransform> widget;
    Ref<CanvasGroup> canvasGroup;
    bool isVisible = false;
    bool connectedToServer = false;
    bool givenUp = false;
    std::optional<Tween> widgetTween;
    StringObservable textToken{this, "TextToken"};
};

}  // namespace Praxim
