/*
 * Reads and writes single preferences through the current Preferences store, which holds the
 * value; a PersistentData object holds just its name, key and default. Writes go through
 * SetValueInternal, so OnValueChangedInternal hears of each one, including the default that a
 * first reading stores. The first default given for a key is remembered in the engine's state, to
 * expose later ones that differ.
 */
#include "framework/services/storage/PersistentData.h"

#include <concepts>
#include <functional>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/platform/Preferences.h"
#include "engine/reflection/Value.h"
#include "engine/scene/Engine.h"
#include "framework/services/config/App.h"
#include "framework/services/config/BackendLink.h"

namespace Praxim {
namespace {

struct RegisteredDefaults {
    Strings::Map<Value> byKey;
};

void LogDefaultValueCollisions(const std::string& key, const Value& value) {
    const Value& first = Engine::Current().State<RegisteredDefaults>().byKey.try_emplace(key, value).first->second;
    if (first == value) return;
    Logger::Error(fmt::format("PrefWrapper<Preferences> key name '{}' has differing default values! -> '{}' vs '{}' !",
                              key, value.ToString(), first.ToString()));
}

}  // namespace

// The key is built from this->name because the parameter has been moved from by then; this relies
// on name being declared before key.
template <class T>
PersistentData<T>::PersistentData(const std::string& prefix, std::string name, T defaultValue)
    : name(std::move(name)), key(prefix + "-" + this->name), defaultValue(std::move(defaultValue)) {
    LogDefaultValueCollisions(key, this->defaultValue);
}

template <class T>
T PersistentData<T>::Value() const {
    const Preferences& store = Preferences::Current();
    if (!store.HasKey(key)) SetValueInternal(defaultValue);
    if constexpr (std::same_as<T, std::string>) {
        return store.GetString(key);
    } else if constexpr (std::same_as<T, bool>) {
        return store.GetInt(key) == 1;
    } else {
        return store.GetInt(key);
    }
}

template <class T>
void PersistentData<T>::SetValue(const T& value) const {
    // Value() first stores the default for a missing key, so a first SetValue can notify twice:
    // once for the default and once for the new value.
    if (Value() != value) SetValueInternal(value);
}

template <class T>
size_t PersistentData<T>::GetHashCode() const {
    return std::hash<std::string>{}(name) ^ std::hash<T>{}(Value());
}

template <class T>
void PersistentData<T>::SetValueInternal(const T& value) const {
    if constexpr (std::same_as<T, std::string>) {
        Preferences::Current().SetString(key, value);
    } else {
        Preferences::Current().SetInt(key, value);
    }
    OnValueChangedInternal();
}

// The template bodies are in this file, so a further type needs its own line here to link.
template class PersistentData<int>;
template class PersistentData<bool>;
template class PersistentData<std::string>;

std::string LocalPrefsWrapper::GetHash() {
    const BackendLink& backend = BackendLink::Current();
    return backend.IsLoggedIn() ? backend.UserHash() : App::Info::ClientCompanyName() + "_" + App::Info::ModuleName();
}

void LocalPrefsWrapper::Persist() {
    Preferences::Current().Save();
}

}  // namespace Praxim
