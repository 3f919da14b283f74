/*
 * Maps the onboarding types to their wire names through reflection. Both requests patch the same
 * user path and differ in the one field they set, while the other two types take snake case names.
 */
#include "app/startup/onboarding/OnboardingRequests.h"

namespace Praxim {

void UserOnboardPrivacyRequest::Describe(TypeBuilder<UserOnboardPrivacyRequest>& type) {
    // UserId fills the placeholder in the path, so "42" gives /users/42. The name in the braces
    // must match the URL segment attribute.
    type.Annotate(ApiRequestPathAttribute("/users/{user_id}", HttpMethod::Patch, TokenRequirement::AccessAndApi))
        .Field("UserId", &UserOnboardPrivacyRequest::UserId, UrlSegmentParameterAttribute{"user_id"})
        .Field("HasAcceptedPrivacyPolicy", &UserOnboardPrivacyRequest::HasAcceptedPrivacyPolicy,
               Json::Name{"onboarded_privacy"});
}

void UserOnboardAnonymityRequest::Describe(TypeBuilder<UserOnboardAnonymityRequest>& type) {
    // AnonymityPanel uses this request both for the first answer and for later changes.
    type.Annotate(ApiRequestPathAttribute("/users/{user_id}", HttpMethod::Patch, TokenRequirement::AccessAndApi))
        .Field("UserId", &UserOnboardAnonymityRequest::UserId, UrlSegmentParameterAttribute{"user_id"})
        .Field("DesiresAnonymity", &UserOnboardAnonymityRequest::DesiresAnonymity, Json::Name{"anonymous"});
}

void DepartmentsAndPositions::Describe(TypeBuilder<DepartmentsAndPositions>& type) {
    // Snake case turns Departments into "departments", the key expected in the downloaded text.
    type.Annotate(Json::SnakeCase{})
        .Field("Departments", &DepartmentsAndPositions::Departments)
        .Field("Positions", &DepartmentsAndPositions::Positions);
}

void PositionAndDepartment::Describe(TypeBuilder<PositionAndDepartment>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Position", &PositionAndDepartment::Position)
        .Field("Department", &PositionAndDepartment::Department);
}

}  // namespace Praxim
