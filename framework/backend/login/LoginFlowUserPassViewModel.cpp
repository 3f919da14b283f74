/*
 * Turns a typed user name and password into an access token for the sign-in flow. The screen edits
 * two observables, CanSubmit decides from them whether the button works, and Submit sends one
 * request whose answer either completes the scheme with the token or puts an error on the message
 * line. A flag is up for as long as that request runs, and it disables the button meanwhile.
 */
#include "framework/backend/login/LoginFlowUserPassViewModel.h"

#include "engine/core/Logger.h"
#include "engine/core/Unicode.h"
#include "engine/net/WebRequest.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/backend/api/API.h"
#include "framework/backend/api/ApiRequestException.h"
#include "framework/backend/requests/LoginRequests.h"
#include "framework/services/config/App.h"

namespace Praxim {

void LoginFlowUserPassViewModel::Describe(TypeBuilder<LoginFlowUserPassViewModel>& type) {
    type.Base<LoginSchemeHandler>()
        .Field("isResetPasswordVisible", &LoginFlowUserPassViewModel::isResetPasswordVisible)
        .Property("Username", &LoginFlowUserPassViewModel::Username, &LoginFlowUserPassViewModel::SetUsername)
        .Property("Password", &LoginFlowUserPassViewModel::Password, &LoginFlowUserPassViewModel::SetPassword)
        .Property("IsResetPasswordVisible", &LoginFlowUserPassViewModel::IsResetPasswordVisible)
        .Property("IsCredentialSubmissionInProcess", &LoginFlowUserPassViewModel::IsCredentialSubmissionInProcess)
        .Property("SubmitCredentialsCommand", &LoginFlowUserPassViewModel::SubmitCredentialsCommand)
        .Property("ResetPasswordCommand", &LoginFlowUserPassViewModel::ResetPasswordCommand);
}

void LoginFlowUserPassViewModel::OnAwake() {
    submitCredentialsCommand.RaiseOnChanged(*this);
    resetPasswordCommand.RaiseOnChanged(*this);
}

void LoginFlowUserPassViewModel::HandleLoginScheme(LoginFlow::Type) {
    ExpireErrors();
    Show(true);
}

// Lengths are counted in UTF-16 units, not bytes: "ann" with "secret12" (3 and 8) can be sent,
// while "an" or a password of 7 cannot.
bool LoginFlowUserPassViewModel::CanSubmit() const {
    return Unicode::Utf16Length(username.Value()) >= MinimumUsernameLength &&
           Unicode::Utf16Length(password.Value()) >= MinimumPasswordLength && !isCredentialSubmissionInProcess;
}

void LoginFlowUserPassViewModel::SetInProcess(bool inProcess) {
    isCredentialSubmissionInProcess = inProcess;
    // The flag is a plain bool that announces nothing, so the command has to be told to ask
    // CanSubmit again.
    submitCredentialsCommand.RaiseCanExecuteChanged();
}

void LoginFlowUserPassViewModel::Submit() {
    ExpireErrors();
    // Raised before the request starts and lowered in Finally, so the button comes back after a
    // success and after a failure alike.
    SetInProcess(true);
    LoginByPassword request;
    request.Username = username;
    request.Password = password;
    request.CompanyNameKey = App::AppConfig::Get().ClientCompanyName;
    API::Request(std::move(request), RequestTimeoutSeconds)
        .Then(this,
              [this](const ApiRequestResponse<LoginResponseData>& response) {
                  Hide();
                  CompleteScheme(LoginFlow::LoginCompletion(response.Response.AccessToken));
              })
        .Catch(this,
               [this](const Error& error) {
                   // Null when the error is not an ApiRequestException; such an error falls
                   // through to the last branch, which logs it.
                   const auto* failure = error.As<ApiRequestException>();
                   if (failure && failure->StatusCode() == 404) {
                       PublishError("wrong_auth", 5);
                   } else if (failure && failure->WebRequest() &&
                              failure->WebRequest()->Outcome() == WebOutcome::Timeout) {
                       PublishError("login_request_timed_out", 10);
                   } else {
                       Logger::Exception(error);
                       // Without a number of seconds the message stays until the next
                       // ExpireErrors, for example at the next Submit.
                       PublishError("unknown_error");
                   }
               })
        .Finally(this, [this] { SetInProcess(false); })
        .Done();
}

}  // namespace Praxim
