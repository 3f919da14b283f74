#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace Praxim {

struct ProductInfo;

/// The ways to sign in that a client company can offer, by the backend's names.
namespace LoginFlow {

enum class Type : int {
    UserCredentials = 0,
    TwoFactorSms = 1,
    TwoFactorEmail = 2,
    AzureAd = 3,
    AzureAdfsOpenIdConnect = 4,
    RegisterWithEmail = 5,
    RegisterWithPhone = 6,
};

/// Throws `ArgumentOutOfRangeException` for a name that it does not know; the registration types have none.
Type MapToEnum(std::string_view loginFlow);

/// The company's first supported flow. Throws where the company offers none.
Type GetDefaultAuthenticationScheme(const ProductInfo& info);

/// What a finished flow hands over.
struct LoginCompletion {
    explicit LoginCompletion(std::string accessToken) : AccessToken(std::move(accessToken)) {}

    std::string AccessToken;
    bool RememberToken = false;
};

}  // namespace LoginFlow

}  // namespace Praxim
