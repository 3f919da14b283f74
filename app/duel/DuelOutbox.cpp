/*
 * Keeps finished steps of a duel on disk until the backend has them. Send and Resolve store an
 * entry through Keep, wait for Saved, deliver it and then Forget it; after a failure the entry
 * stays, and SendPending tries it again. The ids in inFlight mark entries being sent, so that
 * SendPending does not send them a second time.
 */
#include "app/duel/DuelOutbox.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "app/duel/ChallengeRequests.h"
#include "engine/core/Logger.h"
#include "engine/platform/Files.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Background.h"
#include "engine/scene/Engine.h"
#include "framework/backend/model/UserInfo.h"
#include "framework/backend/user/User.h"
#include "framework/foundation/serialization/JsonConverter.h"
#include "framework/services/config/App.h"
#include "framework/services/storage/Crypto.h"

namespace Praxim {
namespace {

constexpr auto FileName = "DuelOutbox.json";

// Wraps the entries in an object, so the plain JSON begins with a brace, which Load uses to tell
// it from encrypted text.
struct Stored {
    static void Describe(TypeBuilder<Stored>& type) { type.Field("Entries", &Stored::Entries); }
    std::vector<DuelOutbox::Entry> Entries;
};

std::filesystem::path FilePath() {
    return Engine::Current().Options().dataFolder / FileName;
}

// Empty when there is no user info; entries kept then match only while there is still none.
std::string EmployeeId() {
    const auto info = User::Info();
    return info ? info->Username : std::string();
}

}  // namespace

void DuelOutbox::Describe(TypeBuilder<DuelOutbox>& type) {
    type.Base<ObservableBehaviour>().Field("encrypt", &DuelOutbox::encrypt);
}

void DuelOutbox::Entry::Describe(TypeBuilder<Entry>& type) {
    type.Field("Id", &Entry::Id)
        .Field("Kind", &Entry::Kind)
        .Field("EmployeeId", &Entry::EmployeeId)
        .Field("ModuleName", &Entry::ModuleName)
        .Field("Record", &Entry::Record);
}

void DuelOutbox::Load() {
    if (loaded) return;
    // Set before reading, so the file is read once even if that fails. Later calls work with the
    // entries in memory.
    loaded = true;
    const auto text = Files::TryRead(FilePath());
    if (!text) return;
    try {
        // Plain text is accepted even with encrypt on, so a file written while it was off can
        // still be read.
        const auto json = encrypt && !text->starts_with('{') ? Crypto::Decrypt(*text) : *text;
        if (auto stored = JsonConverter::Deserialize<Stored>(json)) entries = std::move(stored->Entries);
        // Kept before duels had keys.
        bool keyed = false;
        for (auto& entry : entries) {
            if (entry.Kind != Kind::Create || !entry.Record.Key.empty()) continue;
            entry.Record.Key = NewKey();
            keyed = true;
        }
        // Saved at once, so the new keys are the same after a restart; Keep recognises a creation
        // by its key.
        if (keyed) Save();
    } catch (const std::exception& failure) {
        // Never overwritten: what it holds may still be read by hand.
        Logger::Error(std::string("The kept duels cannot be read, and are set aside: ") + failure.what());
        Files::SetAside(FilePath());
    }
}

void DuelOutbox::Save() {
    // Serialized here, before the background write starts, so later changes to the entries do not
    // touch what is being written.
    const auto json = JsonConverter::Serialize(Stored{entries});
    const Promise saved;
    saving = saved;
    // The writer logs a failure; the duel is sent all the same, and stays in memory until the backend has it.
    WriteInBackground(FilePath(), encrypt ? Crypto::Encrypt(json) : json,
                      Detached([saved](const Error&) { saved.Resolve(); }));
}

// Stands for the latest save; before the first one there is nothing to wait for.
Promise DuelOutbox::Saved() const {
    return saving.value_or(Promise::Resolved());
}

std::string DuelOutbox::NewKey() {
    std::random_device random;
    // Four 32-bit draws, each padded to eight hex digits, always give 32 characters: a draw of 255
    // becomes 000000ff.
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

int DuelOutbox::Keep(DuelRecord& record, Kind kind) {
    Load();
    const auto employee = EmployeeId();
    const auto module = App::Info::ModuleName();
    // The key is written into the caller's record, so sending that record again finds the same
    // entry.
    if (kind == Kind::Create && record.Key.empty()) record.Key = NewKey();
    // The same duel sent again is one entry: a creation by its key, a resolve by the backend's id.
    const auto same = std::ranges::find_if(entries, [&](const Entry& entry) {
        const bool sameDuel = kind == Kind::Create ? entry.Record.Key == record.Key : entry.Record.Id == record.Id;
        return entry.Kind == kind && entry.EmployeeId == employee && entry.ModuleName == module && sameDuel;
    });
    if (same != entries.end()) return same->Id;
    // One above the highest id kept: 1 and 3 give 4, and an empty list gives 1.
    int id = 1;
    for (const auto& entry : entries) id = std::max(id, entry.Id + 1);
    entries.push_back({id, kind, employee, module, record});
    // Only the kept copy lets go of its pairing; the caller's record keeps its own.
    entries.back().Record.Pairing.reset();
    Save();
    Logger::Info("Kept a duel on " + record.ScenarioToken + " until the backend has it");
    return id;
}

void DuelOutbox::Forget(int id) {
    // Ids can be given out again once their entry is gone, so the mark must go too, or a new entry
    // with that id would be left out of Pending.
    inFlight.erase(id);
    if (std::erase_if(entries, [id](const Entry& entry) { return entry.Id == id; }) > 0) Save();
}

// A creation is answered with an id alone, so it yields empty changes. Send needs that id and
// therefore makes the creation request itself.
PromiseOf<DuelSummaryPatchRecordChanges> DuelOutbox::Deliver(const Entry& entry) {
    if (entry.Kind == Kind::Resolve) return PatchRecordRequest::Run(entry.Record, DebugLevel::Info);
    return CreateRecordRequest::RunForId(entry.Record, DebugLevel::Info).Then([](int) {
        return DuelSummaryPatchRecordChanges{};
    });
}

PromiseOf<int> DuelOutbox::Send(DuelRecord& record, Kind kind) {
    const int id = Keep(record, kind);
    inFlight.insert(id);
    // A copy, because entries can change while the save and the request are under way. The search
    // succeeds, as Keep has just returned this id.
    const Entry entry = *std::ranges::find(entries, id, &Entry::Id);
    const auto send = [entry, kind] {
        return kind == Kind::Create
                   ? CreateRecordRequest::RunForId(entry.Record, DebugLevel::Info)
                   : Deliver(entry).Then(
                         Detached([duel = entry.Record.Id](const DuelSummaryPatchRecordChanges&) { return duel; }));
    };
    // Sent once it is on disk, so that a crash at any moment leaves it to be sent again.
    return Saved()
        .Then(this, send)
        .Then(this,
              [this, id](int duel) {
                  Forget(id);
                  return duel;
              })
        .Catch(this, [this, id](const Error& error) -> int {
            // Only the mark is removed: the entry stays for SendPending, and the caller still gets
            // the error.
            inFlight.erase(id);
            error.Rethrow();
        });
}

// Takes the same path as Send, but gives the caller the summary changes instead of the duel's id.
PromiseOf<DuelSummaryPatchRecordChanges> DuelOutbox::Resolve(DuelRecord& record) {
    const int id = Keep(record, Kind::Resolve);
    inFlight.insert(id);
    const Entry entry = *std::ranges::find(entries, id, &Entry::Id);
    return Saved()
        .Then(this, [entry] { return Deliver(entry); })
        .Then(this,
              [this, id](const DuelSummaryPatchRecordChanges& changes) {
                  Forget(id);
                  return changes;
              })
        .Catch(this, [this, id](const Error& error) -> DuelSummaryPatchRecordChanges {
            inFlight.erase(id);
            error.Rethrow();
        });
}

// Entries of another employee or module stay on disk until that employee and module are current
// again.
std::vector<DuelOutbox::Entry> DuelOutbox::Pending() const {
    const auto employee = EmployeeId();
    const auto module = App::Info::ModuleName();
    std::vector<Entry> pending;
    std::ranges::copy_if(entries, std::back_inserter(pending), [&](const Entry& entry) {
        return entry.EmployeeId == employee && entry.ModuleName == module && !inFlight.contains(entry.Id);
    });
    return pending;
}

Promise DuelOutbox::SendPending() {
    Load();
    Promise chain = Saved();
    for (const auto& entry : Pending()) {
        // Marked before the first one is sent, so a second call meanwhile does not queue the same
        // entries.
        inFlight.insert(entry.Id);
        chain = chain.Then(this, [this, entry] {
            Logger::Info("Sending a kept duel on " + entry.Record.ScenarioToken);
            // One entry is sent after another, and the Catch keeps a failure from ending the
            // chain: if the second of three fails, the third is still sent and only the second
            // stays kept.
            return Deliver(entry)
                .Then(this, [this, id = entry.Id] { Forget(id); })
                .Catch(this, [this, id = entry.Id](const Error& error) {
                    inFlight.erase(id);
                    Logger::Exception(error);
                });
        });
    }
    return chain;
}

}  // namespace Praxim
