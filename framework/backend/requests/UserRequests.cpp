#include "framework/backend/requests/UserRequests.h"

namespace Praxim {

void UserSelfRequest::Describe(TypeBuilder<UserSelfRequest>& type) {
    type.Annotate(ApiRequestPathAttribute("/users/me", HttpMethod::Get, TokenRequirement::AccessAndApi));
}

void UserPatch::Describe(TypeBuilder<UserPatch>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Position", &UserPatch::Position)
        .Field("Department", &UserPatch::Department);
}

void UserPatchRequest::Describe(TypeBuilder<UserPatchRequest>& type) {
    type.Annotate(ApiRequestPathAttribute("/users/me", HttpMethod::Patch, TokenRequirement::AccessAndApi))
        .Field("User", &UserPatchRequest::User, Json::Name{"user"});
}

void PatchUserRequest::Describe(TypeBuilder<PatchUserRequest>& type) {
    type.Annotate(ApiRequestPathAttribute("/users/{user_id}", HttpMethod::Patch, TokenRequirement::AccessAndApi))
        .Field("UserId", &PatchUserRequest::UserId, UrlSegmentParameterAttribute{"user_id"})
        .Field("Anonymous", &PatchUserRequest::Anonymous, Json::Name{"anonymous"})
        .Field("Username", &PatchUserRequest::Username, Json::Name{"username"})
        .Field("Password", &PatchUserRequest::Password, Json::Name{"password"})
        .Field("PasswordConfirmation", &PatchUserRequest::PasswordConfirmation, Json::Name{"password_confirmation"});
}

void UserPrefsGet::Describe(TypeBuilder<UserPrefsGet>& type) {
    type.Annotate(ApiRequestPathAttribute("/users/me/prefs", HttpMethod::Get, TokenRequirement::AccessAndApi));
}

void UserPrefsPost::Describe(TypeBuilder<UserPrefsPost>& type) {
    type.Annotate(ApiRequestPathAttribute("/users/me/prefs", HttpMethod::Post, TokenRequirement::AccessAndApi))
        .Field("Data", &UserPrefsPost::Data, Json::Name{"data"});
}

}  // namespace Praxim
