/*
 * Registers a user in two steps and then signs them in. Register sends the name with either a
 * phone number or an e-mail address; on success OnRegistered switches the panel to waiting for a
 * code, and Confirm sends that code together with the same phone number or address to obtain an
 * access token. The registration method picks the request in both steps, and the waiting flag
 * decides which commands are open. A separate model checks a new password against its repeat.
 */
#include "framework/backend/login/LoginRegisterUserViewModel.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Logger.h"
#include "engine/core/Unicode.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/backend/api/API.h"
#include "framework/backend/api/ApiRequestException.h"
#include "framework/backend/login/EmailValidation.h"
#include "framework/backend/requests/AccountRequests.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void RegistrationMethodCaseHandler::Describe(TypeBuilder<RegistrationMethodCaseHandler>& type) {
    type.Base<EnumCaseHandler>();
}

// The strings are the names that bindings look up, so renaming a method here does not rename its
// property. Entries with a getter alone, such as Instructions, cannot be written through a
// binding.
void LoginRegisterUserViewModel::Describe(TypeBuilder<LoginRegisterUserViewModel>& type) {
    using Model = LoginRegisterUserViewModel;
    type.Base<LoginSchemeHandler>()
        .Property("RegistrationMethod", &Model::GetRegistrationMethod, &Model::SetRegistrationMethod)
        .Property("UserFirstName", &Model::UserFirstName, &Model::SetUserFirstName)
        .Property("UserEmailAddress", &Model::UserEmailAddress, &Model::SetUserEmailAddress)
        .Property("PhoneNumberCountryCode", &Model::PhoneNumberCountryCode, &Model::SetPhoneNumberCountryCode)
        .Property("PhoneNumberLocalPart", &Model::PhoneNumberLocalPart, &Model::SetPhoneNumberLocalPart)
        .Property("IsWaitingForConfirmationCode", &Model::IsWaitingForConfirmationCode)
        .Property("Instructions", &Model::Instructions)
        .Property("Code", &Model::Code, &Model::SetCode)
        .Property("RegisterUserCommand", &Model::RegisterUserCommand)
        .Property("RestartRegistrationProcessCommand", &Model::RestartRegistrationProcessCommand)
        .Property("ConfirmCodeCommand", &Model::ConfirmCodeCommand)
        // What the screen's country list and its switch between e-mail and phone call.
        .Method("SetPhoneNumberCountryCode", &Model::SetPhoneNumberCountryCode)
        .Method("SetRegistrationMethod", &Model::SetRegistrationMethod);
}

void LoginRegisterUserViewModel::OnAwake() {
    // Each command's condition reads observables of this model, so any change in the model makes
    // the commands check again, for example when a code is typed.
    registerUserCommand.RaiseOnChanged(*this);
    restartRegistrationProcessCommand.RaiseOnChanged(*this);
    confirmCodeCommand.RaiseOnChanged(*this);
}

// Accepts just the two types listed in HandledLoginFlows. Any other type throws before a field is
// touched or the panel is shown.
void LoginRegisterUserViewModel::HandleLoginScheme(LoginFlow::Type type) {
    if (type == LoginFlow::Type::RegisterWithEmail) {
        registrationMethod.Set(RegistrationMethod::Email);
    } else if (type == LoginFlow::Type::RegisterWithPhone) {
        registrationMethod.Set(RegistrationMethod::Phone);
    } else {
        throw ArgumentOutOfRangeException("scheme");
    }
    // The panel starts at the entry step, even if an earlier visit ended while it was waiting for
    // a code.
    isWaitingForConfirmationCode.Set(false);
    code.Set({});
    userFirstName.Set({});
    userEmailAddress.Set({});
    Show();
}

// A first name is needed for both methods; after that only the field of the chosen method counts.
// By phone, a local part of "123" is too short and "1234" is enough. With the method still Unknown
// nothing can be sent.
bool LoginRegisterUserViewModel::CanRegister() const {
    if (userFirstName.Value().empty()) return false;
    switch (registrationMethod) {
        case RegistrationMethod::Phone: return Unicode::Utf16Length(phoneNumberLocalPart.Value()) >= MinimumPhoneLength;
        case RegistrationMethod::Email: return EmailValidation::IsValid(userEmailAddress.Value());
        default: return false;
    }
}

void LoginRegisterUserViewModel::Register() {
    // Both request types share these handlers. The first takes its argument as auto because the
    // response is not used, only the fact that it arrived.
    const auto registered = [this](const auto&) { OnRegistered(); };
    const auto failed = [this](const Error& error) { OnRegisterFailed(error); };
    // The entered name is the person's first name, whichever way they register.
    RegisterUserObject user;
    user.FirstName = userFirstName.Value();
    // Only the contact data of the chosen method goes into the request, so an address typed before
    // switching to phone is not sent along.
    if (registrationMethod == RegistrationMethod::Phone) {
        user.CountryCode = phoneNumberCountryCode.Value();
        user.PhoneNumber = phoneNumberLocalPart.Value();
        RegisterUserWithPhoneRequest request;
        request.User = std::move(user);
        API::Request(std::move(request), RequestTimeoutSeconds).Then(this, registered).Catch(this, failed).Done();
    } else if (registrationMethod == RegistrationMethod::Email) {
        user.Mail = userEmailAddress.Value();
        RegisterUserWithEmailRequest request;
        request.User = std::move(user);
        API::Request(std::move(request), RequestTimeoutSeconds).Then(this, registered).Catch(this, failed).Done();
    }
}

void LoginRegisterUserViewModel::OnRegistered() {
    // Opens the confirm and restart commands, whose conditions both read this flag.
    isWaitingForConfirmationCode.Set(true);
    if (registrationMethod == RegistrationMethod::Phone) {
        // The country code is held without its plus sign: "49" and "1701234" are shown as "+49
        // 1701234".
        const std::string number = "+" + phoneNumberCountryCode.Value() + " " + phoneNumberLocalPart.Value();
        instructions.Set(Format(Texts::Get("register_user.success.code_sent.phone"), number));
    } else {
        instructions.Set(Format(Texts::Get("register_user.success.code_sent.email"), userEmailAddress.Value()));
    }
}

// A status of 422 means here that the user already exists, which gets its own message and no log
// entry. Every other failure is logged and shown as a general one. The waiting flag is not
// touched, so the panel stays at the entry step.
void LoginRegisterUserViewModel::OnRegisterFailed(const Error& error) {
    const auto* failure = error.As<ApiRequestException>();
    if (failure && failure->StatusCode() == 422) {
        PublishError("register_user_failure_user_exists", 5);
        return;
    }
    // A failure of the request is logged as an exception, whereas any other error leaves just its
    // message as a warning.
    if (failure) {
        Logger::Exception(error);
    } else {
        Logger::Warning("Unknown error... " + error.Message());
    }
    // A failure that is not the request's own is told too, so that the user can try again.
    PublishError("register_user_failure", 3);
}

// The code alone is not enough: it travels with the phone number or address that was registered,
// read from the fields again at this moment. After a failure the panel goes on waiting, so another
// code can be entered.
void LoginRegisterUserViewModel::Confirm() {
    const auto confirmed = [this](const ApiRequestResponse<LoginResponseData>& response) {
        Logger::Info("OnCodeConfirmedLoggedIn");
        // Hiding also expires the errors still shown, so a message about an earlier wrong code is
        // gone before the token is handed on.
        Hide();
        CompleteScheme(LoginFlow::LoginCompletion(response.Response.AccessToken));
    };
    const auto failed = [this](const Error& error) {
        Logger::Exception(error);
        PublishError("register_user.confirm_code.failure", 5);
    };
    if (registrationMethod == RegistrationMethod::Phone) {
        ConfirmRegisterUserWithPhoneRequest request;
        request.Code = code.Value();
        request.CountryCode = phoneNumberCountryCode.Value();
        request.PhoneNumber = phoneNumberLocalPart.Value();
        API::Request(std::move(request), RequestTimeoutSeconds).Then(this, confirmed).Catch(this, failed).Done();
    } else if (registrationMethod == RegistrationMethod::Email) {
        ConfirmRegisterUserWithEmailRequest request;
        // The same typed code is called Code in the phone request and Token in the e-mail request.
        request.Token = code.Value();
        request.Email = userEmailAddress.Value();
        API::Request(std::move(request), RequestTimeoutSeconds).Then(this, confirmed).Catch(this, failed).Done();
    } else {
        throw ArgumentOutOfRangeException("registrationMethod");
    }
}

void PasswordSelectionViewModel::Describe(TypeBuilder<PasswordSelectionViewModel>& type) {
    type.Base<ObservableBehaviour>()
        .Property("Password", &PasswordSelectionViewModel::Password, &PasswordSelectionViewModel::SetPassword)
        .Property("PasswordRepeat", &PasswordSelectionViewModel::PasswordRepeat,
                  &PasswordSelectionViewModel::SetPasswordRepeat);
}

// The order of the checks decides which message is given. An empty password is reported as empty,
// "abc1234" (7 units) as too short, "abcd1234" without a repeat as not repeated, and with the
// repeat "abcd1235" as not matching.
bool PasswordSelectionViewModel::ValidatePasswordInputs(std::string& message) const {
    const char* token = nullptr;
    if (password.Value().empty()) {
        token = "password_selection.invalid.empty";
    } else if (Unicode::Utf16Length(password.Value()) < MinimumLength) {
        token = "password_selection.invalid.length";
    } else if (passwordRepeat.Value().empty()) {
        token = "password_selection.invalid.must_repeat";
    } else if (password.Value() != passwordRepeat.Value()) {
        token = "password_selection.invalid.repeat_not_matching";
    }
    // The message is overwritten on success too, so a caller that reuses its string does not keep
    // an old complaint.
    message = token ? Texts::Get(token) : std::string();
    return token == nullptr;
}

}  // namespace Praxim
