#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

class UserNotification;
class ErrorNotification;

/// The message line of the sign-in screen: the newest notification on the bus until it expires, errors in red.
class LoginScreenErrorMessageViewModel final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<LoginScreenErrorMessageViewModel>& type);

    const std::string& TitleContent() const { return titleContent; }
    const std::string& TextContent() const { return textContent; }
    Color TextColor() const { return textColor; }
    bool IsVisible() const { return isVisible; }

    void TestNotification();
    void TestError();
    void TestClearAll();

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void Reset();
    void OnUserNotification(UserNotification& notification);
    void OnErrorNotification(ErrorNotification& notification);
    void ShowNotification(UserNotification& notification, Color color);

    StringObservable titleContent{this, "TitleContent"};
    StringObservable textContent{this, "TextContent"};
    ColorObservable textColor{this, "TextColor", Color(0, 0, 0, 1)};
    BoolObservable isVisible{this, "IsVisible"};
    InterfacedEngineEvent onReceivedNotification;
    std::shared_ptr<UserNotification> currentNotification;
    Color defaultTextColor{0, 0, 0, 1};
    std::string testText = "A notification long enough to show how the message line wraps its text across lines.";
};

}  // namespace Praxim
