#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Exceptions.h"

/// Whole files, as bytes in a string. Any thread may call these.
namespace Praxim::Files {

/// Nothing when the file is missing or cannot be read. A file that `WriteSoon` has yet to write reads as what it was
/// last given.
std::optional<std::string> TryRead(const std::filesystem::path& path);

/// Throws `IoException` when the file is missing or cannot be read.
std::string Read(const std::filesystem::path& path);

/// The one way to write a file: to a temporary name, synced, then renamed, so that a crash leaves the old content or
/// the new. Makes the folders above it; only the user can read it. Throws `IoException`.
void Write(const std::filesystem::path& path, std::string_view content);

/// Called on the thread that writes, once the file is on disk, or with what failed.
using WriteDone = std::function<void(const Error& failure)>;

/// `Write`, on a thread of its own, for a caller that must not wait for the disk: it returns at once. The writes of
/// one file are made in the order given, and content given again before the last has been begun replaces it, so that
/// only the newest is written; each `done` is called once the content given with it, or newer content, is on disk.
/// The thread ends while there is nothing to write.
void WriteSoon(const std::filesystem::path& path, std::string content, WriteDone done = {});

/// Removes the file in turn with the writes given to `WriteSoon`, after those given before. A missing file is no
/// failure.
void RemoveSoon(const std::filesystem::path& path, WriteDone done = {});

/// Returns once everything given to `WriteSoon` has been written, or has failed, and each `done` has been called.
void FinishWrites();

/// The flushes to disk that this thread has waited for, so far: what the threads that must not wait can be held to.
int FlushesOnThisThread();

/// `Write`, piece by piece, for content too large to hold. Without `Commit` it leaves nothing behind.
class Writer {
public:
    explicit Writer(std::filesystem::path path);
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer();

    void Append(std::string_view content);
    /// Waits until the content is on disk. This is the slow step, so a worker may take it ahead of `Commit`.
    void Sync();
    /// Gives the file its name.
    void Commit();

private:
    std::filesystem::path path;
    std::string temporary;
    int descriptor = -1;
    bool synced = false;
};

/// Renames a damaged file to a free name ending in ".damaged", so that it is neither read again nor overwritten.
/// Returns whether it could.
bool SetAside(const std::filesystem::path& path);

/// Makes the folder if it is missing. Why this process cannot add files to it, or nothing when it can.
std::optional<std::string> WhyNotWritable(const std::filesystem::path& folder);

/// The folder above the one that holds the running program: what ships with the program lies there.
std::filesystem::path InstallFolder();

/// Where this user's data is kept: `PRAXIM_DATA_DIR`, or else a folder in the XDG data folder.
std::filesystem::path DefaultDataFolder();

/// A new, empty folder that is removed with all it holds when this object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace Praxim::Files
