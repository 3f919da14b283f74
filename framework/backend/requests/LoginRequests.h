#pragma once

#include <optional>
#include <string>

#include "framework/backend/api/ApiRequestDefinition.h"

namespace Praxim {

struct LoginResponseData {
    static void Describe(TypeBuilder<LoginResponseData>& type);

    std::string AccessToken;
    std::string TokenType;
};

struct ZentorLoginResponseData {
    static void Describe(TypeBuilder<ZentorLoginResponseData>& type);

    std::string Success;
    std::string AccessToken;
    std::string TokenType;
};

struct LoginFlowRequestResponse {
    static void Describe(TypeBuilder<LoginFlowRequestResponse>& type);
    std::string ToString() const;

    bool Success = false;
    std::string State;
};

struct LoginByPassword : ApiRequestDefinitionOf<LoginByPassword, LoginResponseData> {
    static void Describe(TypeBuilder<LoginByPassword>& type);

    std::string Username;
    std::string Password;
    std::optional<std::string> CompanyNameKey;
};

struct LoginByEmailCode : ApiRequestDefinitionOf<LoginByEmailCode, LoginResponseData> {
    static void Describe(TypeBuilder<LoginByEmailCode>& type);

    std::string Email;
    /// The code that was sent by mail.
    std::string Token;
};

struct LoginBySmsCode : ApiRequestDefinitionOf<LoginBySmsCode, LoginResponseData> {
    static void Describe(TypeBuilder<LoginBySmsCode>& type);

    std::string CountryCode;
    std::string PhoneNumber;
    std::string Code;
};

struct LoginByAzureAd : ApiRequestDefinitionOf<LoginByAzureAd, LoginResponseData> {
    static void Describe(TypeBuilder<LoginByAzureAd>& type);

    std::string AuthorizationCode;
    std::optional<std::string> RedirectUri;
};

struct LoginByAzureAdfs : ApiRequestDefinitionOf<LoginByAzureAdfs, LoginResponseData> {
    static void Describe(TypeBuilder<LoginByAzureAdfs>& type);

    std::string AuthorizationCode;
    std::optional<std::string> RedirectUri;
    std::optional<std::string> GrantType;
};

/// Trades what a customer's sign-on service issued for an access token.
struct LoginRequestZentor : ApiRequestDefinitionOf<LoginRequestZentor, ZentorLoginResponseData> {
    static void Describe(TypeBuilder<LoginRequestZentor>& type);

    std::optional<std::string> ZentorAccessIdentifier;
};

/// Asks for a one-time code by mail.
struct LoginFlowEmailRequestCode : ApiRequestDefinitionOf<LoginFlowEmailRequestCode, LoginFlowRequestResponse> {
    static void Describe(TypeBuilder<LoginFlowEmailRequestCode>& type);

    std::string Email;
    bool Resend = false;
};

/// Asks for a one-time code by text message.
struct LoginFlowSmsRequestCode : ApiRequestDefinitionOf<LoginFlowSmsRequestCode, LoginFlowRequestResponse> {
    static void Describe(TypeBuilder<LoginFlowSmsRequestCode>& type);

    std::string CountryCode;
    std::string PhoneNumber;
    bool Resend = false;
};

}  // namespace Praxim
