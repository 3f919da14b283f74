/*
 * Reads whole files, and replaces them through a synced temporary file renamed over the target.
 * `Write` drives a `Writer`; `WriteSoon` and `RemoveSoon` put an order in one process-wide queue
 * instead, whose thread calls `Write` or removes the file. `TryRead` asks that queue before it
 * opens anything, so a reader sees content still on its way to the disk. One mutex guards the
 * queue, and it is released during disk work and callbacks.
 */
#include "engine/platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include "engine/core/Exceptions.h"
#include "engine/platform/Handles.h"

namespace Praxim::Files {
namespace {

namespace fs = std::filesystem;

// Takes the reason from `errno`, so call it before anything else can change that.
IoException Failure(std::string_view verb, const fs::path& path) {
    return IoException(fmt::format("Cannot {} {}: {}", verb, path.string(), std::generic_category().message(errno)));
}

// A variable that is set but empty counts as unset.
std::optional<fs::path> PathFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::optional<fs::path>(value) : std::nullopt;
}

// Counted per thread, so a flush on the queue's thread does not show on the thread that ordered
// the write.
constinit thread_local int flushes = 0;

int Flush(int descriptor) {
    ++flushes;
    return fsync(descriptor);
}

/// The writes that `WriteSoon` has been given and that are not on disk yet, and the thread that makes them.
class WriteQueue {
public:
    static WriteQueue& Instance() {
        // Never destroyed: a write may still be given while the process ends.
        static WriteQueue* const queue = new WriteQueue;
        return *queue;
    }

    /// Without content, the file is removed.
    void Add(const fs::path& path, std::optional<std::string> content, WriteDone done) {
        std::unique_lock lock(mutex);
        const fs::path key = Key(path);
        const auto same = std::ranges::find(waiting, key, &Order::Key);
        if (same != waiting.end()) {
            // The order keeps its place and takes the newer content, while the callbacks add up:
            // given A and then B while it waits, only B is written, and then both callbacks run.
            // An order already begun has left `waiting`, so new content for its file becomes a new
            // order.
            same->Content = std::move(content);
            if (done) same->Done.push_back(std::move(done));
        } else {
            waiting.push_back({key, std::move(content), {}});
            if (done) waiting.back().Done.push_back(std::move(done));
        }
        // `running` is cleared under the lock, and only once `waiting` is empty, so a thread that
        // still runs will take this order too.
        if (running) return;
        // The last thread has told that it ends, and takes no lock any more.
        if (thread.joinable()) thread.join();
        // Set here and not by the thread, so that a `Finish` or another `Add` that comes before
        // the thread gets going already sees it.
        running = true;
        thread = std::thread([this] { Work(); });
    }

    /// The newest content given for the file, if any is yet to be written: none for a removal.
    std::optional<std::optional<std::string>> Pending(const fs::path& path) {
        const std::scoped_lock lock(mutex);
        if (waiting.empty() && !writing) return std::nullopt;
        const fs::path key = Key(path);
        const auto same = std::ranges::find(waiting, key, &Order::Key);
        // A waiting order is newer than the one being written, so it is looked for first.
        if (same != waiting.end()) return same->Content;
        if (writing && writing->Key == key) return writing->Content;
        return std::nullopt;
    }

    void Finish() {
        std::unique_lock lock(mutex);
        // `running` stays true through the last callbacks, so they are waited for as well. A
        // callback must not call this: it would wait for its own thread.
        idle.wait(lock, [this] { return !running; });
        if (thread.joinable()) thread.join();
    }

private:
    struct Order {
        fs::path Key;
        std::optional<std::string> Content;
        std::vector<WriteDone> Done;
    };

    // Makes different spellings of a path one key, as "a/../b" and "b". Symbolic links are not
    // followed.
    static fs::path Key(const fs::path& path) { return fs::absolute(path).lexically_normal(); }

    void Work() {
        std::unique_lock lock(mutex);
        while (!waiting.empty()) {
            // Moved here rather than dropped, so that `Pending` still finds the content while it
            // goes to disk.
            writing = std::move(waiting.front());
            waiting.pop_front();
            // Only this thread changes what is being written, so it reads it unlocked.
            lock.unlock();
            Error failure;
            try {
                if (writing->Content) {
                    Write(writing->Key, *writing->Content);
                } else if (std::error_code error; !fs::remove(writing->Key, error) && error) {
                    // For a missing file `remove` returns false with no error, which does not lead
                    // here.
                    throw IoException(fmt::format("Cannot remove {}: {}", writing->Key.string(), error.message()));
                }
            } catch (...) {
                failure = Error::Current();
            }
            lock.lock();
            // The order is cleared before its callbacks run, and they run unlocked, so that a
            // callback may read the file or give another write. It must not throw: nothing catches
            // it on this thread.
            std::vector<WriteDone> done = std::move(writing->Done);
            writing.reset();
            lock.unlock();
            for (const WriteDone& tell : done) tell(failure);
            lock.lock();
        }
        running = false;
        idle.notify_all();
    }

    std::mutex mutex;
    std::condition_variable idle;
    std::deque<Order> waiting;
    std::optional<Order> writing;
    std::thread thread;
    bool running = false;
};

}  // namespace

std::optional<std::string> TryRead(const fs::path& path) {
    // A pending removal holds no content, so the file already reads as missing.
    if (std::optional<std::optional<std::string>> pending = WriteQueue::Instance().Pending(path)) return *pending;
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) return std::nullopt;
    std::string content;
    char block[1 << 16];
    while (const ssize_t count = TEMP_FAILURE_RETRY(read(file.Number(), block, sizeof block))) {
        // An error part way through drops what was read, so the caller never gets half a file.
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
    // The file has its new name by now, so a folder that cannot be opened or synced does not make
    // the write fail.
    if (folder) Flush(folder.Number());
}

void WriteSoon(const fs::path& path, std::string content, WriteDone done) {
    WriteQueue::Instance().Add(path, std::move(content), std::move(done));
}

void RemoveSoon(const fs::path& path, WriteDone done) {
    WriteQueue::Instance().Add(path, std::nullopt, std::move(done));
}

void FinishWrites() {
    WriteQueue::Instance().Finish();
}

int FlushesOnThisThread() {
    return flushes;
}

// The temporary file lies beside the target because `rename` cannot cross file systems.
Writer::Writer(fs::path target) : path(std::move(target)), temporary(path.string() + ".XXXXXX") {
    std::error_code reportedBelow;
    // If the folder cannot be made, `mkostemp` fails next and that failure is thrown.
    fs::create_directories(fs::absolute(path).parent_path(), reportedBelow);
    descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) throw Failure("write", path);
}

Writer::~Writer() {
    close(descriptor);
    if (!temporary.empty()) unlink(temporary.c_str());
}

void Writer::Append(std::string_view content) {
    // An earlier sync does not cover what is added now.
    synced = false;
    while (!content.empty()) {
        const ssize_t written = TEMP_FAILURE_RETRY(write(descriptor, content.data(), content.size()));
        if (written < 0) throw Failure("write", path);
        content.remove_prefix(written);
    }
}

void Writer::Sync() {
    // After a `Sync` with nothing appended since, `Commit` does not flush again.
    if (!synced && Flush(descriptor) != 0) throw Failure("write", path);
    synced = true;
}

void Writer::Commit() {
    Sync();
    if (rename(temporary.c_str(), path.c_str()) != 0) throw Failure("write", path);
    // The empty name tells the destructor that there is no temporary file left to remove.
    temporary.clear();
}

bool SetAside(const fs::path& path) {
    std::error_code error;
    fs::path aside = path.string() + ".damaged";
    // For "a.json" it tries "a.json.damaged", then "a.json.2.damaged", "a.json.3.damaged" and so
    // on.
    for (int n = 2; fs::exists(aside, error); ++n) aside = fmt::format("{}.{}.damaged", path.string(), n);
    fs::rename(path, aside, error);
    return !error;
}

std::optional<std::string> WhyNotWritable(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return error.message();
    // Adding a file to a folder takes the right to search it as well as to write it.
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
    // `mkdtemp` puts the name it chose into `pattern` itself.
    if (!mkdtemp(pattern.data())) throw Failure("create", pattern);
    path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

}  // namespace Praxim::Files
