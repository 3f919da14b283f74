#pragma once

#include <string>

#include "framework/backend/login/LoginFlow.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

class Icon;

/// One way to sign in that a screen offers: the flow, the token of its name and its icon.
class LoginTypeData {
public:
    static void Describe(TypeBuilder<LoginTypeData>& type);

    LoginFlow::Type LoginType() const { return loginType; }
    const std::string& Token() const { return token; }
    const std::string& Icon() const { return icon; }

private:
    LoginFlow::Type loginType = LoginFlow::Type::UserCredentials;
    std::string token;
    /// The name of an icon of the material-design kit.
    std::string icon;
};

using LoginTypeEngineEvent = InterfacedEngineEventOf<LoginFlow::Type>;

/// A button that chooses a way to sign in, and says which when it is pressed.
class LoginTypeButton final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<LoginTypeButton>& type);

    /// Takes the flow, the name and the icon of the data; nothing for none.
    void SetLoginType(const LoginTypeData* data);
    void OnSelect();

    LoginFlow::Type LoginType() const { return loginType; }
    const std::string& NameToken() const { return nameToken; }
    LoginTypeEngineEvent& Selected() { return selected; }

private:
    void OnCreated() override;

    LoginFlow::Type loginType = LoginFlow::Type::UserCredentials;
    Ref<Praxim::Icon> icon;
    StringObservable nameToken{this, "NameToken"};
    /// The data that the button starts with, as the scene gives it.
    LoginTypeData data;
    LoginTypeEngineEvent selected;
};

}  // namespace Praxim
