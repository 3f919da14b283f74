/*
 * Polls one file's modification time on a background thread and calls back when it differs from
 * the last one seen. Retarget swaps the path under the lock that the thread holds except while it
 * waits, and the next callback then reports `Change::All`.
 */
#include "engine/platform/FileWatcher.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace Praxim {
namespace {

constexpr auto Interval = std::chrono::milliseconds(100);

std::optional<std::filesystem::file_time_type> WrittenAt(const std::filesystem::path& file) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file, error);
    // A file that can't be read has no time, so its vanishing or reappearing also counts as a
    // change.
    return error ? std::nullopt : std::optional(time);
}

}  // namespace

struct FileWatcher::Watch {
    Watch(std::filesystem::path file, Callback callback) : file(std::move(file)), callback(std::move(callback)) {
        // Taken before the thread starts, so the file's present state is not reported as a change.
        seen = WrittenAt(this->file);
        thread = std::jthread([this](std::stop_token stop) { Run(stop); });
    }

    ~Watch() {
        thread.request_stop();
        wake.notify_all();
    }

    void Run(const std::stop_token& stop) {
        std::unique_lock locked(lock);
        while (!stop.stop_requested()) {
            // Running into the timeout is the ordinary poll; the condition just cuts the wait
            // short.
            wake.wait_for(locked, Interval, [&] { return stop.stop_requested() || retargeted; });
            if (stop.stop_requested()) return;
            const bool all = std::exchange(retargeted, false);
            const auto written = WrittenAt(file);
            if (!all && written == seen) continue;
            seen = written;
            // Runs on the watching thread with `lock` held, so the callback must not call
            // Retarget, which would wait for the same lock.
            callback(all ? Change::All : Change::Changed, file);
        }
    }

    void Retarget(std::filesystem::path newFile) {
        {
            const std::scoped_lock locked(lock);
            file = std::move(newFile);
            seen = WrittenAt(file);
            retargeted = true;
        }
        wake.notify_all();
    }

    std::mutex lock;
    std::condition_variable wake;
    std::filesystem::path file;
    Callback callback;
    std::optional<std::filesystem::file_time_type> seen;
    bool retargeted = false;
    // Declared last so that it is destroyed, and thereby joined, before the members that Run uses.
    std::jthread thread;
};

FileWatcher::FileWatcher(std::filesystem::path folder, std::string fileName, Callback callback)
    : folder(std::move(folder)), fileName(std::move(fileName)) {
    watch = std::make_unique<Watch>(this->folder / this->fileName, std::move(callback));
}

FileWatcher::~FileWatcher() = default;

void FileWatcher::Retarget(std::filesystem::path newFolder, std::string newFileName) {
    folder = std::move(newFolder);
    fileName = std::move(newFileName);
    watch->Retarget(folder / fileName);
}

}  // namespace Praxim
