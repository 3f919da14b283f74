#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/drive/Target.h"

namespace Praxim {

/// One word of a step. The conversions throw `FormatException`.
struct Argument {
    std::string Text;
    bool IsQuoted = false;

    Target AsTarget() const;
    float AsSeconds() const;
    int AsCount() const;
    /// Nothing for the word `none`.
    std::optional<std::string> AsNameOrNone() const;
};

/// One line of a journey.
struct Step {
    /// Throws `FormatException` when the verb is that one, but has another number of arguments.
    bool Is(std::string_view verb, size_t argumentCount) const;

    int Line = 0;
    std::string Source;
    std::string Verb;
    std::vector<Argument> Arguments;
};

/// Splits a journey into steps, leaving out empty lines and comments. Throws `FormatException` with the line's number.
std::vector<Step> ParseJourney(std::string_view text);

}  // namespace Praxim
