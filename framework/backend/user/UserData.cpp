/*
 * Passes the calls of `IUserData` on to the `UserDataSync` of the current user and drives it from
 * the component's events. `Open` swaps that object when the user changes, while the list of users
 * to reset outlives the swap.
 */
#include "framework/backend/user/UserData.h"

#include <utility>

#include <fmt/format.h>

#include "framework/backend/user/UserDataSync.h"

namespace Praxim {

void User::UserData::Describe(TypeBuilder<UserData>& type) {
    type.Base<ObservableBehaviour>();
}

bool User::UserData::IsLoaded() {
    return Exists() && Require(Self().sync).IsLoaded();
}

void User::UserData::Open(int userId, std::string accessToken) {
    // Must come before the swap, or changes that were not uploaded would be lost with the old
    // object.
    if (sync) sync->DoLocalBackup();
    sync = std::make_shared<UserDataSync>(userId, std::move(accessToken));
}

void User::UserData::Purge() {
    usersToReset.insert(User::Id());
}

void User::UserData::Refresh() {
    if (!IsLoggedIn()) Logger::Warning(fmt::format("Offline mode -> User: {}", User::Id()));
    // `erase` returns 1 for a user marked by `Purge`, so the mark is used up by a single reset.
    usersToReset.erase(User::Id()) ? Require(sync).Reset() : Require(sync).LoadPrefs();
}

void User::UserData::Save() {
    Require(sync).SavePrefs();
}

std::optional<std::string> User::UserData::GetValue(std::string_view key) const {
    return Require(sync).Find(key);
}

void User::UserData::SetValue(std::string_view key, std::string value) {
    Require(sync).Set(key, std::move(value));
}

void User::UserData::OnAwake() {
    // Gives `OnUpdate` an object to work on before anyone signs in.
    Open(User::Id(), {});
}

void User::UserData::OnUpdate() {
    sync->Update();
}

void User::UserData::OnPause(bool paused) {
    if (paused) sync->DoLocalBackup();
}

void User::UserData::OnOnDestroy() {
    sync->DoLocalBackup();
}

}  // namespace Praxim
