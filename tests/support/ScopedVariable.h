#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace Praxim {

/// Gives an environment variable a value for as long as it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        setenv(name, value.c_str(), true);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ~ScopedVariable() { previous ? setenv(name, previous->c_str(), true) : unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> previous;
};

}  // namespace Praxim
