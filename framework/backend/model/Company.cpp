#include "framework/backend/model/Company.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/foundation/serialization/JsonAnnotations.h"

namespace Praxim {

void CompanyStub::Describe(TypeBuilder<CompanyStub>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Id", &CompanyStub::Id)
        .Field("NameKey", &CompanyStub::NameKey)
        .Field("Name", &CompanyStub::Name);
}

void SupportedLocale::Describe(TypeBuilder<SupportedLocale>& type) {
    type.Annotate(Json::SnakeCase{}).Field("Key", &SupportedLocale::Key).Field("Value", &SupportedLocale::Value);
}

void PrivacyPolicyData::Describe(TypeBuilder<PrivacyPolicyData>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Language", &PrivacyPolicyData::Language)
        .Field("HtmlUri", &PrivacyPolicyData::HtmlUri, Json::Name{"html_url"})
        .Field("TextUri", &PrivacyPolicyData::TextUri, Json::Name{"text_url"});
}

void OpenIdConnectData::Describe(TypeBuilder<OpenIdConnectData>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("BaseUri", &OpenIdConnectData::BaseUri)
        .Field("ClientId", &OpenIdConnectData::ClientId)
        .Field("RedirectUri", &OpenIdConnectData::RedirectUri)
        .Field("QueryParams", &OpenIdConnectData::QueryParams);
}

void Company::Describe(TypeBuilder<Company>& type) {
    type.Base<CompanyStub>()
        .Field("SupportedLocales", &Company::SupportedLocales)
        .Field("LogoUrl", &Company::LogoUrl, Json::Name{"logo"})
        .Field("BackgroundImageUrl", &Company::BackgroundImageUrl, Json::Name{"backgroundImage"})
        .Field("PrivacyPolicyUrl", &Company::PrivacyPolicyUrl, Json::Name{"privacy_policy"})
        .Field("PrivacyPolicies", &Company::PrivacyPolicies)
        .Field("UserDisplayFormatString", &Company::UserDisplayFormatString)
        .Field("ButtonPrimaryHexColorCode", &Company::ButtonPrimaryHexColorCode, Json::Name{"buttonPrimary"})
        .Field("ButtonSecondaryHexColorCode", &Company::ButtonSecondaryHexColorCode, Json::Name{"buttonSecondary"})
        .Field("BackgroundHexColorCode", &Company::BackgroundHexColorCode, Json::Name{"backgroundColor"})
        .Field("OnboardingSteps", &Company::OnboardingSteps)
        .Field("SupportedLoginFlows", &Company::SupportedLoginFlows)
        .Field("SelectedAvatarCategories", &Company::SelectedAvatarCategories)
        .Field("FeatureFlags", &Company::FeatureFlags)
        .Field("HotjarTrackingCode", &Company::HotjarTrackingCode)
        .Field("AzureTenant", &Company::AzureTenant)
        .Field("AzureClientId", &Company::AzureClientId)
        .Field("AdfsBaseUri", &Company::AdfsBaseUri)
        .Field("AdfsClientId", &Company::AdfsClientId)
        .Field("OpenIdConnectData", &Company::OpenIdConnectData, Json::Name{"openid_connect"});
}

}  // namespace Praxim
