/*
 * Turns the compiler's type names into readable ones with dots. ShortClassName cuts the result of
 * FullClassName after its last dot outside angle brackets.
 */
#include "engine/core/ClassName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "engine/core/Strings.h"

namespace Praxim {

std::string FullClassName(const std::type_info& type) {
    // The demangler allocates its result with malloc, hence free. It gives null when it fails, and
    // the raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name = demangled ? demangled.get() : type.name();
    for (const char* scope : {"Praxim::", "(anonymous namespace)::"}) name = Strings::Replace(name, scope, "");
    return Strings::Replace(name, "::", ".");
}

std::string ShortClassName(const std::type_info& type) {
    const std::string name = FullClassName(type);
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        // Dots within template arguments do not count: "Outer.Box<A.B>" gives "Box<A.B>".
        depth += (name[i] == '<') - (name[i] == '>');
        if (name[i] == '.' && depth == 0) start = i + 1;
    }
    return name.substr(start);
}

}  // namespace Praxim
