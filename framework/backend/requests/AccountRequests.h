#pragma once

#include <optional>
#include <string>

#include "framework/backend/api/ResponseHelper.h"
#include "framework/backend/requests/LoginRequests.h"

namespace Praxim {

struct RegisterUserObject {
    static void Describe(TypeBuilder<RegisterUserObject>& type);

    std::optional<std::string> UserName;
    std::optional<std::string> Mail;
    std::optional<std::string> Department;
    std::optional<std::string> Position;
    std::optional<std::string> Locale;
    std::optional<std::string> FirstName;
    std::optional<std::string> LastName;
    std::optional<std::string> CountryCode;
    std::optional<std::string> PhoneNumber;
};

struct RegisterUserWithEmailRequest : ApiRequestDefinitionOf<RegisterUserWithEmailRequest, ResponseHelper::Default> {
    static void Describe(TypeBuilder<RegisterUserWithEmailRequest>& type);

    RegisterUserObject User;
};

struct RegisterUserWithPhoneRequest : ApiRequestDefinitionOf<RegisterUserWithPhoneRequest, ResponseHelper::Default> {
    static void Describe(TypeBuilder<RegisterUserWithPhoneRequest>& type);

    RegisterUserObject User;
};

struct ConfirmRegisterUserWithEmailRequest
    : ApiRequestDefinitionOf<ConfirmRegisterUserWithEmailRequest, LoginResponseData> {
    static void Describe(TypeBuilder<ConfirmRegisterUserWithEmailRequest>& type);

    std::string Token;
    std::string Email;
};

struct ConfirmRegisterUserWithPhoneRequest
    : ApiRequestDefinitionOf<ConfirmRegisterUserWithPhoneRequest, LoginResponseData> {
    static void Describe(TypeBuilder<ConfirmRegisterUserWithPhoneRequest>& type);

    std::string CountryCode;
    std::string Code;
    std::string PhoneNumber;
};

struct UserResetPasswordRequest : ApiRequestDefinitionOf<UserResetPasswordRequest, ResponseHelper::Default> {
    static void Describe(TypeBuilder<UserResetPasswordRequest>& type);

    std::string UserLogin;
};

struct UserSetPasswordRequest : ApiRequestDefinitionOf<UserSetPasswordRequest, ResponseHelper::Default> {
    static void Describe(TypeBuilder<UserSetPasswordRequest>& type);

    std::string ResetPasswordToken;
    std::string NewPassword;
};

}  // namespace Praxim
