/*
 * Declares the password sign-in panel: observables that the screen binds to, and commands whose
 * conditions are computed from them.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/backend/login/LoginSchemeHandler.h"
#include "framework/events/binding/Observable.h"
#include "framework/events/commands/Command.h"

namespace Praxim {

/// Signs in with a user name and a password of the client company.
class LoginFlowUserPassViewModel final : public LoginSchemeHandler {
public:
    static constexpr int RequestTimeoutSeconds = 15;
    // Both minimums are in UTF-16 units and only decide whether the button works; the backend
    // still judges the credentials.
    static constexpr int MinimumUsernameLength = 3;
    static constexpr int MinimumPasswordLength = 8;

    static void Describe(TypeBuilder<LoginFlowUserPassViewModel>& type);

    const std::string& Username() const { return username; }
    // Writing through Set lets the observable announce the change, on which the submit command
    // checks its condition again.
    void SetUsername(std::string value) { username.Set(std::move(value)); }
    const std::string& Password() const { return password; }
    void SetPassword(std::string value) { password.Set(std::move(value)); }
    bool IsResetPasswordVisible() const { return isResetPasswordVisible; }
    bool IsCredentialSubmissionInProcess() const { return isCredentialSubmissionInProcess; }

    ButtonCommand& SubmitCredentialsCommand() { return submitCredentialsCommand; }
    ButtonCommand& ResetPasswordCommand() { return resetPasswordCommand; }

private:
    std::vector<LoginFlow::Type> HandledLoginFlows() const override { return {LoginFlow::Type::UserCredentials}; }
    void OnAwake() override;
    void HandleLoginScheme(LoginFlow::Type type) override;
    bool CanSubmit() const;
    void Submit();
    void SetInProcess(bool inProcess);

    // The string is the property name registered in Describe; the two must stay equal for a
    // binding to match a change to its property.
    StringObservable username{this, "Username"};
    StringObservable password{this, "Password"};
    BoolObservable isResetPasswordVisible{this, "IsResetPasswordVisible"};
    // Not an observable: change it through SetInProcess, which also refreshes the submit command.
    bool isCredentialSubmissionInProcess = false;
    // The first pair is what the button does, the second is the condition under which it may do
    // it.
    ButtonCommand submitCredentialsCommand{{this, &LoginFlowUserPassViewModel::Submit},
                                           {this, [this](const Value&) { return CanSubmit(); }}};
    ButtonCommand resetPasswordCommand{{this, [] {}}, {this, [](const Value&) { return false; }}};
};

}  // namespace Praxim
