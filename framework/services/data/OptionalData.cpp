/*
 * Implements the parts of optional data that do not depend on the value's type: matching keys,
 * reading a value as a requested class, and searching lists. A typed read finds the item by key
 * and then asks it for the class through `TryGetAs`, which follows a reference only when the
 * stored class itself is not the one wanted.
 */
#include "framework/services/data/OptionalData.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Unicode.h"

namespace Praxim {

void OptionalData::Describe(TypeBuilder<OptionalData>& type) {
    type.Base<ResourceData>().Property("Name", &OptionalData::Name, &OptionalData::SetName);
}

void OptionalData::SetName(std::string key) {
    // An empty key does not count as given, so a later call can still set the name.
    if (name.empty()) name = std::move(key);
}

bool OptionalData::IsKey(std::string_view key) const {
    return Unicode::FoldCase(name) == Unicode::FoldCase(key);
}

std::string OptionalData::ToString() const {
    return fmt::format("{} : {}", name, GetValue().ToString());
}

std::optional<Value> OptionalData::TryGetAs(const Type& type) const {
    // Asking for the reference class itself gives the reference unresolved. Otherwise the classes
    // must match exactly, with no conversion: a stored float asked for as a bool gives nothing.
    if (ContainedType() == type) return StoredValue();
    if (ResolvedType() != type) return std::nullopt;
    Value found = GetValue();
    // A reference of the right class that finds nothing also counts as no value.
    return found.IsAbsent() ? std::nullopt : std::optional(std::move(found));
}

void OptionalData::ThrowCannotCast(const Type& type) const {
    throw InvalidCastException(fmt::format("Cannot cast {} to {}", ContainedType().Name(), type.Name()));
}

Xml::Choices OptionalDataKinds() {
    return {{
        {"OptionalDataString", &TypeOf<OptionalDataOf<std::string>>},
        {"OptionalDataBool", &TypeOf<OptionalDataOf<bool>>},
        {"OptionalDataFloat", &TypeOf<OptionalDataOf<float>>},
        {"OptionalDataLocalizedString", &TypeOf<OptionalDataOf<LocalizedString>>},
        {"OptionalDataScoreDefinition", &TypeOf<OptionalDataOf<ScoringDefinitionReference>>},
        {"OptionalDataColor", &TypeOf<OptionalDataOf<ColorReference>>},
    }};
}

const OptionalData* OptionalDataHelperExtensions::Find(const OptionalDataList& container, std::string_view key) {
    const OptionalData* found = nullptr;
    for (const std::shared_ptr<OptionalData>& data : container) {
        if (!data || !data->IsKey(key)) continue;
        // The search goes on after a match to catch duplicates; as case is ignored, "Speed" and
        // "speed" clash.
        if (found) throw InvalidOperationException(fmt::format("The optional value '{}' is given twice.", key));
        found = data.get();
    }
    return found;
}

bool OptionalDataHelperExtensions::HasKey(const OptionalDataList& container, std::string_view key) {
    // Stops at the first match, so a key given twice answers true here, while `Find` throws.
    return std::ranges::any_of(container, [key](const auto& data) { return data && data->IsKey(key); });
}

void OptionalDataHelperExtensions::ThrowNotFound(std::string_view key, const Type& type, bool isNumberOrFlag) {
    throw ArgumentNullException(fmt::format("Value '{}' ({}) was not found and no {} was supplied", key, type.Name(),
                                            isNumberOrFlag ? "fallback" : "default-value"));
}

std::vector<ScoringDefinition> IOptionalData::GetScoringDefinitions() const {
    return OptionalDataHelperExtensions::GetScoringDefinitions(OptionalDatas());
}

}  // namespace Praxim
