#pragma once

#include <optional>
#include <string>

#include "engine/core/Promise.h"
#include "framework/backend/login/LoginFlow.h"
#include "framework/events/binding/Observable.h"
#include "framework/events/commands/Command.h"
#include "framework/ui/panels/ObservablePanel.h"

namespace Praxim {

class LoginSchemeHandler;
struct ProductInfo;

/// The panel that holds the sign-in flows: it shows the handler of the current scheme, opens registration on request,
/// and goes back to the company's own scheme when a flow fails or is given up.
class LoginStartupViewModel final : public ObservablePanel {
public:
    static void Describe(TypeBuilder<LoginStartupViewModel>& type);

    /// Answers with the access token of the first flow that completes.
    PromiseOf<std::string> HandleLoginFlows(const ProductInfo& info);

    LoginFlow::Type CurrentLoginScheme() const { return currentLoginScheme; }
    void SetCurrentLoginScheme(LoginFlow::Type scheme) { currentLoginScheme.Set(scheme); }
    bool IsCreateNewAccountButtonVisible() const { return currentLoginScheme != LoginFlow::Type::RegisterWithEmail; }

    ButtonCommand& StartRegisterNewUserFlow() { return startRegisterNewUserFlowCommand; }
    ButtonCommand& AbortCurrentLoginFlow() { return abortCurrentLoginFlowCommand; }

private:
    void OnCreated() override;
    void OnSchemeChanged(const LoginFlow::Type& scheme);
    void StartRegistration();
    void AbortFlow();
    bool CanAbort() const;

    bool overrideLoginScheme = false;
    LoginFlow::Type loginFlowTypeOverride = LoginFlow::Type::UserCredentials;
    EnumObservable<LoginFlow::Type> currentLoginScheme{
        this, "CurrentLoginScheme", LoginFlow::Type::UserCredentials, {"IsCreateNewAccountButtonVisible"}};
    ButtonCommand startRegisterNewUserFlowCommand{
        {this, &LoginStartupViewModel::StartRegistration},
        {this, [this](const Value&) { return currentLoginScheme != LoginFlow::Type::RegisterWithEmail; }}};
    ButtonCommand abortCurrentLoginFlowCommand{{this, &LoginStartupViewModel::AbortFlow},
                                               {this, [this](const Value&) { return CanAbort(); }}};
    LoginFlow::Type defaultScheme = LoginFlow::Type::UserCredentials;
    Ref<LoginSchemeHandler> currentSchemeHandler;
    std::optional<PromiseOf<std::string>> accessTokenPromise;
};

}  // namespace Praxim
