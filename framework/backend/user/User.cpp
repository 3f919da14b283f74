/*
 * Runs the sign-in and keeps its outcome. One `Session` in the engine's state holds the user, the
 * token and the sign-in under way. `Initialize` stores the token and starts a chain that fetches
 * the user's record, admits the user, loads their data and then settles the shared promise.
 * `InitializeWith` admits a given record at once, and `Logout` swaps the whole session for an
 * empty one.
 */
#include "framework/backend/user/User.h"

#include <array>
#include <chrono>
#include <cstdint>

#include <fmt/format.h>
#include <openssl/sha.h>

#include "engine/scene/Time.h"
#include "framework/backend/api/API.h"
#include "framework/backend/playthrough/Playthrough.h"
#include "framework/backend/requests/UserRequests.h"
#include "framework/backend/user/UserData.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/text/StringExtensions.h"
#include "framework/services/config/Deployment.h"
#include "framework/services/config/DeveloperSettings.h"
#include "framework/services/config/Settings.h"

namespace Praxim {
namespace {

using UserPromise = PromiseOf<std::shared_ptr<User>>;

constexpr int TimeoutSeconds = 15;

/// Its steps end when the session lets go of it.
struct SignIn {
    // Shared by all callers of `Initialize` that arrive while this sign-in is pending.
    UserPromise Result;
};

struct Session {
    static Session& Current() { return Engine::Current().State<Session>(); }

    /// Asks whose the token is, and again if it was replaced meanwhile: user and token must belong together.
    PromiseOf<UserInfo> FetchUser() {
        const auto answer = API::Request(UserSelfRequest(), TimeoutSeconds);
        // Keeps a copy of the token as it was when the request went out. If B replaces A before
        // A's answer arrives, the copy differs and the user is fetched again for B.
        const auto replaced = [this, token = AccessToken] { return token != AccessToken; };
        return answer.Then(
            Pending,
            [this, replaced](const UserInfo& record) {
                return replaced() ? FetchUser() : PromiseOf<UserInfo>::Resolved(record);
            },
            [this, replaced](const Error& error) {
                // A failure counts only for the current token. One that was refused but has since
                // been replaced does not fail the sign-in.
                return replaced() ? FetchUser() : PromiseOf<UserInfo>::Rejected(error);
            });
    }

    // Makes the record's owner the current user. An empty `dataToken` keeps their data on the
    // device.
    void Admit(UserInfo record, std::string dataToken) {
        Playthrough::ForceReset();
        SignedIn = std::make_shared<User>(std::move(record));
        User::UserData::Instance().Open(SignedIn->Record().Id, std::move(dataToken));
    }

    Promise LoadData(UserInfo record) {
        // Id() gives -1 when nobody is signed in, so a real user must have a positive id.
        if (record.Id <= 0) throw JsonException("The answer names no user");
        record.LastLoginTime = std::chrono::floor<std::chrono::microseconds>(Time::UtcNow());
        // The data must be opened for this user before `Refresh`, which works on whichever set is
        // open.
        Admit(std::move(record), AccessToken);
        User::Data().Refresh();
        // `IsLoaded` also turns true after a failed load, so trouble with the data does not fail
        // the sign-in.
        return Execute::Promise::OnCondition({Pending, &User::UserData::IsLoaded});
    }

    UserPromise Begin() {
        const auto signIn = Pending = std::make_shared<SignIn>();
        Promise::Resolved()
            .Then(signIn, [this] { return FetchUser(); })
            .Then(signIn, [this](const UserInfo& record) { return LoadData(record); })
            .Done(signIn, [this] { End().Resolve(SignedIn); }, [this](const Error& error) { End().Reject(error); });
        // Taken from the local pointer, which stays valid even if `End` has emptied `Pending`.
        return signIn->Result;
    }

    // Empties `Pending` before the promise is settled, so a callback that calls `Initialize` after
    // a failure starts a new sign-in instead of getting the finished one.
    UserPromise End() { return std::exchange(Pending, nullptr)->Result; }

    std::shared_ptr<User> SignedIn;
    std::string AccessToken;
    std::shared_ptr<SignIn> Pending;
};

/// Last of all, since whoever hears of it may sign in again at once.
void CallOff(const std::shared_ptr<SignIn>& signIn) {
    if (signIn) signIn->Result.Reject(PromiseCancelledException("The sign-in was called off."));
}

}  // namespace

UserPromise User::Initialize(std::string accessToken) {
    if (accessToken.empty()) return UserPromise::Rejected(ArgumentNullException("accessToken"));
    Session& session = Session::Current();
    if (session.SignedIn) {
        if (accessToken == session.AccessToken) {
            Logger::Info("Already logged in with the supplied token.");
        } else {
            Logger::Warning("Already logged in, the supplied token differs from the current token.");
        }
        return UserPromise::Resolved(session.SignedIn);
    }
    // Stored even while a sign-in is pending: `FetchUser` notices the change and asks again, so no
    // second chain is needed.
    session.AccessToken = std::move(accessToken);
    return session.Pending ? session.Pending->Result : session.Begin();
}

std::shared_ptr<User> User::InitializeWith(UserInfo record) {
    Session& session = Session::Current();
    // Detached first, so that the running sign-in is no longer the session's when the new user is
    // admitted.
    const auto running = std::exchange(session.Pending, nullptr);
    // The token of another user, or of a sign-in that never said whose it is, must not carry this user's results.
    if (record.Id != Id()) session.AccessToken.clear();
    session.Admit(std::move(record), {});
    // Copied before `CallOff`, whose listeners may sign in or out and so change the session.
    const auto user = session.SignedIn;
    CallOff(running);
    return user;
}

std::shared_ptr<User> User::CreateSimulatedUser() {
    const JsonValue record = JsonConverter::ToJson(Settings::Get<DeveloperSettings>().SimulatedUser);
    // The conversion goes by way of JSON, so the settings must serialize to what `UserInfo` reads.
    return InitializeWith(JsonConverter::FromJson<UserInfo>(record).value());
}

void User::Logout() {
    // From here on `Id()` is -1, so the data below is opened for nobody. `Open` first backs up
    // what the last user has not uploaded.
    const Session ended = std::exchange(Session::Current(), {});
    Playthrough::ForceReset();
    if (UserData::Exists()) UserData::Instance().Open(Id(), {});
    CallOff(ended.Pending);
}

std::shared_ptr<User> User::Current() {
    return Session::Current().SignedIn;
}

std::shared_ptr<UserInfo> User::Info() {
    const auto user = Current();
    // Points at the record but shares ownership of the whole `User`, so it stays valid after a
    // sign-out.
    return user ? std::shared_ptr<UserInfo>(user, &user->record) : nullptr;
}

int User::Id() {
    return IsLoggedIn() ? Current()->record.Id : -1;
}

std::string User::Hash() {
    return IsLoggedIn() ? Current()->GetHash() : "0";
}

IUserData& User::Data() {
    return UserData::Instance();
}

std::string User::AccessToken() {
    return Session::Current().AccessToken;
}

void User::SetAccessToken(std::string token) {
    // The user's data goes on using the token it was opened with.
    Session::Current().AccessToken = std::move(token);
}

const std::string& User::GetHash() const {
    // Computed once per object, so a name changed later through `Info` does not alter it. Changing
    // the parts below or their order gives every user a new hash.
    if (!hash.empty()) return hash;
    const std::string identity =
        fmt::format("{}{}{}{}{}", Deployment::Current().UserHashSalt, App::Info::ClientCompanyName(),
                    App::Info::ModuleName(), record.Id, record.Username);
    std::array<uint8_t, SHA256_DIGEST_LENGTH> digest;
    SHA256(reinterpret_cast<const uint8_t*>(identity.data()), identity.size(), digest.data());
    return hash = StringExtensions::ToHex(digest);
}

}  // namespace Praxim
