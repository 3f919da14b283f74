#include "framework/foundation/serialization/Mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/Dates.h"
#include "engine/core/Strings.h"
#include "engine/reflection/Value.h"
#include "framework/foundation/serialization/SerializationException.h"

namespace Praxim::Mapping {
namespace {

bool IsDateTime(const Type& type) {
    return type.Kind() == TypeKind::Opaque && type.Id() == typeid(DateTime);
}

bool ParseFlag(std::string_view text, Instance value) {
    const bool flag = text == "true" || text == "1";
    return (flag || text == "false" || text == "0") && value.SetInteger(flag);
}

/// One name, or the names of several flags with blanks between them.
bool ParseEnumerators(std::string_view text, Instance value) {
    const auto enumerators = value.GetType().Enumerators();
    const auto names = Strings::Words(text);
    int64_t number = 0;
    for (std::string_view name : names) {
        const auto found = std::ranges::find(enumerators, name, &Enumerator::name);
        if (found == enumerators.end()) return false;
        number |= found->number;
    }
    return !names.empty() && value.SetInteger(number);
}

std::string PrintEnumerators(Instance value) {
    const int64_t number = value.Integer();
    std::string flags;
    int64_t named = 0;
    for (const Enumerator& enumerator : value.GetType().Enumerators()) {
        if (enumerator.number == number) return enumerator.name;
        if (enumerator.number == 0 || (enumerator.number & ~number) != 0) continue;
        flags += (flags.empty() ? "" : " ") + enumerator.name;
        named |= enumerator.number;
    }
    if (flags.empty() || named != number) {
        throw SerializationException(fmt::format("{} is not a valid {}", number, value.GetType().Name()));
    }
    return flags;
}

std::string PrintReal(Instance value) {
    const double number = value.Real();
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-INF" : "INF";
    return value.GetType().Id() == typeid(float) ? fmt::to_string(static_cast<float>(number)) : fmt::to_string(number);
}

bool ParseOther(std::string_view text, Instance value) {
    if (IsDateTime(value.GetType())) {
        const std::optional<DateTime> time = Dates::ParseIso(Strings::Trim(text));
        if (time) *static_cast<DateTime*>(value.Address()) = *time;
        return time.has_value();
    }
    if (value.Kind() != TypeKind::Record || !value.GetType().HasTextForm()) return false;
    try {
        value.Parse(text);
        return true;
    } catch (const FormatException&) {
        return false;
    }
}

}  // namespace

bool IsHolder(const Type& type) {
    const TypeKind kind = type.Kind();
    return kind == TypeKind::Optional || kind == TypeKind::Shared || kind == TypeKind::Unique;
}

const Type& Held(const Type& type) {
    return IsHolder(type) ? Held(type.Element()) : type;
}

Instance Held(Instance value) {
    return value && IsHolder(value.GetType()) ? Held(value.Pointee()) : value;
}

bool IsSimple(const Type& type) {
    switch (type.Kind()) {
        case TypeKind::Bool:
        case TypeKind::Integer:
        case TypeKind::Real:
        case TypeKind::Text:
        case TypeKind::Enum: return true;
        case TypeKind::Record: return type.Members().empty() && type.HasTextForm();
        default: return IsDateTime(type);
    }
}

bool ParseSimple(std::string_view text, Instance value) {
    switch (value.Kind()) {
        case TypeKind::Text: static_cast<std::string*>(value.Address())->assign(text); return true;
        case TypeKind::Bool: return ParseFlag(Strings::Trim(text), value);
        case TypeKind::Enum: return ParseEnumerators(text, value);
        case TypeKind::Integer: {
            const auto number = Strings::ParseNumber<int64_t>(text);
            return number && value.SetInteger(*number);
        }
        case TypeKind::Real: {
            const auto number = Strings::ParseNumber<double>(text);
            if (number) value.SetReal(*number);
            return number.has_value();
        }
        default: return ParseOther(text, value);
    }
}

std::string PrintSimple(Instance value) {
    if (IsDateTime(value.GetType())) {
        return Dates::Format(*static_cast<const DateTime*>(value.Address()), "O", Culture::Invariant(), TimeZone::Utc);
    }
    switch (value.Kind()) {
        case TypeKind::Real: return PrintReal(value);
        case TypeKind::Enum: return PrintEnumerators(value);
        default: return value.Print();
    }
}

bool IsStored(const Member& member) {
    return member.IsField() || (member.CanRead() && member.CanWrite());
}

void Fill(const Member& member, Instance object, FunctionRef<void(Instance)> fill) {
    if (member.IsField()) return fill(member.In(object));
    const OwnedInstance value(member.ValueType());
    fill(*value);
    member.Set(object, Value::From(*value));
}

void Inspect(const Member& member, Instance object, FunctionRef<void(Instance)> read) {
    member.IsField() ? read(member.In(object)) : read(member.Get(object).View());
}

}  // namespace Praxim::Mapping
