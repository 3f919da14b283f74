#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Promise.h"
#include "framework/backend/model/UserInfo.h"
#include "framework/backend/user/IUserData.h"

namespace Praxim {

/// Somebody who has signed in. The static functions are about the one who is signed in now.
class User {
public:
    class UserData;

    /// Fetches the token's user and their data. While somebody is signed in it gives that user, and while a sign-in
    /// runs, its promise, which ends with the user of the last token given. A sign-out rejects it with
    /// `PromiseCancelledException`.
    static PromiseOf<std::shared_ptr<User>> Initialize(std::string accessToken);
    /// Signs in without the backend, calling off a sign-in that runs. Changes to the user's data stay on the device
    /// until they next sign in online.
    static std::shared_ptr<User> InitializeWith(UserInfo record);
    /// The same with the user of the developer settings.
    static std::shared_ptr<User> CreateSimulatedUser();
    /// Forgets the user with their token, data and playthrough. Unsent changes wait on the device for their return.
    static void Logout();

    static bool IsLoggedIn() { return Current() != nullptr; }
    /// Null when nobody is signed in, like `Info`.
    static std::shared_ptr<User> Current();
    static std::shared_ptr<UserInfo> Info();
    /// -1 when nobody is signed in.
    static int Id();
    /// "0" when nobody is signed in.
    static std::string Hash();
    static IUserData& Data();

    /// Empty when there is none.
    static std::string AccessToken();
    static void SetAccessToken(std::string token);

    /// Signs nobody in.
    explicit User(UserInfo record) : record(std::move(record)) {}

    const UserInfo& Record() const { return record; }
    std::string DisplayName(DisplayFormats format) const { return record.DisplayName(format); }
    /// Stands for this user, company and module in the names of stored preferences.
    const std::string& GetHash() const;

private:
    UserInfo record;
    mutable std::string hash;
};

}  // namespace Praxim
