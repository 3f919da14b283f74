#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/foundation/serialization/XmlAnnotations.h"
#include "framework/services/data/ResourceData.h"
#include "framework/services/data/ResourceReference.h"
#include "framework/services/texts/LocalizedString.h"

namespace Praxim {

/// A named value that content attaches to a record or a setting: a flag, a float, a text, a `LocalizedString`, or a
/// reference to a colour or a scoring definition.
class OptionalData : public ResourceData {
public:
    static void Describe(TypeBuilder<OptionalData>& type);

    /// Whether that is its name, in any case.
    bool IsKey(std::string_view key) const;

    /// The class of what is stored, which may be a reference.
    virtual const Type& ContainedType() const = 0;
    /// What is stored or, for a reference, what that finds.
    virtual Praxim::Value GetValue() const = 0;
    std::string ToString() const;

    /// What it stores or refers to, if that is of just this class.
    std::optional<Praxim::Value> TryGetAs(const Type& type) const;
    template <class T>
    std::optional<T> TryGetAs() const {
        const std::optional<Praxim::Value> value = TryGetAs(TypeOf<T>());
        return value ? value->TryAs<T>() : std::nullopt;
    }

    /// Throws `InvalidCastException` where `TryGetAs` gives nothing.
    template <class T>
    T GetAs() const {
        if (std::optional<T> value = TryGetAs<T>()) return *std::move(value);
        ThrowCannotCast(TypeOf<T>());
    }

    template <class T>
    bool ContainsOrReferences() const {
        return ContainedType() == TypeOf<T>() || ResolvedType() == TypeOf<T>();
    }

    /// The key. The first one given stays: a later one is ignored.
    const std::string& Name() const { return name; }
    void SetName(std::string key);

private:
    virtual const Type& ResolvedType() const = 0;
    virtual Praxim::Value StoredValue() const = 0;
    [[noreturn]] void ThrowCannotCast(const Type& type) const;

    std::string name;
};

template <class T>
class OptionalDataOf final : public OptionalData {
public:
    static void Describe(TypeBuilder<OptionalDataOf>& type) {
        type.template Base<OptionalData>().Property("Value", &OptionalDataOf::Value, &OptionalDataOf::SetValue);
    }

    OptionalDataOf() = default;
    OptionalDataOf(std::string name, T value) {
        SetName(std::move(name));
        SetValue(std::move(value));
    }

    const Type& ContainedType() const override { return TypeOf<T>(); }
    Praxim::Value GetValue() const override {
        if constexpr (IsReference) {
            return Praxim::Value(ResourceReference::Resolve(value));
        } else {
            return StoredValue();
        }
    }

    /// What is stored. The first value given stays: a later one is ignored.
    const T& Value() const { return value; }
    void SetValue(T given) {
        if (std::exchange(isValueSet, true)) return;
        value = std::move(given);
    }

private:
    static constexpr bool IsReference = std::derived_from<T, ResourceReference>;

    const Type& ResolvedType() const override {
        if constexpr (IsReference) {
            return TypeOf<typename T::Referent>();
        } else {
            return TypeOf<T>();
        }
    }
    Praxim::Value StoredValue() const override { return Praxim::Value(value); }

    T value{};
    bool isValueSet = false;
};

using OptionalDataList = std::vector<std::shared_ptr<OptionalData>>;

/// The annotation of a described list of optional data, or of a single one: their element names.
Xml::Choices OptionalDataKinds();

/// Lookups by key, in any case. A key that occurs twice throws `InvalidOperationException`.
namespace OptionalDataHelperExtensions {

/// Null when there is none.
const OptionalData* Find(const OptionalDataList& container, std::string_view key);
bool HasKey(const OptionalDataList& container, std::string_view key);
/// A number or a flag has a fallback; a text or a record, a default value.
[[noreturn]] void ThrowNotFound(std::string_view key, const Type& type, bool isNumberOrFlag);

/// Nothing when the key is missing or holds another kind of value.
template <class T>
std::optional<T> TryGet(const OptionalDataList& container, std::string_view key) {
    const OptionalData* data = Find(container, key);
    return data ? data->TryGetAs<T>() : std::nullopt;
}

/// Throws `ArgumentNullException` when there is neither a value nor a fallback.
template <class T>
T Get(const OptionalDataList& container, std::string_view key, std::optional<T> fallback = {}) {
    if (std::optional<T> value = TryGet<T>(container, key)) return *std::move(value);
    if (!fallback) ThrowNotFound(key, TypeOf<T>(), std::is_arithmetic_v<T>);
    return *std::move(fallback);
}

inline bool GetBool(const OptionalDataList& container, std::string_view key, std::optional<bool> fallback = {}) {
    return Get(container, key, fallback);
}
inline float GetFloat(const OptionalDataList& container, std::string_view key, std::optional<float> fallback = {}) {
    return Get(container, key, fallback);
}
inline std::string GetString(const OptionalDataList& container, std::string_view key,
                             std::optional<std::string> fallback = {}) {
    return Get(container, key, std::move(fallback));
}
inline LocalizedString GetLocalizedString(const OptionalDataList& container, std::string_view key,
                                          std::optional<LocalizedString> fallback = {}) {
    return Get(container, key, std::move(fallback));
}
inline ScoringDefinition GetScoringDefinition(const OptionalDataList& container, std::string_view key,
                                              std::optional<ScoringDefinition> fallback = {}) {
    return Get(container, key, std::move(fallback));
}

/// Every value of that kind, in order.
template <class T>
std::vector<T> GetValues(const OptionalDataList& container) {
    std::vector<T> values;
    for (const std::shared_ptr<OptionalData>& data : container) {
        if (std::optional<T> value = data ? data->TryGetAs<T>() : std::nullopt) values.push_back(*std::move(value));
    }
    return values;
}

inline std::vector<ScoringDefinition> GetScoringDefinitions(const OptionalDataList& container) {
    return GetValues<ScoringDefinition>(container);
}

}  // namespace OptionalDataHelperExtensions

/// A record that carries optional data.
class IOptionalData {
public:
    virtual const OptionalDataList& OptionalDatas() const = 0;

    template <class T>
    std::optional<T> TryGet(std::string_view key) const {
        return OptionalDataHelperExtensions::TryGet<T>(OptionalDatas(), key);
    }
    template <class T>
    T Get(std::string_view key, std::optional<T> fallback = {}) const {
        return OptionalDataHelperExtensions::Get<T>(OptionalDatas(), key, std::move(fallback));
    }
    bool GetBool(std::string_view key, std::optional<bool> fallback = {}) const { return Get(key, fallback); }
    bool HasKey(std::string_view key) const { return OptionalDataHelperExtensions::HasKey(OptionalDatas(), key); }
    std::vector<ScoringDefinition> GetScoringDefinitions() const;

protected:
    ~IOptionalData() = default;
};

}  // namespace Praxim
