/*
 * Keeps results that the backend has not confirmed in a file on the device, one queue for each
 * user and module, and sends them later. ArchivePlaythrough queues a result, ConfirmPlaythrough
 * removes it, and UploadUnresolvedGames sends what nobody holds. Each record of a run goes through
 * Send and ends in Settle, which removes it or leaves it for another run. Beside the queue, two
 * lists in memory note which records are held and which the current progress already includes, so
 * that no result is added to it twice.
 */
#include "app/startup/PlaythroughCache.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/platform/Files.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Background.h"
#include "engine/scene/Engine.h"
#include "framework/backend/api/API.h"
#include "framework/backend/playthrough/PlaythroughRequests.h"
#include "framework/backend/user/User.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "framework/services/storage/Crypto.h"

namespace Praxim {
namespace {

constexpr auto FileName = "OfflinePlayerData.xml";
constexpr int RequestTimeoutSeconds = 10;

/// The user name, which keys a learner's data on the device.
std::string CurrentEmployeeId() {
    const std::shared_ptr<UserInfo> info = User::Info();
    if (!info) throw InvalidOperationException("Nobody is signed in, so there is no queue of results.");
    return info->Username;
}

// Null both without a catalogue and for a token that it does not know.
std::shared_ptr<Scenario> FindScenario(const std::string& token) {
    const std::shared_ptr<ScenarioData> catalogue = ScenarioData::Data();
    return catalogue ? catalogue->GetScenario(token) : nullptr;
}

}  // namespace

/// One run of `UploadUnresolvedGames`. It keeps to the queue and the token of the user whose run it is, whoever signs
/// in meanwhile.
struct PlaythroughCache::Upload {
    std::string EmployeeId;
    std::string ModuleName;
    std::string AccessToken;
    // Fixed when the run starts. Each record has to be settled exactly once for Processed to reach
    // it and Done to resolve.
    size_t Count = 0;
    size_t Processed = 0;
    Promise Done;
};

void PlaythroughCache::Describe(TypeBuilder<PlaythroughCache>& type) {
    type.Base<ObservableBehaviour>().Field("encrypt", &PlaythroughCache::encrypt);
}

// Called by whatever needs the queue, and reads the file only the first time.
void PlaythroughCache::Init() {
    if (std::exchange(initialized, true)) return;
    cachedFilePath = Engine::Current().Options().dataFolder / FileName;
    LoadFromDisk(encrypt, true);
}

// Tries the configured form first and the other one after a failure, so that a changed setting
// does not lose the queue. With encryption off and an encrypted file, parsing fails and the second
// try decrypts it. Text that begins with "<" is taken as plain XML in either case.
void PlaythroughCache::LoadFromDisk(bool encrypted, bool shouldTryAgainIfFails) {
    const std::optional<std::string> text = Files::TryRead(cachedFilePath);
    if (!text) return;
    try {
        // A decryption that fails counts as a reading that fails, so that the other way is tried too.
        const std::string xml = encrypted && !text->starts_with('<') ? Crypto::Decrypt(*text) : *text;
        playerDataList = XmlConverter::Deserialize<std::vector<CachedPlayerData>>(xml).value_or(playerDataList);
    } catch (...) {
        const Error failure = Error::Current();
        // The second try throws to the first, whose handler sets the file aside; this also ends
        // the recursion after one step.
        if (!shouldTryAgainIfFails) throw;
        try {
            LoadFromDisk(!encrypt, false);
            Logger::Warning("The queue of unreported results was read the other way: " + failure.Message());
        } catch (...) {
            // Kept for whoever can read it; the next save starts a new file beside it.
            const bool setAside = Files::SetAside(cachedFilePath);
            Logger::Error(fmt::format("The queue of unreported results cannot be read{}: {}",
                                      setAside ? ", and has been set aside" : "", failure.Message()));
        }
    }
}

// The pointer leads into the vector and holds only until an entry is added, as PlayerData may do,
// so it is looked up anew rather than kept.
CachedPlayerData* PlaythroughCache::Entry(const std::string& employeeId, const std::string& moduleName) {
    const auto found = std::ranges::find_if(
        playerDataList, [&](const CachedPlayerData& entry) { return entry.Belongs(employeeId, moduleName); });
    return found == playerDataList.end() ? nullptr : &*found;
}

// Only looks: unlike PlayerData it neither reads the file nor adds an entry.
bool PlaythroughCache::HasPlayer() const {
    if (!User::IsLoggedIn()) return false;
    const std::string employeeId = CurrentEmployeeId(), moduleName = App::Info::ModuleName();
    return std::ranges::any_of(playerDataList,
                               [&](const CachedPlayerData& entry) { return entry.Belongs(employeeId, moduleName); });
}

// Adds an empty queue for a user and module that have none. Throws when nobody is signed in, so
// callers that may run signed out check first.
CachedPlayerData& PlaythroughCache::PlayerData() {
    Init();
    const std::string employeeId = CurrentEmployeeId(), moduleName = App::Info::ModuleName();
    if (CachedPlayerData* entry = Entry(employeeId, moduleName)) return *entry;
    return playerDataList.emplace_back(CachedPlayerData{.Player = CachedPlayer{employeeId}, .ModuleName = moduleName});
}

Promise PlaythroughCache::ArchivePlaythrough(const PlaythroughRecord& record, PlaythroughKeeping keeping) {
    Logger::Info("Caching Playthrough\n" + record.ToString());
    PlaythroughRecord& queued = PlayerData().UnresolvedPlaythroughRecords.emplace_back(record);
    // Sets the mark but never clears one that the record came with.
    queued.CountedOnDevice |= keeping.Counted;
    // The user and module are noted with the record, so that it can still be found in the right
    // queue after somebody else has signed in.
    if (keeping.Held) held.push_back({record, CurrentEmployeeId(), App::Info::ModuleName()});
    if (keeping.Counted) counted.push_back({record, ScenarioData::Data()});
    return SaveToDisk();
}

std::vector<PlaythroughCache::Held>::iterator PlaythroughCache::FindHeld(const PlaythroughRecord& record) {
    return std::ranges::find_if(held, [&](const Held& one) { return one.Record.Equal(record); });
}

// A held record is looked for in the queue that it was held for, any other in that of the current
// user. With neither, only the note that it was counted goes.
void PlaythroughCache::ConfirmPlaythrough(const PlaythroughRecord& record) {
    TakeCounted(record);
    const auto found = FindHeld(record);
    CachedPlayerData* entry = found != held.end()  ? Entry(found->EmployeeId, found->ModuleName)
                              : User::IsLoggedIn() ? &PlayerData()
                                                   : nullptr;
    // The entry has been looked up by now; erasing first would leave the iterator invalid.
    if (found != held.end()) held.erase(found);
    if (entry && entry->DeleteIdenticalPlaythrough(record)) SaveToDisk();
}

// The record stays queued, and the next upload may send it.
void PlaythroughCache::ReleasePlaythrough(const PlaythroughRecord& record) {
    if (const auto found = FindHeld(record); found != held.end()) held.erase(found);
}

bool PlaythroughCache::IsHeld(const PlaythroughRecord& record) const {
    return std::ranges::any_of(held, [&](const Held& one) { return one.Record.Equal(record); });
}

// Answers true once for each note, since the note is erased as it is taken. A note counts only for
// the catalogue that is loaded now.
bool PlaythroughCache::TakeCounted(const PlaythroughRecord& record) {
    // A catalogue made anew holds only what the backend had, and the records of other catalogues are counted again.
    std::erase_if(counted, [](const Counted& one) { return one.Catalogue.expired(); });
    const std::shared_ptr<const ScenarioData> catalogue = ScenarioData::Data();
    const auto found = std::ranges::find_if(
        counted, [&](const Counted& one) { return one.Record.Equal(record) && one.Catalogue.lock() == catalogue; });
    if (found == counted.end()) return false;
    counted.erase(found);
    return true;
}

// The new id goes to the queued, the counted and the held copy alike, so that later searches with
// the renumbered record agree.
void PlaythroughCache::RenumberPlaythrough(const PlaythroughRecord& record, int id) {
    const auto found = FindHeld(record);
    if (found == held.end()) return Renumber(User::IsLoggedIn() ? &PlayerData() : nullptr, record, id);
    Renumber(Entry(found->EmployeeId, found->ModuleName), record, id);
    found->Record.Id = id;
}

PlaythroughRecord* PlaythroughCache::Queued(const PlaythroughRecord& record) {
    const auto found = FindHeld(record);
    CachedPlayerData* entry = found != held.end()  ? Entry(found->EmployeeId, found->ModuleName)
                              : User::IsLoggedIn() ? &PlayerData()
                                                   : nullptr;
    return entry ? entry->GetIdenticalPlaythrough(record) : nullptr;
}

// The promise is for the save that holds the mark, so waiting for it puts the mark on disk before
// the stop is sent. A record that is marked already, or not queued, waits for the latest save
// instead.
Promise PlaythroughCache::MarkStopSent(const PlaythroughRecord& record) {
    PlaythroughRecord* queued = Queued(record);
    if (!queued || queued->StopSent) return Saved();
    queued->StopSent = true;
    return SaveToDisk();
}

// Progress from the device includes what was counted on the device, whether or not it was sent.
void PlaythroughCache::ProgressRestoredFromDevice() {
    CountQueued(&PlaythroughRecord::CountedOnDevice);
}

// Progress from the backend may include a result whose stop was sent but whose answer never came.
// Such a record stays queued, and without this its next upload would add it a second time.
void PlaythroughCache::ProgressReceivedFromBackend() {
    CountQueued(&PlaythroughRecord::StopSent);
}

void PlaythroughCache::CountQueued(bool PlaythroughRecord::* where) {
    if (!User::IsLoggedIn()) return;
    const std::shared_ptr<const ScenarioData> catalogue = ScenarioData::Data();
    for (const PlaythroughRecord& record : PlayerData().UnresolvedPlaythroughRecords) {
        // One note for each record is enough: TakeCounted erases a single one, and a second would
        // outlive it.
        const bool known = std::ranges::any_of(
            counted, [&](const Counted& one) { return one.Record.Equal(record) && one.Catalogue.lock() == catalogue; });
        if (record.*where && !known) counted.push_back({record, catalogue});
    }
}

// The counted note is changed even when the record is no longer queued or there is no entry.
void PlaythroughCache::Renumber(CachedPlayerData* entry, const PlaythroughRecord& record, int id) {
    const auto counts = std::ranges::find_if(counted, [&](const Counted& one) { return one.Record.Equal(record); });
    if (counts != counted.end()) counts->Record.Id = id;
    PlaythroughRecord* queued = entry ? entry->GetIdenticalPlaythrough(record) : nullptr;
    if (!queued) return;
    queued->Id = id;
    SaveToDisk();
}

Promise PlaythroughCache::UploadUnresolvedGames() {
    // One run at a time; a call during a run gets the promise of that run, and records queued
    // meanwhile wait for the next.
    if (upload) return *upload;
    // A copy, because settling a record erases it from the queue while others are still to be
    // sent.
    std::vector<PlaythroughRecord> snapshot;
    std::ranges::copy_if(PlayerData().UnresolvedPlaythroughRecords, std::back_inserter(snapshot),
                         [this](const PlaythroughRecord& record) { return !IsHeld(record); });
    // A run without records would never be settled, and its promise would never resolve.
    if (snapshot.empty()) return Promise::Resolved();

    Logger::Warning(fmt::format("Uploading {} playthroughs to the server", snapshot.size()));
    const auto run = std::make_shared<Upload>(Upload{.EmployeeId = CurrentEmployeeId(),
                                                     .ModuleName = App::Info::ModuleName(),
                                                     .AccessToken = User::AccessToken(),
                                                     .Count = snapshot.size()});
    // Set before the first record is sent, since Send can settle at once. If the only record has
    // an unknown scenario, the run is over inside the loop, and setting it afterwards would leave
    // a finished run that blocks all later ones.
    upload = run->Done;
    for (PlaythroughRecord& record : snapshot) Send(run, std::move(record));
    return run->Done;
}

// A record that has been started on the backend only needs its stop; any other is created first
// and then stopped with the id that comes back.
void PlaythroughCache::Send(std::shared_ptr<Upload> run, PlaythroughRecord record) {
    if (record.ScenarioToken.empty()) {
        Logger::Warning("A result without a scenario cannot be reported, and is dropped:\n" + record.ToString());
        // Passed as confirmed so that it leaves the queue.
        return Settle(run, record, true);
    }
    // Stays in the queue, to be tried again when a catalogue knows the scenario.
    if (!FindScenario(record.ScenarioToken)) return Settle(run, record, false);
    if (record.HasStartedPlaythrough()) return SendStopPlaythrough(run, record).Done();

    const auto created = [this, run, record](const PlaythroughData& playthrough) mutable {
        // Kept at once, so that a stop that fails is all that is left to send, in this run or a later one.
        Renumber(Entry(run->EmployeeId, run->ModuleName), record, playthrough.Id);
        record.Id = playthrough.Id;
        return SendStopPlaythrough(run, record);
    };
    const auto failed = [this, run, record](const Error&) { Settle(run, record, false); };
    API::RequestAs(run->AccessToken, CreatePlaythroughRequest(record.ScenarioToken), RequestTimeoutSeconds)
        .Then(this, created)
        .Catch(this, failed)
        .Done();
}

// Marks the record, waits for the save, sends the stop and settles the record either way. A
// failure is handled here and not passed on to the caller.
Promise PlaythroughCache::SendStopPlaythrough(const std::shared_ptr<Upload>& run, const PlaythroughRecord& record) {
    CachedPlayerData* entry = Entry(run->EmployeeId, run->ModuleName);
    // Marked before the request goes out: if the app ends before the answer,
    // ProgressReceivedFromBackend can still tell that the backend may have the result.
    if (PlaythroughRecord* queued = entry ? entry->GetIdenticalPlaythrough(record) : nullptr;
        queued && !queued->StopSent) {
        queued->StopSent = true;
        SaveToDisk();
    }
    PlaythroughRecord sent = record;
    const ModifyPlaythroughRequest request({sent.Id, PlaythroughData::LifetimeState::Stopped, sent.GetScores(true)});
    const auto send = [run, request] {
        return API::RequestAs(run->AccessToken, request, RequestTimeoutSeconds).WithoutValue();
    };
    const auto stopped = [this, run, record] { Settle(run, record, true); };
    const auto failed = [this, run, record](const Error& error) {
        Logger::Warning("Failed to stop cached playthrough:\n" + error.Message());
        Settle(run, record, false);
    };
    // The id that it stops, and that it was sent, are on disk first.
    return Saved().Then(this, send).Then(this, stopped).Catch(this, failed);
}

void PlaythroughCache::Settle(const std::shared_ptr<Upload>& run, const PlaythroughRecord& record, bool confirmed) {
    if (confirmed) {
        // The queue of the user who started the run, who need not be the one signed in now.
        CachedPlayerData* entry = Entry(run->EmployeeId, run->ModuleName);
        // False when the record was confirmed elsewhere in the meantime; then there is nothing
        // left to count.
        if (entry && entry->DeleteIdenticalPlaythrough(record)) {
            // Counted once the backend has it, so that a record that is sent again is not counted again, nor one
            // that the game that played it has counted already.
            const auto scenario = TakeCounted(record) ? nullptr : FindScenario(record.ScenarioToken);
            if (scenario) {
                // The second number is the wrong answers: 7 correct out of 10 questions are passed
                // as 7 and 3.
                scenario->UpdatePlayerData(record.CorrectQuestions, record.NumQuestions - record.CorrectQuestions,
                                           record.Score, record.PercentCorrect);
            }
            SaveToDisk();
        }
    }
    // With three records, the first two calls stop here at 1 and 2, and the third goes on to end
    // the run.
    if (++run->Processed < run->Count) return;
    // Cleared before the promise resolves, so that whoever waited can start a new run at once.
    upload.reset();
    SaveToDisk();
    run->Done.Resolve();
}

// The promise resolves when the attempt is over, also after a failure, so it says that the write
// has ended and not that it worked.
Promise PlaythroughCache::SaveToDisk() {
    // Reads the file first if nobody has yet; otherwise the list in memory would replace a queue
    // that was never loaded.
    Init();
    const Promise saved;
    saving = saved;
    try {
        const std::string xml = XmlConverter::Serialize(playerDataList);
        // The writer logs a failure; what is sent goes all the same, and the next save tries again.
        WriteInBackground(cachedFilePath, encrypt ? Crypto::Encrypt(xml) : xml,
                          Detached([saved](const Error&) { saved.Resolve(); }),
                          "Unresolved Playthroughs saved to " + cachedFilePath.string());
    } catch (...) {
        Logger::Exception(Error::Current());
        saved.Resolve();
    }
    return saved;
}

// Stands for the latest save that was started, and is resolved when there has been none.
Promise PlaythroughCache::Saved() const {
    return saving.value_or(Promise::Resolved());
}

}  // namespace Praxim
