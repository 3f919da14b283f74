#include "engine/platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include "engine/core/Exceptions.h"

namespace Praxim::Files {
namespace {

namespace fs = std::filesystem;

struct Descriptor {
    explicit Descriptor(int number) : number(number) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() {
        if (number >= 0) close(number);
    }
    const int number;
};

IoException Failure(std::string_view verb, const fs::path& path) {
    return IoException(fmt::format("Cannot {} {}: {}", verb, path.string(), std::generic_category().message(errno)));
}

bool WriteAll(int file, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = TEMP_FAILURE_RETRY(write(file, content.data(), content.size()));
        if (written < 0) return false;
        content.remove_prefix(written);
    }
    return true;
}

std::optional<fs::path> PathFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::optional<fs::path>(value) : std::nullopt;
}

}  // namespace

std::optional<std::string> TryRead(const fs::path& path) {
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.number < 0) return std::nullopt;
    std::string content;
    char block[1 << 16];
    while (const ssize_t count = TEMP_FAILURE_RETRY(read(file.number, block, sizeof block))) {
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
    const fs::path folder = fs::absolute(path).parent_path();
    std::error_code reportedBelow;
    fs::create_directories(folder, reportedBelow);

    std::string temporary = path.string() + ".XXXXXX";
    const Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (file.number < 0) throw Failure("write", path);
    if (!WriteAll(file.number, content) || fsync(file.number) != 0 || rename(temporary.c_str(), path.c_str()) != 0) {
        const IoException failure = Failure("write", path);
        unlink(temporary.c_str());
        throw failure;
    }

    // The new name is durable only once its folder is.
    const Descriptor parent(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.number >= 0) fsync(parent.number);
}

bool SetAside(const fs::path& path) {
    std::error_code error;
    fs::path aside = path.string() + ".damaged";
    for (int n = 2; fs::exists(aside, error); ++n) aside = fmt::format("{}.{}.damaged", path.string(), n);
    fs::rename(path, aside, error);
    return !error;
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
