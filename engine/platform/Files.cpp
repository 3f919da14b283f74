#include "engine/platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include "engine/core/Exceptions.h"
#include "engine/platform/Handles.h"

namespace Praxim::Files {
namespace {

namespace fs = std::filesystem;

IoException Failure(std::string_view verb, const fs::path& path) {
    return IoException(fmt::format("Cannot {} {}: {}", verb, path.string(), std::generic_category().message(errno)));
}

std::optional<fs::path> PathFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::optional<fs::path>(value) : std::nullopt;
}

}  // namespace

std::optional<std::string> TryRead(const fs::path& path) {
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) return std::nullopt;
    std::string content;
    char block[1 << 16];
    while (const ssize_t count = TEMP_FAILURE_RETRY(read(file.Number(), block, sizeof block))) {
        if (count < 0) return std::nullopt;
        content.append(block, count);
    }
    return content;
}

std::string Read(const fs::path& path) {
    std::optional<std::string> content = TryRead(path);
    if (!content) throw Failure("read", path);
    return std::move(*content);
}

void Write(const fs::path& path, std::string_view content) {
    Writer writer(path);
    writer.Append(content);
    writer.Commit();

    // The new name is durable only once its folder is.
    const Descriptor folder(open(fs::absolute(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder) fsync(folder.Number());
}

Writer::Writer(fs::path target) : path(std::move(target)), temporary(path.string() + ".XXXXXX") {
    std::error_code reportedBelow;
    fs::create_directories(fs::absolute(path).parent_path(), reportedBelow);
    descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) throw Failure("write", path);
}

Writer::~Writer() {
    close(descriptor);
    if (!temporary.empty()) unlink(temporary.c_str());
}

void Writer::Append(std::string_view content) {
    synced = false;
    while (!content.empty()) {
        const ssize_t written = TEMP_FAILURE_RETRY(write(descriptor, content.data(), content.size()));
        if (written < 0) throw Failure("write", path);
        content.remove_prefix(written);
    }
}

void Writer::Sync() {
    if (!synced && fsync(descriptor) != 0) throw Failure("write", path);
    synced = true;
}

void Writer::Commit() {
    Sync();
    if (rename(temporary.c_str(), path.c_str()) != 0) throw Failure("write", path);
    temporary.clear();
}

bool SetAside(const fs::path& path) {
    std::error_code error;
    fs::path aside = path.string() + ".damaged";
    for (int n = 2; fs::exists(aside, error); ++n) aside = fmt::format("{}.{}.damaged", path.string(), n);
    fs::rename(path, aside, error);
    return !error;
}

std::optional<std::string> WhyNotWritable(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return error.message();
    if (access(folder.c_str(), W_OK | X_OK) != 0) return std::generic_category().message(errno);
    return std::nullopt;
}

fs::path InstallFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

fs::path DefaultDataFolder() {
    if (const auto chosen = PathFromEnvironment("PRAXIM_DATA_DIR")) return fs::absolute(*chosen);
    if (const auto data = PathFromEnvironment("XDG_DATA_HOME")) return *data / "praxim";
    return PathFromEnvironment("HOME").value_or(fs::current_path()) / ".local/share/praxim";
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "praxim-XXXXXX";
    if (!mkdtemp(pattern.data())) throw Failure("create", pattern);
    path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

}  // namespace Praxim::Files
