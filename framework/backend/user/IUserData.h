#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/foundation/serialization/JsonConverter.h"

namespace Praxim {

/// A user's values by key, which follow them from device to device. All are stored as text; a getter throws
/// `FormatException` for one that is not of its kind.
class IUserData {
public:
    bool HasKey(std::string_view key) const { return GetValue(key).has_value(); }

    std::string GetString(std::string_view key, std::string fallback = {}) const;
    void SetString(std::string_view key, std::string value) { SetValue(key, std::move(value)); }
    float GetFloat(std::string_view key, float fallback = 0) const;
    void SetFloat(std::string_view key, float value);
    bool GetBool(std::string_view key, bool fallback = false) const;
    void SetBool(std::string_view key, bool value);
    int GetInt(std::string_view key, int fallback = 0) const;
    void SetInt(std::string_view key, int value);

    /// A text as it is, anything else as JSON.
    template <class T>
    T Get(std::string_view key, T fallback = {}) const {
        if constexpr (std::same_as<T, std::string>) {
            return GetString(key, std::move(fallback));
        } else {
            return JsonConverter::Deserialize<T>(GetString(key)).value_or(std::move(fallback));
        }
    }
    template <class T>
    void Set(std::string_view key, const T& value) {
        if constexpr (std::constructible_from<std::string, T>) {
            SetValue(key, std::string(value));
        } else {
            SetValue(key, JsonConverter::Serialize(value));
        }
    }

    /// Makes this user's next load erase their data, here and on the backend.
    virtual void Purge() = 0;
    /// Loads again, unless there are changes that the backend is about to get.
    virtual void Refresh() = 0;
    /// Uploads now. Changes are uploaded by themselves a second after the last one.
    virtual void Save() = 0;

protected:
    ~IUserData() = default;

private:
    virtual std::optional<std::string> GetValue(std::string_view key) const = 0;
    virtual void SetValue(std::string_view key, std::string value) = 0;
};

}  // namespace Praxim
