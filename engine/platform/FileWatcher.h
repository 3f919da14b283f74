#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Praxim {

/// Watches one file of a folder from a thread of its own, and tells of each change on that thread: the callback must
/// only hand the news on, as to the main thread's queue. It looks every tenth of a second, which is quick enough for a
/// person saving a file and costs next to nothing.
class FileWatcher {
public:
    enum class Change { Changed, All };
    using Callback = std::function<void(Change change, const std::filesystem::path& file)>;

    FileWatcher(std::filesystem::path folder, std::string fileName, Callback callback);
    /// Stops the thread; no callback runs after it returns.
    ~FileWatcher();
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    const std::filesystem::path& Folder() const { return folder; }
    const std::string& FileName() const { return fileName; }
    /// Watches another file from now on, and tells at once of a change of every kind on it.
    void Retarget(std::filesystem::path newFolder, std::string newFileName);

private:
    struct Watch;

    std::filesystem::path folder;
    std::string fileName;
    std::unique_ptr<Watch> watch;
};

}  // namespace Praxim
