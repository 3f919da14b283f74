/*
 * Keeps a folder's content list in memory and brings its file up to date in the background. Each
 * recorded or removed entry raises the revision, and a worker writes a copy of the list under that
 * number. ListFile, which cache and worker share, remembers the highest revision dealt with, so
 * that Flush and a slow worker can write in either order.
 */
#include "framework/services/content/ContentCache.h"

#include <mutex>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/platform/Files.h"
#include "engine/scene/Background.h"
#include "engine/scene/Resources.h"
#include "framework/services/content/ContentPaths.h"

namespace Praxim {

/// Shared with the worker, whose write must never replace a later one.
struct ContentCache::ListFile {
    explicit ListFile(std::filesystem::path path) : path(std::move(path)) {}

    void Write(const Versions& versions, int64_t revision) {
        const std::scoped_lock lock(mutex);
        // If Flush has written revision 5, a worker that arrives late with revision 3 stops here.
        // A write that throws leaves the number as it was, so the same revision can be tried
        // again.
        if (revision <= written) return;
        Files::Write(path, versions.Serialize());
        written = revision;
    }

    /// Calls off the writes up to that revision.
    void Skip(int64_t revision) {
        const std::scoped_lock lock(mutex);
        written = revision;
    }

    const std::filesystem::path path;
    std::mutex mutex;
    int64_t written = 0;
};

ContentCache::ContentCache(std::filesystem::path folder, std::string_view includedList)
    : folder(std::move(folder)), listFile(std::make_shared<ListFile>(this->folder / ContentPaths::VersionListName)) {
    std::optional<std::string> text = Files::TryRead(listFile->path);
    // The packaged list stands in only for a file that cannot be read, not for a damaged one.
    if (!text) text = Resources::TryReadText(includedList);
    try {
        list = Versions::Parse(text.value_or(""));
    } catch (const FormatException& failure) {
        Logger::Warning(fmt::format("The list of cached content is damaged, and starts empty: {}", failure.what()));
    }
}

ContentCache::~ContentCache() {
    Flush();
}

const OrvaneVersion* ContentCache::Find(std::string_view name, std::string_view language) const {
    const OrvaneVersion* match = list.Match(name, language);
    return match ? match : list.Match(name, std::nullopt);
}

void ContentCache::Record(OrvaneVersion entry) {
    list.Replace(std::move(entry));
    Changed();
}

void ContentCache::Remove(OrvaneVersion entry) {
    std::error_code ignored;
    std::filesystem::remove(FileOf(entry), ignored);
    list.Remove(entry.Name);
    Changed();
}

void ContentCache::Clear() {
    list = {};
    // The revision stays the same, so the Flush in the destructor writes nothing: at revision 7, 7
    // is not above 7. The next Record makes it 8 and is saved as usual. Skip also waits for a
    // write in progress, which Delete needs before it removes the folder.
    listFile->Skip(revision);
}

void ContentCache::Delete() {
    Clear();
    std::error_code failure;
    std::filesystem::remove_all(folder, failure);
    if (failure) Logger::Error("The cached content could not be deleted: " + failure.message());
}

void ContentCache::Flush() {
    Guarded([this] { listFile->Write(list, revision); });
}

void ContentCache::Changed() {
    ++revision;
    if (!saving) SaveInBackground();
}

void ContentCache::SaveInBackground() {
    saving = true;
    // The worker gets its own copy of the list and a share of the file, and so never touches the
    // cache itself.
    RunInBackground([file = listFile, copy = list, at = revision] { file->Write(copy, at); },
                    {this, [this, at = revision](const Error& error) {
                         saving = false;
                         if (error) Logger::Exception(error);
                         // Changes made during the write only raised the revision; this one save
                         // covers them all.
                         if (revision != at) SaveInBackground();
                     }});
}

}  // namespace Praxim
