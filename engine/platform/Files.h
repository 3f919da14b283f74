#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Whole files, as bytes in a string. Any thread may call these.
namespace Praxim::Files {

/// Nothing when the file is missing or cannot be read.
std::optional<std::string> TryRead(const std::filesystem::path& path);

/// Throws `IoException` when the file is missing or cannot be read.
std::string Read(const std::filesystem::path& path);

/// The one way to write a file: to a temporary name, synced, then renamed, so that a crash leaves the old content or
/// the new. Makes the folders above it; only the user can read it. Throws `IoException`.
void Write(const std::filesystem::path& path, std::string_view content);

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
