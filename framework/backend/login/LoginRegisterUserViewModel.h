/*
 * Declares the registration panel and the password model as sets of observables with commands on
 * top. The setters write the observables, their changes make the commands check their conditions
 * again, and the waiting flag separates the step of entering data from the step of entering the
 * code.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/backend/login/LoginSchemeHandler.h"
#include "framework/events/binding/Observable.h"
#include "framework/events/commands/Command.h"
#include "framework/events/handlers/CustomChangeHandler.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

// Unknown is the value before a flow has been chosen; CanRegister refuses it and Confirm throws on
// it.
enum class RegistrationMethod : int { Unknown = 0, Email = 1, Phone = 2 };

/// Lets the screen show the e-mail or the phone fields.
class RegistrationMethodCaseHandler final : public EnumCaseHandler {
public:
    static void Describe(TypeBuilder<RegistrationMethodCaseHandler>& type);
};

class RegistrationTypeEvent final : public InterfacedEngineEventOf<RegistrationMethod> {};

/// Registers a new user by e-mail or phone, and signs them in with the code that the backend sends there.
class LoginRegisterUserViewModel final : public LoginSchemeHandler {
public:
    static constexpr int RequestTimeoutSeconds = 15;
    // Counted in UTF-16 units on the local part alone, without the country code.
    static constexpr int MinimumPhoneLength = 4;

    static void Describe(TypeBuilder<LoginRegisterUserViewModel>& type);

    RegistrationMethod GetRegistrationMethod() const { return registrationMethod; }
    // Changes the method without resetting anything, so what was typed for the other method is
    // still there when the user switches back.
    void SetRegistrationMethod(RegistrationMethod method) { registrationMethod.Set(method); }
    const std::string& UserFirstName() const { return userFirstName; }
    void SetUserFirstName(std::string value) { userFirstName.Set(std::move(value)); }
    const std::string& UserEmailAddress() const { return userEmailAddress; }
    void SetUserEmailAddress(std::string value) { userEmailAddress.Set(std::move(value)); }
    const std::string& PhoneNumberCountryCode() const { return phoneNumberCountryCode; }
    void SetPhoneNumberCountryCode(std::string value) { phoneNumberCountryCode.Set(std::move(value)); }
    const std::string& PhoneNumberLocalPart() const { return phoneNumberLocalPart; }
    void SetPhoneNumberLocalPart(std::string value) { phoneNumberLocalPart.Set(std::move(value)); }
    bool IsWaitingForConfirmationCode() const { return isWaitingForConfirmationCode; }
    const std::string& Instructions() const { return instructions; }
    const std::string& Code() const { return code; }
    void SetCode(std::string value) { code.Set(std::move(value)); }

    ButtonCommand& RegisterUserCommand() { return registerUserCommand; }
    ButtonCommand& RestartRegistrationProcessCommand() { return restartRegistrationProcessCommand; }
    ButtonCommand& ConfirmCodeCommand() { return confirmCodeCommand; }

private:
    // Keep this list in step with HandleLoginScheme: CanHandleScheme answers from it, and a type
    // listed here without a branch there would throw.
    std::vector<LoginFlow::Type> HandledLoginFlows() const override {
        return {LoginFlow::Type::RegisterWithEmail, LoginFlow::Type::RegisterWithPhone};
    }
    void OnAwake() override;
    void HandleLoginScheme(LoginFlow::Type type) override;
    bool CanRegister() const;
    void Register();
    void Confirm();
    // Runs when the backend has accepted the registration, not when the code is confirmed; the
    // user has no access token yet.
    void OnRegistered();
    void OnRegisterFailed(const Error& error);

    // HandleLoginScheme sets a real method before it shows the panel.
    EnumObservable<RegistrationMethod> registrationMethod{this, "RegistrationMethod", RegistrationMethod::Unknown};
    StringObservable userFirstName{this, "UserFirstName"};
    StringObservable userEmailAddress{this, "UserEmailAddress"};
    // Without the leading plus, which OnRegistered adds for display; the requests carry the value
    // as it is held here.
    StringObservable phoneNumberCountryCode{this, "PhoneNumberCountryCode"};
    StringObservable phoneNumberLocalPart{this, "PhoneNumberLocalPart"};
    ButtonCommand registerUserCommand{{this, &LoginRegisterUserViewModel::Register},
                                      {this, [this](const Value&) { return CanRegister(); }}};
    // Goes back to the entry step by lowering the flag and nothing else, so the name, address and
    // number stay filled in and can be corrected. It works only while a code is awaited.
    ButtonCommand restartRegistrationProcessCommand{
        {this, [this] { isWaitingForConfirmationCode.Set(false); }},
        {this, [this](const Value&) { return isWaitingForConfirmationCode.Value(); }}};
    // Declared after the command above that uses it, which is fine because the lambdas capture
    // this and read the flag only when they are called.
    BoolObservable isWaitingForConfirmationCode{this, "IsWaitingForConfirmationCode"};
    // Filled by OnRegistered with the text that names where the code was sent.
    StringObservable instructions{this, "Instructions"};
    StringObservable code{this, "Code"};
    // An empty code could only be refused, so it cannot be sent.
    ButtonCommand confirmCodeCommand{
        {this, &LoginRegisterUserViewModel::Confirm},
        {this, [this](const Value&) { return isWaitingForConfirmationCode.Value() && !code.Value().empty(); }}};
};

/// The new password and its repeat, and the rules that they must meet.
class PasswordSelectionViewModel final : public ObservableBehaviour {
public:
    // In UTF-16 units, so a letter that takes two bytes in UTF-8 still counts as one.
    static constexpr int MinimumLength = 8;

    static void Describe(TypeBuilder<PasswordSelectionViewModel>& type);

    const std::string& Password() const { return password; }
    void SetPassword(std::string value) { password.Set(std::move(value)); }
    const std::string& PasswordRepeat() const { return passwordRepeat; }
    void SetPasswordRepeat(std::string value) { passwordRepeat.Set(std::move(value)); }

    /// The first rule that fails gives false and its message; all met give true and an empty message.
    bool ValidatePasswordInputs(std::string& message) const;

private:
    // Password and repeat are stored as typed and compared only in ValidatePasswordInputs, so they
    // may differ while the user is typing.
    StringObservable password{this, "Password"};
    StringObservable passwordRepeat{this, "PasswordRepeat"};
};

}  // namespace Praxim
