#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Promise.h"
#include "engine/scene/EngineEvent.h"
#include "framework/foundation/OrvaneException.h"
#include "framework/services/config/SettingsAsset.h"

namespace Praxim {

struct SettingNotFoundException : OrvaneException {
    using OrvaneException::OrvaneException;
};

/// The packaged settings assets by their exact class, and the settings that come with a module's content.
namespace Settings {

namespace Erased {

enum class Change { Modified, Reset };

std::shared_ptr<SettingsAsset> TryGet(const Type& type);
SettingsAsset& Get(const Type& type);
bool Reset(const Type& type);
/// The run's `EngineEvent<T&>` for a change of that class, which `make` makes.
EngineEventBase& Event(const Type& type, Change change, std::unique_ptr<EngineEventBase> (*make)(),
                       void (*raise)(EngineEventBase&, SettingsAsset&));
std::optional<Value> TryGetValue(const Type& type, std::string_view name, std::string_view language,
                                 bool allowConversion, bool warnOnConversion);

template <class T>
void Listen(Change change, bool isSubscribed, ActionOf<T&> handler) {
    using Handlers = EngineEvent<T&>;
    auto& event = static_cast<Handlers&>(Event(
        TypeOf<T>(), change, []() -> std::unique_ptr<EngineEventBase> { return std::make_unique<Handlers>(); },
        [](EngineEventBase& raised, SettingsAsset& asset) {
            static_cast<Handlers&>(raised).Invoke(static_cast<T&>(asset));
        }));
    isSubscribed ? event.AddListener(std::move(handler)) : event.RemoveListener(handler);
}

}  // namespace Erased

/// The run's copy of the asset of that exact class, if a lookup has made it; it makes none.
std::shared_ptr<SettingsAsset> GetRuntimeCopy(const Type& type);

/// The run's copy of the asset, which may be changed; null when none is packaged. Of several, the first by name counts.
template <std::derived_from<SettingsAsset> T>
std::shared_ptr<T> TryGet() {
    return std::static_pointer_cast<T>(Erased::TryGet(TypeOf<T>()));
}

/// Throws `SettingNotFoundException` where `TryGet` gives null.
template <std::derived_from<SettingsAsset> T>
T& Get() {
    return static_cast<T&>(Erased::Get(TypeOf<T>()));
}

/// Gives the run's copy the packaged values again. False, and logged, when there is no copy.
template <std::derived_from<SettingsAsset> T>
bool Reset() {
    return Erased::Reset(TypeOf<T>());
}

void NotifyModified(SettingsAsset& asset);

template <std::derived_from<SettingsAsset> T>
void OnModified(bool isSubscribed, ActionOf<T&> handler) {
    Erased::Listen<T>(Erased::Change::Modified, isSubscribed, std::move(handler));
}

template <std::derived_from<SettingsAsset> T>
void OnReset(bool isSubscribed, ActionOf<T&> handler) {
    Erased::Listen<T>(Erased::Change::Reset, isSubscribed, std::move(handler));
}

/// Takes in the downloaded resource "Settings".
Promise InitializeLocalizedSettings(const std::string& document);

/// A downloaded setting, by its name in any case, in the current language unless another is given. Nothing when there
/// is none, or when it is no `T`, which is logged. Flags, numbers and texts convert into each other if that is allowed.
template <class T>
std::optional<T> TryGetValue(std::string_view name, std::string_view overrideLanguage = {},
                             bool allowConversion = false, bool warnOnConversion = false) {
    const std::optional<Value> value =
        Erased::TryGetValue(TypeOf<T>(), name, overrideLanguage, allowConversion, warnOnConversion);
    return value ? value->TryAs<T>() : std::nullopt;
}

}  // namespace Settings

namespace SettingsAssetExtensions {

/// `Settings::OnModified` for the asset's class.
template <std::derived_from<SettingsAsset> T>
void OnModified(const T&, bool isSubscribed, ActionOf<T&> handler) {
    Settings::OnModified<T>(isSubscribed, std::move(handler));
}

}  // namespace SettingsAssetExtensions
}  // namespace Praxim
