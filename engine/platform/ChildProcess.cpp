/*
 * Starts a program with posix_spawnp and keeps its process id, which is also its group's id. An
 * `id` of 0 means that there is nothing left to wait for: IsRunning and Kill both reset it once
 * the child is reaped, so that a number the system may reuse is not signalled later.
 */
#include "engine/platform/ChildProcess.h"

#include <csignal>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Exceptions.h"
#include "engine/platform/Handles.h"

namespace Praxim {

ChildProcess::ChildProcess(std::vector<std::string> arguments, const Descriptor* input) {
    const std::string& program = arguments.at(0);
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (input) {
        // Has to come before the closing below, which would otherwise close the input's own
        // descriptor before it is copied.
        posix_spawn_file_actions_adddup2(&files, input->Number(), STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    // Libraries leave sockets open across exec, and the child must not keep our connections alive.
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // With the group left at its default of 0, the child leads a new group, which Kill reaches
    // through the negative id.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);

    const int error = posix_spawnp(&id, program.c_str(), &files, &attributes, pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (error) throw IoException(fmt::format("Cannot start {}: {}", program, std::generic_category().message(error)));
}

bool ChildProcess::IsRunning() {
    // WNOHANG gives 0 while the child runs; its id once it has ended, or -1 on an error, both
    // count as not running.
    if (id != 0 && waitpid(id, nullptr, WNOHANG) != 0) id = 0;
    return id != 0;
}

void ChildProcess::Kill() {
    if (id == 0) return;
    kill(-id, SIGKILL);
    TEMP_FAILURE_RETRY(waitpid(id, nullptr, 0));
    id = 0;
}

}  // namespace Praxim
