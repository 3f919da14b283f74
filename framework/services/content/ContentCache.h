#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "framework/services/content/Versions.h"

namespace Praxim {

/// One module's folder on the device, and the list of what is in it.
///
/// The list is written by a worker, and changes made meanwhile go into one further write, so that downloading hundreds
/// of files holds up no frame. It is always written after the files that it lists: a crash only costs a download.
class ContentCache : public Trackable {
public:
    /// Reads the folder's list, or else the packaged list of that resource name. A damaged one counts as empty.
    ContentCache(std::filesystem::path folder, std::string_view includedList);
    ContentCache(const ContentCache&) = delete;
    ContentCache& operator=(const ContentCache&) = delete;
    ~ContentCache();

    const std::filesystem::path& Folder() const { return folder; }
    const Versions& List() const { return list; }

    /// The entry for the language, or else one for another language; null when there is none.
    const OrvaneVersion* Find(std::string_view name, std::string_view language) const;
    std::filesystem::path FileOf(const OrvaneVersion& entry) const { return folder / entry.Path; }

    /// Notes that the entry's file has been written.
    void Record(OrvaneVersion entry);
    /// Drops the entry and its file.
    void Remove(OrvaneVersion entry);
    /// Forgets every entry, in memory only.
    void Clear();
    /// Deletes the folder with all that is in it.
    void Delete();

    /// Writes the list now, if the file is behind.
    void Flush();

private:
    struct ListFile;

    void Changed();
    void SaveInBackground();

    std::filesystem::path folder;
    Versions list;
    std::shared_ptr<ListFile> listFile;
    int64_t revision = 0;
    bool saving = false;
};

}  // namespace Praxim
