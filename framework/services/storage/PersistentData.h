#pragma once

#include <string>

namespace Praxim {

/// One stored preference, an `int`, a `bool` or a `std::string`, under the key "prefix-name". The value lives in the
/// run's `Preferences`, so any number of these can stand for it.
template <class T>
class PersistentData {
public:
    /// Logs an error if the key was given another default before.
    PersistentData(const std::string& prefix, std::string name, T defaultValue);

    const std::string& Name() const { return name; }
    /// The whole key.
    const std::string& InternalName() const { return key; }
    const T& DefaultValue() const { return defaultValue; }

    /// The first reading stores the default.
    T Value() const;
    void SetValue(const T& value) const;

private:
    std::string name;
    std::string key;
    T defaultValue;
};

/// Preferences of the user who is signed in when they are made, or of the module if nobody is.
namespace LocalPrefsWrapper {

/// The prefix that a preference made now would get.
std::string GetHash();
/// Saves what has changed now, rather than in a moment.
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

template <class T>
struct DevicePrefsWrapperBase : PersistentData<T> {
    explicit DevicePrefsWrapperBase(std::string name, T defaultValue = {})
        : PersistentData<T>("dp", std::move(name), std::move(defaultValue)) {}
};

using Int = DevicePrefsWrapperBase<int>;
using Bool = DevicePrefsWrapperBase<bool>;
using String = DevicePrefsWrapperBase<std::string>;

}  // namespace DevicePref
}  // namespace Praxim
