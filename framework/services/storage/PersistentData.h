#pragma once

#include <cstddef>
#include <string>

namespace Praxim {

/// One stored preference, an `int`, a `bool` or a `std::string`, under the key "prefix-name". The value lives in the
/// run's `Preferences`, so any number of these can stand for it.
template <class T>
class PersistentData {
public:
    /// Logs an error if the key was given another default before.
    PersistentData(const std::string& prefix, std::string name, T defaultValue);
    virtual ~PersistentData() = default;
    PersistentData(const PersistentData&) = default;
    PersistentData& operator=(const PersistentData&) = default;

    const std::string& Name() const { return name; }
    /// The whole key.
    const std::string& InternalName() const { return key; }
    const T& DefaultValue() const { return defaultValue; }

    /// The first reading stores the default.
    T Value() const;
    /// Stores it only when it differs from what is stored.
    void SetValue(const T& value) const;

    /// Of the name and the value stored now.
    size_t GetHashCode() const;

protected:
    /// Stores it, and then tells `OnValueChangedInternal`.
    void SetValueInternal(const T& value) const;
    virtual void OnValueChangedInternal() const {}

private:
    std::string name;
    std::string key;
    T defaultValue;
};

/// Preferences of the user who is signed in when they are made, or of the module if nobody is.
namespace LocalPrefsWrapper {

/// The prefix that a preference made now would get.
std::string GetHash();
/// Saves what has changed now, rather than in a moment; the file is written in the background all the same.
void Persist();

template <class T>
struct LocalPrefsWrapperBase : PersistentData<T> {
    explicit LocalPrefsWrapperBase(std::string name, T defaultValue = {})
        : PersistentData<T>(GetHash(), std::move(name), std::move(defaultValue)) {}
};

using Int = LocalPrefsWrapperBase<int>;
using Bool = LocalPrefsWrapperBase<bool>;
using String = LocalPrefsWrapperBase<std::string>;

}  // namespace LocalPrefsWrapper

/// Preferences of the device, whoever uses it.
namespace DevicePref {

/// The prefix of every device preference: "dp".
inline std::string GetPrefix() {
    return "dp";
}

template <class T>
struct DevicePrefsWrapperBase : PersistentData<T> {
    explicit DevicePrefsWrapperBase(std::string name, T defaultValue = {})
        : PersistentData<T>(GetPrefix(), std::move(name), std::move(defaultValue)) {}
};

using Int = DevicePrefsWrapperBase<int>;
using Bool = DevicePrefsWrapperBase<bool>;
using String = DevicePrefsWrapperBase<std::string>;

}  // namespace DevicePref
}  // namespace Praxim
