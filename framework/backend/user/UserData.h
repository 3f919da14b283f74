#pragma once

#include <memory>
#include <set>
#include <string>

#include "framework/backend/user/User.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class UserDataSync;

/// What `User::Data` gives: the data of whoever is signed in.
class User::UserData final : public Highlander<UserData>, public IUserData {
public:
    static void Describe(TypeBuilder<UserData>& type);

    /// Whether the first load for this user has ended, however it went.
    static bool IsLoaded();

    /// Lets go of the last user's data, and takes what the device has of this one's. Without a token it stays there.
    void Open(int userId, std::string accessToken);

    void Purge() override;
    void Refresh() override;
    void Save() override;

    bool IsTransient() const override { return false; }

private:
    std::optional<std::string> GetValue(std::string_view key) const override;
    void SetValue(std::string_view key, std::string value) override;

    void OnAwake() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnOnDestroy() override;

    /// Replaced for each user, which ends whatever still waits for an answer for the last.
    std::shared_ptr<UserDataSync> sync;
    std::set<int> usersToReset;
};

}  // namespace Praxim
