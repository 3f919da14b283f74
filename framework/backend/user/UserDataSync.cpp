/*
 * Merges one user's data from the device and the backend, and uploads it. `Set` raises `revision`
 * and `Update` saves once things are quiet. A save uploads when the backend's data is already
 * merged in; otherwise it backs up and downloads first. Comparing the three revision counters
 * tells what still has to be uploaded or written to the device.
 */
#include "framework/backend/user/UserDataSync.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Time.h"
#include "framework/backend/api/API.h"
#include "framework/backend/requests/UserRequests.h"
#include "framework/foundation/serialization/JsonConverter.h"
#include "framework/services/config/App.h"

namespace Praxim {
namespace {

constexpr int TimeoutSeconds = 15;
constexpr double QuietSeconds = 1;
constexpr double RetrySeconds = 5;

bool IsJson(std::string_view text) {
    try {
        JsonValue::Parse(text);
        return true;
    } catch (const JsonException&) {
        return false;
    }
}

}  // namespace

void UserDataSync::LocalSet::Describe(TypeBuilder<LocalSet>& type) {
    // Leaves the field out when it is null, so a fully merged backup carries no list of names.
    type.Base<SerializableTagSet>().Field("Unmerged", &LocalSet::Unmerged, Json::OmitNull{});
}

UserDataSync::UserDataSync(int userId, std::string accessToken)
    : backupKey(fmt::format("OnlinePrefsBackup{}", userId)), accessToken(std::move(accessToken)) {
    Guarded([&] { tags = JsonConverter::Deserialize<LocalSet>(Preferences::Current().GetString(backupKey)); });
    // Gives `revision` 1, `backedUpRevision` 1 and `uploadedRevision` 0: the copy still has to be
    // uploaded, but need not be written to the device again.
    if (tags) backedUpRevision = ++revision;
}

std::optional<std::string> UserDataSync::Find(std::string_view name) const {
    return tags ? tags->Find(name) : std::nullopt;
}

void UserDataSync::Set(std::string_view name, std::string value) {
    if (!tags) tags = LocalSet();
    tags->Set(name, std::move(value));
    if (!merged) {
        auto& names = tags->Unmerged ? *tags->Unmerged : tags->Unmerged.emplace();
        // Each name is listed once, however often it is set.
        if (std::ranges::find(names, name) == names.end()) names.emplace_back(name);
    }
    ++revision;
    // Each change moves the time on. Changes at 10.0 and 10.5 are saved together after 11.5.
    saveTime = Time::Now() + QuietSeconds;
}

void UserDataSync::Update() {
    if (IsDirty() && Time::Now() > saveTime) SavePrefs();
}

void UserDataSync::LoadPrefs() {
    if (damaged) return Reset();
    // Merged changes that wait for upload are not in `Unmerged`, so a download now could replace
    // them.
    if (!accessToken.empty() && !(merged && IsDirty())) Download();
}

void UserDataSync::SavePrefs() {
    if (!tags) return Logger::Error("Prefs not loaded yet");
    if (merged && !accessToken.empty()) return Upload();
    DoLocalBackup();
    if (!accessToken.empty()) Download();
}

void UserDataSync::Reset() {
    tags = LocalSet();
    // Marks the empty set as a change, so that `SavePrefs` sends it or, without a token, backs it
    // up.
    ++revision;
    // With `merged` set, the answer of a load still under way is dropped when it arrives.
    merged = loaded = true;
    damaged = false;
    DeleteLocalBackup();
    SavePrefs();
}

void UserDataSync::Download() {
    if (loading || saving) return;
    loading = true;
    // From here until the answer, `Set` notes the names it changes, and the merge lays them over
    // the result.
    merged = false;
    std::shared_ptr<WebRequest> request;
    const auto self = shared_from_this();
    const auto answer = API::RequestAs(accessToken, UserPrefsGet(), TimeoutSeconds, &request);
    answer.Done(self, &UserDataSync::OnNewDataFromServer,
                [this, request](const Error& error) { OnLoadFailed(error, request.get()); });
}

void UserDataSync::OnNewDataFromServer(const std::optional<SerializableTagSet>& answer) {
    loading = damaged = false;
    loaded = true;
    // A reset has overtaken the load.
    if (std::exchange(merged, true)) return;

    const LocalSet local = tags.value_or(LocalSet());
    const SerializableTagSet remote = answer.value_or(SerializableTagSet());
    const bool localWins = local.IsLaterThan(remote);
    tags = LocalSet{localWins ? static_cast<const SerializableTagSet&>(local) : remote, std::nullopt};
    // Say the backend has a=1 and b=2, and an older local copy has a=0 and c=3 with only c
    // unmerged. The result is a=1, b=2, c=3.
    for (const std::string& name : local.Unmerged.value_or(std::vector<std::string>())) {
        if (auto value = local.Find(name)) tags->Set(name, std::move(*value));
    }

    if (localWins || local.Unmerged) {
        // The merged set differs from what the backend holds, so it has to count as a change even
        // if nothing was set since.
        ++revision;
        Upload();
    } else {
        MarkUploaded(revision);
    }
}

void UserDataSync::OnLoadFailed(const Error& error, const WebRequest* request) {
    Logger::Error("Failed to load LocalPrefs with error: " + error.Message());
    loading = false;
    loaded = true;
    // A page from a proxy or a hotspot is no reason to erase anything.
    damaged = !merged && error.Is<JsonException>() && request && IsJson(request->Body());
    // `Update` tries again only if there are changes. Without them the next load waits for
    // `LoadPrefs`.
    saveTime = Time::Now() + RetrySeconds;
}

void UserDataSync::Upload() {
    if (saving) return;
    saving = true;
    tags->Stamp();
    UserPrefsPost post;
    // Serialized as the base type, so the list of unmerged names stays on the device.
    post.Data = JsonConverter::Serialize<SerializableTagSet>(*tags);
    API::RequestAs(accessToken, std::move(post), TimeoutSeconds)
        .Done(
            shared_from_this(),
            [this, sent = revision](const ApiRequestResponse<ResponseHelper::Default>& answer) {
                Logger::Info(answer.Request->Body());
                Logger::Info("Saved LocalPrefs to server!");
                MarkUploaded(sent);
            },
            &UserDataSync::OnUploadFailed);
}

void UserDataSync::MarkUploaded(int sentRevision) {
    saving = false;
    uploadedRevision = sentRevision;
    IsDirty() ? DoLocalBackup() : DeleteLocalBackup();
}

void UserDataSync::OnUploadFailed(const Error& error) {
    // Without a connection the copy on the device waits for one, which is no fault of the application's.
    const std::string said = "Saving LocalPrefs failed with error: " + error.Message();
    App::State::IsOffline() ? Logger::Warning(said) : Logger::Error(said);
    saving = false;
    saveTime = Time::Now() + RetrySeconds;
    DoLocalBackup();
}

void UserDataSync::DoLocalBackup() {
    // Past this line `tags` has a value, since `revision` is raised only where it does.
    if (!IsDirty() || backedUpRevision == revision) return;
    // A new stamp would let the whole copy win over data that it has never seen.
    if (merged) tags->Stamp();
    Preferences& preferences = Preferences::Current();
    preferences.SetString(backupKey, JsonConverter::Serialize(*tags));
    preferences.Save();
    backedUpRevision = revision;
}

void UserDataSync::DeleteLocalBackup() {
    Preferences& preferences = Preferences::Current();
    if (!preferences.HasKey(backupKey)) return;
    preferences.DeleteKey(backupKey);
    preferences.Save();
}

}  // namespace Praxim
