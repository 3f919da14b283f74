#include "framework/backend/requests/LoginRequests.h"

#include <fmt/format.h>

namespace Praxim {

void LoginResponseData::Describe(TypeBuilder<LoginResponseData>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("AccessToken", &LoginResponseData::AccessToken)
        .Field("TokenType", &LoginResponseData::TokenType);
}

void ZentorLoginResponseData::Describe(TypeBuilder<ZentorLoginResponseData>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Success", &ZentorLoginResponseData::Success)
        .Field("AccessToken", &ZentorLoginResponseData::AccessToken)
        .Field("TokenType", &ZentorLoginResponseData::TokenType);
}

void LoginFlowRequestResponse::Describe(TypeBuilder<LoginFlowRequestResponse>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Success", &LoginFlowRequestResponse::Success)
        .Field("State", &LoginFlowRequestResponse::State);
}

std::string LoginFlowRequestResponse::ToString() const {
    return fmt::format("({}):{}", Success ? "success" : "failure", State);
}

void LoginByPassword::Describe(TypeBuilder<LoginByPassword>& type) {
    type.Annotate(ApiRequestPathAttribute("/oauth/token", HttpMethod::Post, TokenRequirement::ApiToken))
        .Property(
            "GrantType", [](const LoginByPassword&) { return std::string("password"); }, Json::Name{"grant_type"})
        .Field("Username", &LoginByPassword::Username, Json::Name{"username"})
        .Field("Password", &LoginByPassword::Password, Json::Name{"password"})
        .Field("CompanyNameKey", &LoginByPassword::CompanyNameKey, Json::Name{"company_name_key"});
}

void LoginByEmailCode::Describe(TypeBuilder<LoginByEmailCode>& type) {
    type.Annotate(ApiRequestPathAttribute("/oauth/token", HttpMethod::Post, TokenRequirement::ApiToken))
        .Property(
            "GrantType", [](const LoginByEmailCode&) { return std::string("verification"); }, Json::Name{"grant_type"})
        .Field("Email", &LoginByEmailCode::Email, Json::Name{"email"})
        .Field("Token", &LoginByEmailCode::Token, Json::Name{"token"});
}

void LoginBySmsCode::Describe(TypeBuilder<LoginBySmsCode>& type) {
    type.Annotate(ApiRequestPathAttribute("/oauth/token", HttpMethod::Post, TokenRequirement::ApiToken))
        .Property(
            "GrantType", [](const LoginBySmsCode&) { return std::string("verification"); }, Json::Name{"grant_type"})
        .Field("CountryCode", &LoginBySmsCode::CountryCode, Json::Name{"country_code"})
        .Field("PhoneNumber", &LoginBySmsCode::PhoneNumber, Json::Name{"phone_number"})
        .Field("Code", &LoginBySmsCode::Code, Json::Name{"code"});
}

void LoginByAzureAd::Describe(TypeBuilder<LoginByAzureAd>& type) {
    type.Annotate(ApiRequestPathAttribute("/authorize/azure_ad_oauth2", HttpMethod::Post, TokenRequirement::ApiToken))
        .Field("AuthorizationCode", &LoginByAzureAd::AuthorizationCode, Json::Name{"authorization_code"})
        .Field("RedirectUri", &LoginByAzureAd::RedirectUri, Json::Name{"redirect_uri"});
}

void LoginByAzureAdfs::Describe(TypeBuilder<LoginByAzureAdfs>& type) {
    type.Annotate(ApiRequestPathAttribute("/authorize/openid_connect", HttpMethod::Post, TokenRequirement::ApiToken))
        .Field("AuthorizationCode", &LoginByAzureAdfs::AuthorizationCode, Json::Name{"authorization_code"})
        .Field("RedirectUri", &LoginByAzureAdfs::RedirectUri, Json::Name{"redirect_uri"})
        .Field("GrantType", &LoginByAzureAdfs::GrantType, Json::Name{"grant_type"});
}

void LoginRequestZentor::Describe(TypeBuilder<LoginRequestZentor>& type) {
    type.Annotate(ApiRequestPathAttribute("/authorize/zentor", HttpMethod::Post, TokenRequirement::ApiToken))
        .Field("ZentorAccessIdentifier", &LoginRequestZentor::ZentorAccessIdentifier,
               UrlParameterAttribute{"zentor_access_identifier"});
}

void LoginFlowEmailRequestCode::Describe(TypeBuilder<LoginFlowEmailRequestCode>& type) {
    type.Annotate(ApiRequestPathAttribute("/signin", HttpMethod::Post, TokenRequirement::ApiToken))
        .Field("Email", &LoginFlowEmailRequestCode::Email, Json::Name{"email"})
        .Field("Resend", &LoginFlowEmailRequestCode::Resend, Json::Name{"resend"});
}

void LoginFlowSmsRequestCode::Describe(TypeBuilder<LoginFlowSmsRequestCode>& type) {
    type.Annotate(ApiRequestPathAttribute("/signin", HttpMethod::Post, TokenRequirement::ApiToken))
        .Field("CountryCode", &LoginFlowSmsRequestCode::CountryCode, Json::Name{"country_code"})
        .Field("PhoneNumber", &LoginFlowSmsRequestCode::PhoneNumber, Json::Name{"phone_number"})
        .Field("Resend", &LoginFlowSmsRequestCode::Resend, Json::Name{"resend"});
}

}  // namespace Praxim
