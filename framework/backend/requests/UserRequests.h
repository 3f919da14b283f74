/*
 * Declares the requests that read and change user records and a user's stored data. Each request
 * names the type of its answer through `ApiRequestDefinitionOf`. The sign-in in `User` sends
 * `UserSelfRequest` to learn whose a token is, and `UserDataSync` sends the two requests about
 * preferences.
 */
#pragma once

#include <optional>
#include <string>

#include "framework/backend/api/ApiRequestDefinition.h"
#include "framework/backend/api/ResponseHelper.h"
#include "framework/backend/model/SerializableTagSet.h"
#include "framework/backend/model/UserInfo.h"

namespace Praxim {

struct UserSelfRequest : ApiRequestDefinitionOf<UserSelfRequest, UserInfo> {
    static void Describe(TypeBuilder<UserSelfRequest>& type);
};

/// What is absent stays as it is.
struct UserPatch {
    static void Describe(TypeBuilder<UserPatch>& type);

    std::optional<std::string> Position;
    std::optional<std::string> Department;
};

struct UserPatchRequest : ApiRequestDefinitionOf<UserPatchRequest, ResponseHelper::Default> {
    static void Describe(TypeBuilder<UserPatchRequest>& type);

    UserPatch User;
};

// Names the user by `UserId`, whereas `UserPatchRequest` has no field that says whose record it
// changes.
struct PatchUserRequest : ApiRequestDefinitionOf<PatchUserRequest, ResponseHelper::Default> {
    static void Describe(TypeBuilder<PatchUserRequest>& type);

    std::string UserId;
    bool Anonymous = false;
    std::optional<std::string> Username;
    std::optional<std::string> Password;
    std::optional<std::string> PasswordConfirmation;
};

// The answer may be empty. `UserDataSync` takes that as a set without values, not as a failure.
struct UserPrefsGet : ApiRequestDefinitionOf<UserPrefsGet, std::optional<SerializableTagSet>> {
    static void Describe(TypeBuilder<UserPrefsGet>& type);
};

/// Replaces all of the user's data.
struct UserPrefsPost : ApiRequestDefinitionOf<UserPrefsPost, ResponseHelper::Default> {
    static void Describe(TypeBuilder<UserPrefsPost>& type);

    /// A `SerializableTagSet` as compact JSON.
    std::string Data;
};

}  // namespace Praxim
