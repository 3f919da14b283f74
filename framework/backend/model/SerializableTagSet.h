#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Dates.h"

namespace Praxim {

template <class T>
class TypeBuilder;

/// A user's texts by name, as the backend stores them: two parallel lists.
struct SerializableTagSet {
    static void Describe(TypeBuilder<SerializableTagSet>& type);

    std::optional<std::string> Find(std::string_view name) const;
    void Set(std::string_view name, std::string value);

    /// Stamps it with the time now, or just after its last stamp if that is no earlier: a clock that is behind must
    /// not make a change look older than what it changed.
    void Stamp();
    /// Having a stamp is later than having none.
    bool IsLaterThan(const SerializableTagSet& other) const { return StampTime() > other.StampTime(); }

    /// In local time.
    std::optional<std::string> TimeStamp;
    std::vector<std::string> Names, Values;

private:
    std::optional<DateTime> StampTime() const;
};

}  // namespace Praxim
