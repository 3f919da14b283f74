/*
 * Sends account requests to two servers and turns the outcome into a call of the caller's
 * callback, with a flag and a text. Registration goes through the API as a typed request; both
 * password operations post a form to the older server through PostToLegacy. Input that cannot be
 * sent is answered at once, before the method returns, so a caller must be ready for its callback
 * to run inside the call. Error details go to the log, while the callback gets a translated text.
 */
#include "app/startup/UserHandler.h"

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/net/Url.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/backend/api/API.h"
#include "framework/backend/legacy/LegacyAPI.h"
#include "framework/backend/requests/AccountRequests.h"
#include "framework/backend/user/User.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"
#include "framework/services/web/WebRequestPromise.h"

namespace Praxim {
namespace {

// An empty field is left out of the record instead of being sent as an empty text.
std::optional<std::string> Unless(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(text);
}

/// A form sent to the older server, below its address.
WebRequestPromise PostToLegacy(const std::string& path, const WebForm& form) {
    // The slash is added here, so the path comes without one in front.
    const auto request = WebRequest::Post(LegacyAPI::BaseUrl() + "/" + path, form);
    request->SetTimeout(UserHandler::TimeoutSeconds);
    return WebRequestPromiseExtensions::Promise(request);
}

}  // namespace

void UserHandler::Describe(TypeBuilder<UserHandler>& type) {
    type.Base<Highlander<UserHandler>>();
}

void UserHandler::RegisterUser(const NewUser& user, Callback callback) {
    const bool byPhone = !user.PhoneNumber.empty();
    // With both given the phone number decides; with neither there is no request to choose.
    if (!byPhone && user.Mail.empty()) return callback(false, Texts::Get("info_user_type_not_supported"));
    RegisterUserObject record;
    record.CountryCode = user.CountryCode;
    record.PhoneNumber = user.PhoneNumber;
    record.Position = Unless(user.Position);
    record.Department = Unless(user.Department);
    record.UserName = Unless(user.Username);
    record.Mail = Unless(user.Mail);
    // With no name the username stands in: an empty Name and the Username "guest7" give the
    // FirstName "guest7".
    record.FirstName = user.Name.empty() ? user.Username : user.Name;
    // Takes any answer type, so that it serves both of the requests below.
    const auto succeeded = [callback](const auto&) { callback(true, {}); };
    const auto failed = [callback](const Error& error) {
        Logger::Warning("Registering a user failed: " + error.Message());
        callback(false, Texts::Get("info_register_user_failed"));
    };
    if (byPhone) {
        RegisterUserWithPhoneRequest request;
        request.User = std::move(record);
        API::Request(std::move(request), TimeoutSeconds).Then(this, succeeded).Catch(this, failed).Done();
    } else {
        RegisterUserWithEmailRequest request;
        request.User = std::move(record);
        API::Request(std::move(request), TimeoutSeconds).Then(this, succeeded).Catch(this, failed).Done();
    }
}

void UserHandler::ResetPassword(const std::string& email, const std::string& phoneNumber, Callback callback) {
    const bool byPhone = !phoneNumber.empty();
    // For a client named "demo" and a phone number this gives "reset/demo/password/phone". The
    // name is escaped because a slash in it would split the path.
    const std::string path =
        fmt::format("reset/{}/password/{}", Url::Escape(App::Info::ClientCompanyName()), byPhone ? "phone" : "email");
    Logger::Info("RESETTING PASSWORD " + path);
    WebForm form;
    form.AddField("phoneNumberInput", phoneNumber).AddField("emailInput", email);
    PostToLegacy(path, form)
        .Then(this,
              [callback, byPhone, email, phoneNumber](const std::shared_ptr<WebRequest>& request) {
                  // The server can answer an unknown user with an ordinary page, so the page's
                  // words decide. They are matched letter for letter, in the server's Norwegian,
                  // and have to follow its wording.
                  const std::string& answer = request->Body();
                  if (byPhone && answer.find("Fant ingen bruker med det telefonnummeret") != std::string::npos) {
                      return callback(false, Texts::Get("info_non_existing_phone_number"));
                  }
                  if (!byPhone && answer.find("Fant ingen bruker med") != std::string::npos) {
                      return callback(false, Texts::Get("info_non_existing_email"));
                  }
                  const std::string sent =
                      Texts::Get(byPhone ? "info_password_sent_phone" : "info_password_sent_email");
                  callback(true, Strings::Replace(sent, "{0}", byPhone ? phoneNumber : email));
              })
        .Catch(this,
               [callback](const Error& error) {
                   // A refusal or a failure of the server is no success, whatever its page says.
                   Logger::Warning("The password could not be reset: " + error.Message());
                   callback(false, Texts::Get("info_password_reset_failed"));
               })
        .Done();
}

void UserHandler::UpdatePassword(const std::string& newPassword, const std::string& oldPassword, Callback callback) {
    // Without user information there is no account id for the path.
    const std::shared_ptr<UserInfo> info = User::Info();
    if (!info) return callback(false, Texts::Get("info_password_update_failed"));
    WebForm form;
    form.AddField("test", "test").AddField("newPassword", newPassword).AddField("oldPassword", oldPassword);
    PostToLegacy(fmt::format("account/{}/password?sms=true", info->Id), form)
        .Then(this,
              [callback](const std::shared_ptr<WebRequest>&) {
                  // An answer without an error is enough here; its body is not read, unlike in
                  // ResetPassword.
                  Logger::Info("Password updated");
                  callback(true, {});
              })
        .Catch(this,
               [callback](const Error& error) {
                   Logger::Warning("Password failed to update: " + error.Message());
                   callback(false, Texts::Get("info_password_update_failed"));
               })
        .Done();
}

}  // namespace Praxim
