#include "framework/backend/login/ResetPasswordViewModel.h"

#include "engine/core/Logger.h"
#include "engine/core/Unicode.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "framework/backend/api/API.h"
#include "framework/backend/api/ApiRequestException.h"
#include "framework/backend/requests/AccountRequests.h"
#include "framework/events/bus/Notification.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

constexpr float MessageSeconds = 5;

void Tell(const char* token) {
    EventBus::Publish<UserNotification>(Texts::Get(token))->Expire(MessageSeconds).Done();
}

/// The backend's refusal of a code or a password is the user's to mend; anything else is worth a line in the log.
void TellFailure(const Error& error, const char* refused) {
    const auto* failure = error.As<ApiRequestException>();
    const bool answered = failure && failure->StatusCode() >= 400 && failure->StatusCode() < 500;
    if (!answered) Logger::Warning("The password reset failed: " + error.Message());
    EventBus::Publish<ErrorNotification>(Texts::Get(answered ? refused : "reset_password.failure"))
        ->Expire(MessageSeconds)
        .Done();
}

}  // namespace

void ResetPasswordViewModel::Describe(TypeBuilder<ResetPasswordViewModel>& type) {
    using Model = ResetPasswordViewModel;
    type.Base<ObservableBehaviour>()
        .Field("onPasswordSet", &Model::onPasswordSet)
        .Field("coveredPanel", &Model::coveredPanel)
        .Property("ContactInfo", &Model::ContactInfo, &Model::SetContactInfo)
        .Property("PasswordResetCode", &Model::PasswordResetCode, &Model::SetPasswordResetCode)
        .Property("NewPassword", &Model::NewPassword, static_cast<void (Model::*)(std::string)>(&Model::SetNewPassword))
        .Property("NewPasswordRepeat", &Model::NewPasswordRepeat, &Model::SetNewPasswordRepeat)
        .Property("IsWaitingForCode", &Model::IsWaitingForCode)
        .Property("CanMakePasswordResetRequest", &Model::CanMakePasswordResetRequest)
        .Property("CanSetNewPassword", &Model::CanSetNewPassword)
        .Method("MakePasswordResetRequest", &Model::MakePasswordResetRequest)
        .Method("SetNewPassword", static_cast<void (Model::*)()>(&Model::SetNewPassword))
        .Method("Restart", &Model::Restart)
        .Method("Open", &Model::Open)
        .Method("Close", &Model::Close);
}

bool ResetPasswordViewModel::CanMakePasswordResetRequest() const {
    return Unicode::Utf16Length(contactInfo.Value()) >= MinimumLoginLength;
}

void ResetPasswordViewModel::MakePasswordResetRequest() {
    if (!CanMakePasswordResetRequest()) return;
    UserResetPasswordRequest request;
    request.UserLogin = contactInfo;
    API::Request(std::move(request), RequestTimeoutSeconds)
        .Then(this,
              [this] {
                  isWaitingForCode.Set(true);
                  Tell("reset_password.code_sent");
              })
        .Catch(this, [](const Error& error) { TellFailure(error, "reset_password.unknown_login"); })
        .Done();
}

bool ResetPasswordViewModel::CanSetNewPassword() const {
    return !passwordResetCode.Value().empty() && !newPassword.Value().empty() && !newPasswordRepeat.Value().empty() &&
           newPassword.Value() == newPasswordRepeat.Value();
}

void ResetPasswordViewModel::SetNewPassword() {
    if (!CanSetNewPassword()) return;
    UserSetPasswordRequest request;
    request.ResetPasswordToken = passwordResetCode;
    request.NewPassword = newPassword;
    API::Request(std::move(request), RequestTimeoutSeconds)
        .Then(this,
              [this] {
                  passwordResetCode.Set({});
                  newPassword.Set({});
                  newPasswordRepeat.Set({});
                  isWaitingForCode.Set(false);
                  Tell("reset_password.done");
                  onPasswordSet.Invoke();
                  Close();
              })
        .Catch(this, [](const Error& error) { TellFailure(error, "reset_password.refused"); })
        .Done();
}

void ResetPasswordViewModel::Restart() {
    isWaitingForCode.Set(false);
}

void ResetPasswordViewModel::Open() {
    Restart();
    if (coveredPanel) coveredPanel->SetActive(false);
    Object().SetActive(true);
}

void ResetPasswordViewModel::Close() {
    Object().SetActive(false);
    if (coveredPanel) coveredPanel->SetActive(true);
}

}  // namespace Praxim
