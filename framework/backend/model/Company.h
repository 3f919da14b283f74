#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Praxim {

template <class T>
class TypeBuilder;

/// A client company, as other records name it.
struct CompanyStub {
    static void Describe(TypeBuilder<CompanyStub>& type);

    std::string Id;
    std::string NameKey;
    std::string Name;
};

struct SupportedLocale {
    static void Describe(TypeBuilder<SupportedLocale>& type);

    std::string Key;
    std::string Value;
};

struct PrivacyPolicyData {
    static void Describe(TypeBuilder<PrivacyPolicyData>& type);

    std::string Language;
    std::string HtmlUri;
    std::string TextUri;
};

struct OpenIdConnectData {
    static void Describe(TypeBuilder<OpenIdConnectData>& type);

    std::string BaseUri;
    std::string ClientId;
    std::string RedirectUri;
    std::string QueryParams;
};

/// A client company with its look, its ways to sign in and its features.
struct Company : CompanyStub {
    static void Describe(TypeBuilder<Company>& type);

    std::vector<SupportedLocale> SupportedLocales;
    std::string LogoUrl;
    std::string BackgroundImageUrl;
    std::string PrivacyPolicyUrl;
    std::vector<PrivacyPolicyData> PrivacyPolicies;
    std::string UserDisplayFormatString;
    std::string ButtonPrimaryHexColorCode;
    std::string ButtonSecondaryHexColorCode;
    std::string BackgroundHexColorCode;
    std::vector<std::string> OnboardingSteps;
    std::vector<std::string> SupportedLoginFlows;
    std::vector<std::string> SelectedAvatarCategories;
    /// None where the backend gives no list, which is not the same as an empty one.
    std::optional<std::vector<std::string>> FeatureFlags;
    std::string HotjarTrackingCode;
    std::string AzureTenant;
    std::string AzureClientId;
    std::string AdfsBaseUri;
    std::string AdfsClientId;
    std::optional<Praxim::OpenIdConnectData> OpenIdConnectData;
};

}  // namespace Praxim
