#include "framework/backend/requests/AccountRequests.h"

namespace Praxim {

void RegisterUserObject::Describe(TypeBuilder<RegisterUserObject>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("UserName", &RegisterUserObject::UserName, Json::Name{"username"})
        .Field("Mail", &RegisterUserObject::Mail, Json::Name{"email"})
        .Field("Department", &RegisterUserObject::Department)
        .Field("Position", &RegisterUserObject::Position)
        .Field("Locale", &RegisterUserObject::Locale)
        .Field("FirstName", &RegisterUserObject::FirstName)
        .Field("LastName", &RegisterUserObject::LastName)
        .Field("CountryCode", &RegisterUserObject::CountryCode)
        .Field("PhoneNumber", &RegisterUserObject::PhoneNumber);
}

void RegisterUserWithEmailRequest::Describe(TypeBuilder<RegisterUserWithEmailRequest>& type) {
    type.Annotate(ApiRequestPathAttribute("/users/register/email", HttpMethod::Post, TokenRequirement::ApiToken))
        .Field("User", &RegisterUserWithEmailRequest::User, Json::Name{"user"});
}

void RegisterUserWithPhoneRequest::Describe(TypeBuilder<RegisterUserWithPhoneRequest>& type) {
    type.Annotate(ApiRequestPathAttribute("/users/register/phone", HttpMethod::Post, TokenRequirement::ApiToken))
        .Field("User", &RegisterUserWithPhoneRequest::User, Json::Name{"user"});
}

void ConfirmRegisterUserWithEmailRequest::Describe(TypeBuilder<ConfirmRegisterUserWithEmailRequest>& type) {
    type.Annotate(ApiRequestPathAttribute("/users/confirm/email", HttpMethod::Post, TokenRequirement::ApiToken))
        .Field("Token", &ConfirmRegisterUserWithEmailRequest::Token, Json::Name{"token"})
        .Field("Email", &ConfirmRegisterUserWithEmailRequest::Email, Json::Name{"email"});
}

void ConfirmRegisterUserWithPhoneRequest::Describe(TypeBuilder<ConfirmRegisterUserWithPhoneRequest>& type) {
    type.Annotate(ApiRequestPathAttribute("/users/confirm/phone", HttpMethod::Post, TokenRequirement::ApiToken))
        .Field("CountryCode", &ConfirmRegisterUserWithPhoneRequest::CountryCode, Json::Name{"country_code"})
        .Field("Code", &ConfirmRegisterUserWithPhoneRequest::Code, Json::Name{"code"})
        .Field("PhoneNumber", &ConfirmRegisterUserWithPhoneRequest::PhoneNumber, Json::Name{"phone_number"});
}

void UserResetPasswordRequest::Describe(TypeBuilder<UserResetPasswordRequest>& type) {
    type.Annotate(ApiRequestPathAttribute("/users/password/new", HttpMethod::Post, TokenRequirement::ApiToken))
        .Field("UserLogin", &UserResetPasswordRequest::UserLogin, Json::Name{"login"});
}

void UserSetPasswordRequest::Describe(TypeBuilder<UserSetPasswordRequest>& type) {
    type.Annotate(ApiRequestPathAttribute("/users/password", HttpMethod::Patch, TokenRequirement::ApiToken))
        .Field("ResetPasswordToken", &UserSetPasswordRequest::ResetPasswordToken, Json::Name{"reset_password_token"})
        .Field("NewPassword", &UserSetPasswordRequest::NewPassword, Json::Name{"password"});
}

}  // namespace Praxim
