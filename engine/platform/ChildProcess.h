#pragma once

#include <string>
#include <vector>

namespace Praxim {

class Descriptor;

/// Another program, started without a shell in a process group of its own. It outlives this object unless killed.
class ChildProcess {
public:
    /// The first argument is the program: a path, or a name on the search path. `input` becomes its standard input.
    /// Throws `IoException`.
    explicit ChildProcess(std::vector<std::string> arguments, const Descriptor* input = nullptr);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int Id() const { return id; }
    bool IsRunning();
    /// Ends it, with the processes that it started, and waits until it is gone.
    void Kill();

private:
    int id = 0;
};

}  // namespace Praxim
