/*
 * Converts a user's typed values to and from the text that the virtual `GetValue` and `SetValue`
 * work with. The float, bool and int getters share `Parse`, which tells a missing value from an
 * unreadable one.
 */
#include "framework/backend/user/IUserData.h"

#include <fmt/format.h>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

namespace Praxim {
namespace {

// Case and surrounding blanks do not matter, so " TRUE " is true. A "1" gives nothing, which makes
// `GetBool` throw.
std::optional<bool> ParseFlag(std::string_view text) {
    const std::string word = Strings::ToLowerAscii(Strings::Trim(text));
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

template <class T>
T Parse(std::string_view key, const std::optional<std::string>& text, T fallback,
        std::optional<T> (*parse)(std::string_view)) {
    // The fallback stands in for a missing key only: a stored "abc" read as an int throws.
    if (!text) return fallback;
    if (const std::optional<T> value = parse(*text)) return *value;
    throw FormatException(fmt::format("The user's value '{}' is not a valid {}", key, TypeOf<T>().Name()));
}

}  // namespace

std::string IUserData::GetString(std::string_view key, std::string fallback) const {
    return GetValue(key).value_or(std::move(fallback));
}

float IUserData::GetFloat(std::string_view key, float fallback) const {
    return Parse(key, GetValue(key), fallback, &Strings::ParseNumber<float>);
}

void IUserData::SetFloat(std::string_view key, float value) {
    // fmt writes the shortest text that reads back as the same float, so 0.1f is stored as "0.1".
    SetValue(key, fmt::to_string(value));
}

bool IUserData::GetBool(std::string_view key, bool fallback) const {
    return Parse(key, GetValue(key), fallback, &ParseFlag);
}

void IUserData::SetBool(std::string_view key, bool value) {
    SetValue(key, ToText(value));
}

int IUserData::GetInt(std::string_view key, int fallback) const {
    return Parse(key, GetValue(key), fallback, &Strings::ParseNumber<int>);
}

void IUserData::SetInt(std::string_view key, int value) {
    SetValue(key, fmt::to_string(value));
}

}  // namespace Praxim
