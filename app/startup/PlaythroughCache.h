#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/startup/PlaythroughRecord.h"
#include "engine/core/Promise.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

/// The results that could not be reported yet, of every player and module on the device, kept in one file and sent
/// once there is a connection. A result is never lost: it leaves the queue only when the backend has confirmed it,
/// and then counts in its scenario's progress on the device. One whose scenario the catalogue lacks waits.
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

    /// Queues a result and saves the file at once. A `held` one is being reported by the caller: uploads leave it
    /// alone in this run until it is confirmed or released.
    void ArchivePlaythrough(const PlaythroughRecord& record, bool held = false);
    /// The backend has a held result: it leaves the queue of whoever archived it, whoever is signed in now.
    void ConfirmPlaythrough(const PlaythroughRecord& record);
    /// The caller could not report a held result: the next upload takes it.
    void ReleasePlaythrough(const PlaythroughRecord& record);

    /// Reports the signed-in user's queue, and resolves when every record has been tried. Never rejected. While one
    /// runs, it gives that one.
    Promise UploadUnresolvedGames();
    bool IsUploading() const { return upload.has_value(); }

    /// Writes every entry to the file.
    void SaveToDisk();

    /// Whether the file is written encrypted.
    bool encrypt = true;

private:
    struct Upload;
    /// A held record, with the user and module of the queue that it is in.
    struct Held {
        PlaythroughRecord Record;
        std::string EmployeeId, ModuleName;
    };

    void LoadFromDisk(bool encrypted, bool shouldTryAgainIfFails);
    CachedPlayerData* Entry(const std::string& employeeId, const std::string& moduleName);
    void Send(std::shared_ptr<Upload> run, PlaythroughRecord record);
    Promise SendStopPlaythrough(const std::shared_ptr<Upload>& run, const PlaythroughRecord& record);
    void Settle(const std::shared_ptr<Upload>& run, const PlaythroughRecord& record, bool confirmed);
    bool IsHeld(const PlaythroughRecord& record) const;
    std::vector<Held>::iterator FindHeld(const PlaythroughRecord& record);

    std::vector<CachedPlayerData> playerDataList;
    bool initialized = false;
    std::filesystem::path cachedFilePath;
    std::vector<Held> held;
    std::optional<Promise> upload;
};

}  // namespace Praxim
