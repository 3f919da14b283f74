#include "framework/backend/model/SerializableTagSet.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"

namespace Praxim {
namespace {

constexpr std::string_view StampFormat = "dd/MM/yyyy HH:mm:ss.fff";

}  // namespace

void SerializableTagSet::Describe(TypeBuilder<SerializableTagSet>& type) {
    type.Field("TimeStamp", &SerializableTagSet::TimeStamp)
        .Field("Names", &SerializableTagSet::Names)
        .Field("Values", &SerializableTagSet::Values);
}

std::optional<std::string> SerializableTagSet::Find(std::string_view name) const {
    const size_t index = std::ranges::find(Names, name) - Names.begin();
    if (index >= std::min(Names.size(), Values.size())) return std::nullopt;
    return Values[index];
}

void SerializableTagSet::Set(std::string_view name, std::string value) {
    const size_t index = std::ranges::find(Names, name) - Names.begin();
    if (index == Names.size()) Names.emplace_back(name);
    Values.resize(Names.size());
    Values[index] = std::move(value);
}

void SerializableTagSet::Stamp() {
    using std::chrono::milliseconds;
    DateTime time = std::chrono::floor<milliseconds>(Time::UtcNow());
    if (const auto last = StampTime()) time = std::max(time, *last + milliseconds(1));
    TimeStamp = Dates::Format(time, StampFormat, Culture::Invariant());
}

std::optional<DateTime> SerializableTagSet::StampTime() const {
    return TimeStamp ? Dates::Parse(*TimeStamp, StampFormat) : std::nullopt;
}

}  // namespace Praxim
