#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/PlaythroughRecord.h"
#include "engine/core/Promise.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class ScenarioData;

/// What the one who queues a result does with it besides.
struct PlaythroughKeeping {
    /// It is being reported by the caller: uploads leave it alone in this run until it is confirmed or released.
    bool Held = false;
    /// It is already in its scenario's progress on the device, which its upload then leaves as it is.
    bool Counted = false;
};

/// The results that could not be reported yet, of every player and module on the device, kept in one file and sent
/// once there is a connection. A result is never lost: it leaves the queue only when the backend has confirmed it,
/// and then counts in its scenario's progress on the device. One whose scenario the catalogue lacks waits.
///
/// The file is written in the background, so that the tap that ends a play does not wait for the disk; whatever is
/// sent of a record waits until the record is on disk as it is sent, so that a crash at any moment leaves it to be
/// sent again rather than lost or counted twice.
class PlaythroughCache final : public Highlander<PlaythroughCache> {
public:
    static void Describe(TypeBuilder<PlaythroughCache>& type);

    /// Reads the file, once.
    void Init();

    /// The entry of the signed-in user in the current module, made on first need. Throws `InvalidOperationException`
    /// when nobody is signed in.
    CachedPlayerData& PlayerData();
    /// Whether the signed-in user has an entry in the current module.
    bool HasPlayer() const;

    /// Queues a result and saves the file: resolves once it is on disk, or the failure has been logged. Never
    /// rejected.
    Promise ArchivePlaythrough(const PlaythroughRecord& record, PlaythroughKeeping keeping = {});
    /// The backend has a held result: it leaves the queue of whoever archived it, whoever is signed in now, if
    /// anyone.
    void ConfirmPlaythrough(const PlaythroughRecord& record);
    /// The caller could not report a held result: the next upload takes it.
    void ReleasePlaythrough(const PlaythroughRecord& record);
    /// The backend has opened a playthrough for a queued result, which keeps its id, in whichever queue it is, so
    /// that a later upload stops that playthrough instead of opening another.
    void RenumberPlaythrough(const PlaythroughRecord& record, int id);
    /// The stop of a queued result is about to be sent, and the backend may count it from then on, answer or not.
    /// Resolves once the file says so, which is when the stop may go. Never rejected.
    Promise MarkStopSent(const PlaythroughRecord& record);

    /// The scenarios' progress has been restored from the device, or received from the backend: the signed-in
    /// user's queued results that it holds are not counted again when they are confirmed.
    void ProgressRestoredFromDevice();
    void ProgressReceivedFromBackend();

    /// Reports the signed-in user's queue, and resolves when every record has been tried. Never rejected. While one
    /// runs, it gives that one.
    Promise UploadUnresolvedGames();

    /// Writes every entry to the file, in the background. Resolves once it is on disk, or the failure has been logged.
    /// Never rejected.
    Promise SaveToDisk();
    /// Resolves once the last save has.
    Promise Saved() const;

    /// Whether the file is written encrypted.
    bool encrypt = true;

private:
    struct Upload;
    /// A held record, with the user and module of the queue that it is in.
    struct Held {
        PlaythroughRecord Record;
        std::string EmployeeId, ModuleName;
    };

    /// A record that the progress of a catalogue already holds.
    struct Counted {
        PlaythroughRecord Record;
        std::weak_ptr<const ScenarioData> Catalogue;
    };

    void LoadFromDisk(bool encrypted, bool shouldTryAgainIfFails);
    CachedPlayerData* Entry(const std::string& employeeId, const std::string& moduleName);
    void Send(std::shared_ptr<Upload> run, PlaythroughRecord record);
    Promise SendStopPlaythrough(const std::shared_ptr<Upload>& run, const PlaythroughRecord& record);
    void Settle(const std::shared_ptr<Upload>& run, const PlaythroughRecord& record, bool confirmed);
    bool IsHeld(const PlaythroughRecord& record) const;
    /// Whether the progress on the device holds the record already; it is forgotten as it is asked for.
    bool TakeCounted(const PlaythroughRecord& record);
    void Renumber(CachedPlayerData* entry, const PlaythroughRecord& record, int id);
    /// The queued copy of a record, in whichever queue it is.
    PlaythroughRecord* Queued(const PlaythroughRecord& record);
    void CountQueued(bool PlaythroughRecord::* where);
    std::vector<Held>::iterator FindHeld(const PlaythroughRecord& record);

    std::vector<CachedPlayerData> playerDataList;
    bool initialized = false;
    std::filesystem::path cachedFilePath;
    std::vector<Held> held;
    std::vector<Counted> counted;
    std::optional<Promise> upload;
    std::optional<Promise> saving;
};

}  // namespace Praxim
