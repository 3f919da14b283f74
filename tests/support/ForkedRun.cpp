/*
 * Forks the test process: the child runs the application, and the parent watches it and kills it
 * once the planned failure has come. Two pipes of one-byte signs join them. The child prepares,
 * sends `Ready` and waits; the parent arms the failure and answers `Go`; then the child acts while
 * the parent polls `pending`. The last sign read becomes the result.
 */
#include "tests/support/ForkedRun.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Logger.h"

namespace Praxim::ForkedRun {
namespace {

/// One end of a pipe, which closes with it.
class PipeEnd {
public:
    explicit PipeEnd(int descriptor = -1) : descriptor(descriptor) {}
    // Leaves -1 in the source, so that a descriptor has one owner and is closed once.
    PipeEnd(PipeEnd&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
    PipeEnd& operator=(PipeEnd&&) = delete;
    ~PipeEnd() { Close(); }

    void Close() {
        if (descriptor >= 0) close(std::exchange(descriptor, -1));
    }
    void Send(char sign) const { static_cast<void>(write(descriptor, &sign, 1)); }
    /// The next sign, or none once the other end has closed or the (real) time is up.
    std::optional<char> Receive(std::chrono::milliseconds patience) const {
        pollfd waiting{.fd = descriptor, .events = POLLIN};
        char sign = 0;
        // A time-out, a failed poll and a closed pipe all give none, so callers can't tell them
        // apart.
        if (poll(&waiting, 1, static_cast<int>(patience.count())) <= 0 || read(descriptor, &sign, 1) != 1) {
            return std::nullopt;
        }
        return sign;
    }

private:
    int descriptor;
};

std::pair<PipeEnd, PipeEnd> MakePipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    return {PipeEnd(ends[0]), PipeEnd(ends[1])};
}

constexpr char Go = 'g';
/// How long one side waits for the other to be ready, in real time: a child's boot and sign-in take much longer on a
/// machine that runs many tests at once.
constexpr std::chrono::minutes Patience{3};

}  // namespace

int ThreadCount() {
    using Tasks = std::filesystem::directory_iterator;
    return static_cast<int>(std::distance(Tasks("/proc/self/task"), Tasks()));
}

std::optional<Sign> KillAtFailure(const std::function<void(const Tell&)>& prepare,
                                  const std::function<void(const Tell&)>& act, const std::function<void()>& arm,
                                  const std::function<bool()>& pending) {
    if (ThreadCount() != 1) throw std::logic_error("Only a process of one thread may fork");
    auto [fromChild, toTest] = MakePipe();
    auto [fromTest, toChild] = MakePipe();
    const pid_t child = fork();
    if (child < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (child == 0) {
        // If the child kept its own copy of `toChild`, it would not see the pipe close when the
        // parent ends.
        fromChild.Close();
        toChild.Close();
        Logger::SetEcho(false);
        const Tell tell = [&toTest](Sign sign) { toTest.Send(sign); };
        try {
            prepare(tell);
            tell(Ready);
            if (fromTest.Receive(Patience) != Go) _exit(EXIT_FAILURE);
            act(tell);
            tell(Done);
        } catch (...) {
            tell(Stuck);
        }
        // Skips the exit handlers and the destructors of the stack copied from the parent, which
        // belong to the test.
        _exit(EXIT_SUCCESS);
    }
    toTest.Close();
    fromTest.Close();
    const auto kill = [child] {
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    };
    std::optional<char> said = fromChild.Receive(Patience);
    if (said != Ready) {
        kill();
        throw std::runtime_error("The application never became ready in its own process");
    }
    arm();
    toChild.Send(Go);

    bool exited = false;
    while (pending() && said != Done && said != Stuck && !exited) {
        const std::optional<char> sign = fromChild.Receive(std::chrono::milliseconds(1));
        if (sign) said = sign;
        // This reaps the child, after which its id may be reused; `exited` then keeps `kill` from
        // signalling that id.
        exited = !sign && waitpid(child, nullptr, WNOHANG) == child;
    }
    // Signs sent before the kill stay in the pipe, so a late `Kept` still replaces an earlier
    // `Ready`.
    if (!exited) kill();
    while (const std::optional<char> sign = fromChild.Receive(std::chrono::milliseconds(0))) said = sign;
    return said ? std::optional(static_cast<Sign>(*said)) : std::nullopt;
}

}  // namespace Praxim::ForkedRun
