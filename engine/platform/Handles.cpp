/*
 * Closes a descriptor when its owner goes, and blocks SIGPIPE for the calling thread alone.
 */
#include "engine/platform/Handles.h"

#include <csignal>

#include <unistd.h>

namespace Praxim {

Descriptor::~Descriptor() {
    if (number >= 0) close(number);
}

void IgnoreBrokenPipesOnThisThread() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace Praxim
