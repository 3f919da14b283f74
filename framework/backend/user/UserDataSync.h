#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Exceptions.h"
#include "framework/backend/model/SerializableTagSet.h"

namespace Praxim {

class WebRequest;

/// Keeps one user's data in step with the backend, and on the device for as long as the backend lacks some of it.
///
/// An upload replaces everything, so none is made before a load has succeeded. Until then changes are remembered by
/// name, to be laid over what the load brings. Made with `std::make_shared`.
class UserDataSync : public std::enable_shared_from_this<UserDataSync> {
public:
    /// Starts from the copy on the device, if there is one. Without a token the backend is never asked.
    UserDataSync(int userId, std::string accessToken);

    /// Whether a load has ended, however it went.
    bool IsLoaded() const { return loaded; }

    std::optional<std::string> Find(std::string_view name) const;
    void Set(std::string_view name, std::string value);

    /// Once a frame: saves when that is due.
    void Update();
    void LoadPrefs();
    void SavePrefs();
    /// Erases the data, here and on the backend.
    void Reset();
    /// Writes to the device what is neither there nor on the backend.
    void DoLocalBackup();

private:
    struct LocalSet : SerializableTagSet {
        static void Describe(TypeBuilder<LocalSet>& type);

        /// The names that were set while the backend's data was not known.
        std::optional<std::vector<std::string>> Unmerged;
    };

    void Download();
    void OnNewDataFromServer(const std::optional<SerializableTagSet>& answer);
    void OnLoadFailed(const Error& error, const WebRequest* request);
    void Upload();
    /// The backend is known to have the changes up to that one.
    void MarkUploaded(int sentRevision);
    void OnUploadFailed(const Error& error);

    bool IsDirty() const { return revision != uploadedRevision; }
    void DeleteLocalBackup();

    const std::string backupKey;
    const std::string accessToken;
    std::optional<LocalSet> tags;

    /// Counts the changes; the other two say how many of them are safe, and where.
    int revision = 0, uploadedRevision = 0, backedUpRevision = 0;
    double saveTime = 0;
    bool loaded = false;
    /// Whether `tags` includes what the backend has.
    bool merged = false;
    bool loading = false, saving = false;
    /// Whether the last load found that the backend's data cannot be read.
    bool damaged = false;
};

}  // namespace Praxim
