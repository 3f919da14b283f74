#include "framework/backend/login/LoginScreenErrorMessageViewModel.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/events/bus/EventBus.h"
#include "framework/events/bus/EventMessage.h"
#include "framework/events/bus/Notification.h"

namespace Praxim {

void LoginScreenErrorMessageViewModel::Describe(TypeBuilder<LoginScreenErrorMessageViewModel>& type) {
    type.Base<ObservableBehaviour>()
        .Field("textColor", &LoginScreenErrorMessageViewModel::textColor)
        .Field("onReceivedNotification", &LoginScreenErrorMessageViewModel::onReceivedNotification)
        .Field("testText", &LoginScreenErrorMessageViewModel::testText)
        .Property("TitleContent", &LoginScreenErrorMessageViewModel::TitleContent)
        .Property("TextContent", &LoginScreenErrorMessageViewModel::TextContent)
        .Property("TextColor", &LoginScreenErrorMessageViewModel::TextColor)
        .Property("IsVisible", &LoginScreenErrorMessageViewModel::IsVisible)
        .Method("TestNotification", &LoginScreenErrorMessageViewModel::TestNotification)
        .Method("TestError", &LoginScreenErrorMessageViewModel::TestError)
        .Method("TestClearAll", &LoginScreenErrorMessageViewModel::TestClearAll);
}

void LoginScreenErrorMessageViewModel::OnCreated() {
    defaultTextColor = textColor;
}

void LoginScreenErrorMessageViewModel::OnEnabled() {
    Reset();
    // Errors first: an error that reaches the user handler after it is already the current one, and stays red.
    EventBus::Subscribe(this, &LoginScreenErrorMessageViewModel::OnErrorNotification);
    EventBus::Subscribe(this, &LoginScreenErrorMessageViewModel::OnUserNotification);
}

void LoginScreenErrorMessageViewModel::OnDisabled() {
    EventBus::Unsubscribe(this, &LoginScreenErrorMessageViewModel::OnErrorNotification);
    EventBus::Unsubscribe(this, &LoginScreenErrorMessageViewModel::OnUserNotification);
    if (!Enabled()) Reset();
}

void LoginScreenErrorMessageViewModel::Reset() {
    if (currentNotification && !currentNotification->IsExpired()) return;
    textColor.Set(defaultTextColor);
    titleContent.Set({});
    textContent.Set({});
}

void LoginScreenErrorMessageViewModel::OnUserNotification(UserNotification& notification) {
    ShowNotification(notification, defaultTextColor);
}

void LoginScreenErrorMessageViewModel::OnErrorNotification(ErrorNotification& notification) {
    ShowNotification(notification, Color(1, 0, 0, 1));
}

void LoginScreenErrorMessageViewModel::ShowNotification(UserNotification& notification, Color color) {
    if (currentNotification.get() == &notification) return;
    currentNotification = EventBus::Share(notification);
    titleContent.Set(notification.TitleContent);
    textContent.Set(notification.TextContent);
    textColor.Set(color);
    isVisible.Set(true);
    onReceivedNotification.Invoke();
}

void LoginScreenErrorMessageViewModel::OnUpdate() {
    if (currentNotification && currentNotification->IsExpired()) {
        currentNotification.reset();
        isVisible.Set(false);
        Reset();
    } else if (!currentNotification && isVisible) {
        isVisible.Set(false);
    }
}

void LoginScreenErrorMessageViewModel::TestNotification() {
    EventBus::Publish<UserNotification>(testText)->Expire(3).Done();
}

void LoginScreenErrorMessageViewModel::TestError() {
    EventBus::Publish<ErrorNotification>("Error!")->Expire(3).Done();
}

void LoginScreenErrorMessageViewModel::TestClearAll() {
    Notification::Purge();
}

}  // namespace Praxim
