/*
 * Turns the backend's names for sign-in flows into enum values through a fixed table, and picks a
 * company's default from its list.
 */
#include "framework/backend/login/LoginFlow.h"

#include <array>
#include <utility>

#include "engine/core/Exceptions.h"
#include "framework/backend/model/ProductInfo.h"

namespace Praxim::LoginFlow {

Type MapToEnum(std::string_view loginFlow) {
    // Several names share a type, so the mapping cannot be turned round. The array's size is
    // written out and has to grow with a new row.
    static constexpr std::array<std::pair<std::string_view, Type>, 8> names{{
        {"sms_verification", Type::TwoFactorSms},
        {"email_verification", Type::TwoFactorEmail},
        // The backend's name for it, though the flow asks for a code, not a password.
        {"email_password", Type::TwoFactorEmail},
        {"company_username_password", Type::UserCredentials},
        {"azure_ad", Type::AzureAd},
        {"azure_ad_oauth2", Type::AzureAd},
        {"azure_adfs_openid_connect", Type::AzureAdfsOpenIdConnect},
        {"openid_connect", Type::AzureAdfsOpenIdConnect},
    }};
    for (const auto& [name, type] : names) {
        // The match is exact, including case.
        if (name == loginFlow) return type;
    }
    throw ArgumentOutOfRangeException("loginFlow");
}

Type GetDefaultAuthenticationScheme(const ProductInfo& info) {
    if (!info.Company || info.Company->SupportedLoginFlows.empty()) {
        throw InvalidOperationException("The company offers no way to sign in.");
    }
    // Later entries are not tried: an unknown first name throws even when a known one follows it.
    return MapToEnum(info.Company->SupportedLoginFlows.front());
}

}  // namespace Praxim::LoginFlow
