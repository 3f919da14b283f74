/*
 * Lets a button stand for one way to sign in: the scene's data is copied into it when it is
 * created, other code can replace it through SetLoginType, and a press sends the current flow to
 * the listeners of the event.
 */
#include "app/startup/LoginTypeButton.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/text/Icon.h"

namespace Praxim {

void LoginTypeData::Describe(TypeBuilder<LoginTypeData>& type) {
    type.Field("loginType", &LoginTypeData::loginType)
        .Field("token", &LoginTypeData::token)
        .Field("icon", &LoginTypeData::icon)
        .Property("LoginType", &LoginTypeData::LoginType)
        .Property("Token", &LoginTypeData::Token)
        .Property("Icon", &LoginTypeData::Icon);
}

void LoginTypeButton::Describe(TypeBuilder<LoginTypeButton>& type) {
    type.Base<ObservableBehaviour>()
        .Field("icon", &LoginTypeButton::icon)
        .Field("data", &LoginTypeButton::data)
        .Field("Selected", &LoginTypeButton::selected)
        .Property("LoginType", &LoginTypeButton::LoginType)
        .Property("NameToken", &LoginTypeButton::NameToken)
        .Method("OnSelect", &LoginTypeButton::OnSelect);
}

void LoginTypeButton::OnCreated() {
    SetLoginType(&data);
}

// Null keeps the earlier choice. The flow and the name are set even when the button has no icon to
// change.
void LoginTypeButton::SetLoginType(const LoginTypeData* value) {
    if (!value) return;
    loginType = value->LoginType();
    nameToken.Set(value->Token());
    if (icon) icon->SetName(value->Icon());
}

void LoginTypeButton::OnSelect() {
    selected.Invoke(loginType);
}

}  // namespace Praxim
