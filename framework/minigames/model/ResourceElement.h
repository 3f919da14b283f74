#pragma once

#include <optional>
#include <string_view>

#include "framework/foundation/reflection/TypeUtility.h"
#include "framework/services/data/OptionalData.h"
#include "framework/services/data/ResourceData.h"

namespace Praxim {

/// A record of downloaded content that may carry named optional values. A record whose document gives it no
/// `OptionalData` has none at all, and every lookup on it throws `ArgumentNullException`.
class ResourceElement : public ResourceData, public IOptionalData {
public:
    static void Describe(TypeBuilder<ResourceElement>& type);

    bool HasOptionalData() const { return optionalDatas.has_value(); }
    const OptionalDataList& OptionalDatas() const override;
    void SetOptionalDatas(OptionalDataList values) { optionalDatas = std::move(values); }

    /// Whether a value has that name, in any case.
    bool HasKey(std::string_view key) const { return IOptionalData::HasKey(key); }

    /// The one value of that name, if it is a `T`. Throws `InvalidOperationException` when the name occurs twice.
    template <class T>
    std::optional<T> TryGet(std::string_view key) const {
        return IOptionalData::TryGet<T>(key);
    }

    /// Throws `KeyNotFoundException` when there is no such value, and `InvalidCastException` when it is no `T`.
    template <class T>
    T Get(std::string_view key) const {
        const OptionalData* data = OptionalDataHelperExtensions::Find(OptionalDatas(), key);
        if (!data) throw KeyNotFoundException(std::string(key));
        if (std::optional<T> value = data->TryGetAs<T>()) return *std::move(value);
        ThrowCannotConvert(data->ContainedType(), TypeOf<T>());
    }

private:
    [[noreturn]] static void ThrowCannotConvert(const Type& from, const Type& to);

    std::optional<OptionalDataList> optionalDatas;
};

}  // namespace Praxim
