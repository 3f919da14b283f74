#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/duel/DuelRecords.h"
#include "engine/core/Promise.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

/// The finished duels that the backend has not confirmed, of every learner and module on the device, in one encrypted
/// file. A duel leaves only when the backend has it; what could not be sent goes at its learner's next sign-in. The
/// backend takes a creation sent again with the key the outbox gave its duel as once, so a send whose answer was lost
/// can be repeated, while a second duel played exactly like the first is a duel of its own. The file is written in the
/// background, and a duel is sent only once it is on disk.
class DuelOutbox final : public Highlander<DuelOutbox> {
public:
    static void Describe(TypeBuilder<DuelOutbox>& type);

    enum class Kind { Create, Resolve };

    struct Entry {
        static void Describe(TypeBuilder<Entry>& type);

        int Id = 0;
        DuelOutbox::Kind Kind = DuelOutbox::Kind::Create;
        std::string EmployeeId;
        std::string ModuleName;
        DuelRecord Record;
    };

    /// Keeps the signed-in learner's duel, then creates it on the backend, with the id that the backend gave it. A
    /// duel to create gets its key here, unless it has one.
    PromiseOf<int> Send(DuelRecord& record, Kind kind);
    /// Keeps it, then resolves it, with the changes that that brought.
    PromiseOf<DuelSummaryPatchRecordChanges> Resolve(DuelRecord& record);
    /// Sends the signed-in learner's kept duels, one after another. Never rejected.
    Promise SendPending();

    /// The signed-in learner's, in the current module.
    std::vector<Entry> Pending() const;

    bool encrypt = true;

private:
    bool IsTransient() const override { return false; }
    void Load();
    void Save();
    /// Resolves once the last save is on disk, or has failed and been logged.
    Promise Saved() const;
    int Keep(DuelRecord& record, Kind kind);
    static std::string NewKey();
    void Forget(int id);
    static PromiseOf<DuelSummaryPatchRecordChanges> Deliver(const Entry& entry);

    std::vector<Entry> entries;
    std::set<int> inFlight;
    std::optional<Promise> saving;
    bool loaded = false;
};

}  // namespace Praxim
