/*
 * Turns the text of a journey into steps, and their words into targets, seconds, counts and names.
 * `ParseJourney` goes line by line and lets `SplitWords` cut each one up; the first word becomes
 * the verb and the rest its arguments. The words stay text until a caller converts them, so a
 * wrong number or target is found only then.
 */
#include "tools/drive/program/Journey.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Strings.h"

namespace Praxim {
namespace {

/// Takes the quoted text off the front of `rest`.
std::string TakeQuoted(std::string_view& rest, int line) {
    std::string text;
    for (size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == '"') {
            rest.remove_prefix(i + 1);
            return text;
        }
        // A backslash makes `\n` a line break and gives any other character as itself, so `\"`
        // does not close the quotation.
        const bool isEscaped = rest[i] == '\\' && i + 1 < rest.size();
        if (isEscaped) ++i;
        text += isEscaped && rest[i] == 'n' ? '\n' : rest[i];
    }
    throw FormatException(fmt::format("line {}: a quotation is not closed", line));
}

std::vector<Argument> SplitWords(std::string_view rest, int line) {
    std::vector<Argument> words;
    // A `#` starts a comment only where a word would begin; inside a word or a quotation it is
    // plain text.
    while (!(rest = Strings::Trim(rest)).empty() && !rest.starts_with('#')) {
        if (rest.starts_with('"')) {
            words.push_back({TakeQuoted(rest, line), true});
        } else if (rest.starts_with("@\"")) {
            // Only the `@` is dropped, because `TakeQuoted` expects the quotation mark in front.
            // It is put back before the name and the word is not marked as quoted, so `AsTarget`
            // takes it for an object's name, which may thus hold spaces.
            rest.remove_prefix(1);
            words.push_back({'@' + TakeQuoted(rest, line)});
        } else {
            words.push_back({std::string(rest.substr(0, rest.find_first_of(Strings::WhiteSpace)))});
            rest.remove_prefix(words.back().Text.size());
        }
    }
    return words;
}

}  // namespace

Target Argument::AsTarget() const {
    if (IsQuoted) return Target::Text(Text);
    if (Text.starts_with('@')) return Text;
    if (const auto numbers = Strings::Split(Text, ','); numbers.size() == 2) {
        const auto x = Strings::ParseNumber<float>(numbers[0]);
        const auto y = Strings::ParseNumber<float>(numbers[1]);
        // The sum is finite only if both numbers are, so one check turns away infinities and NaN.
        if (x && y && std::isfinite(*x + *y)) return Target::Pixel(*x, *y);
    }
    throw FormatException(fmt::format("{} is no target: write \"visible text\", @ObjectName or x,y", Text));
}

float Argument::AsSeconds() const {
    const auto seconds = Strings::ParseNumber<float>(Text);
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0) throw FormatException(Text + " is no number of seconds");
    return *seconds;
}

int Argument::AsCount() const {
    const auto count = Strings::ParseNumber<int>(Text);
    if (!count || *count < 0) throw FormatException(Text + " is no whole number");
    return *count;
}

std::optional<std::string> Argument::AsNameOrNone() const {
    return Text == "none" ? std::nullopt : std::optional(Text);
}

bool Step::Is(std::string_view verb, size_t argumentCount) const {
    if (Verb == verb && Arguments.size() != argumentCount) {
        throw FormatException(fmt::format("{} takes {} argument(s)", verb, argumentCount));
    }
    return Verb == verb;
}

std::vector<Step> ParseJourney(std::string_view text) {
    std::vector<Step> steps;
    int line = 0;
    for (const std::string_view source : Strings::Split(text, '\n')) {
        const auto words = SplitWords(source, ++line);
        if (words.empty()) continue;
        steps.push_back(
            {line, std::string(Strings::Trim(source)), words.front().Text, {words.begin() + 1, words.end()}});
    }
    return steps;
}

}  // namespace Praxim
