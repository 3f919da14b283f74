#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/reflection/Instance.h"

/// What the XML and the JSON mapping have in common.
namespace Praxim::Mapping {

/// Whether it is an optional or an owning pointer.
bool IsHolder(const Type& type);
/// What a holder is declared to hold, or any other type itself.
const Type& Held(const Type& type);
/// What a holder holds, which may be nothing, or any other value itself.
Instance Held(Instance value);

/// Whether it is written as one text: a flag, number, text, enumerator or moment, or a class that has a text form
/// and no members.
bool IsSimple(const Type& type);

/// Reads the invariant form of a simple value, or of any class with a text form. Returns whether the text was one.
bool ParseSimple(std::string_view text, Instance value);
std::string PrintSimple(Instance value);

/// Whether documents hold it without being told to: a field, or a property that can be read and set.
bool IsStored(const Member& member);

/// Lets `fill` write a field in place, or a new value that then goes through a property's setter.
void Fill(const Member& member, Instance object, FunctionRef<void(Instance)> fill);
/// Shows `read` a member's value; an empty instance for a property that has none.
void Inspect(const Member& member, Instance object, FunctionRef<void(Instance)> read);

}  // namespace Praxim::Mapping
