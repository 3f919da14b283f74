#include "framework/services/config/Settings.h"

#include <map>
#include <set>
#include <typeindex>
#include <unordered_map>

#include "engine/markup/Markup.h"
#include "engine/markup/MarkupFile.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"

namespace Praxim::Settings {
namespace {

struct Handlers {
    std::unique_ptr<EngineEventBase> event;
    void (*raise)(EngineEventBase&, SettingsAsset&) = nullptr;
};

struct Registry {
    /// Null for a class that was looked for in vain.
    std::unordered_map<const Type*, std::shared_ptr<SettingsAsset>> runtimeCopies;
    std::map<std::pair<std::type_index, Erased::Change>, Handlers> handlers;
    /// Packaged files that cannot be read, each reported once.
    std::set<std::string, std::less<>> broken;
};

Registry& TheRegistry() {
    return Engine::Current().State<Registry>();
}

/// The class of the asset in a packaged file, or nothing for a file whose markup is broken: that one is left out, so
/// that it costs no other class its settings.
const std::string* StoredClass(const std::string& file) {
    auto& broken = TheRegistry().broken;
    if (broken.contains(file)) return nullptr;
    try {
        return &MarkupFile::Load(file).root.name;
    } catch (const MarkupException& error) {
        Logger::Error(std::string("A packaged settings file is left out: ") + error.what());
        broken.insert(file);
        return nullptr;
    }
}

/// Only the file of the class that is asked for is mapped, so a layer needs none of the classes above it.
std::optional<OwnedInstance> ReadStored(const Type& type) {
    for (const std::string& name : Resources::List("Config", ".xml")) {
        const std::string* stored = StoredClass(name);
        if (stored && *stored == type.Name()) return Markup::ReadAsset(name, type);
    }
    return std::nullopt;
}

void Notify(SettingsAsset& asset, Erased::Change change) {
    const auto& handlers = TheRegistry().handlers;
    const auto found = handlers.find({typeid(asset), change});
    if (found != handlers.end()) found->second.raise(*found->second.event, asset);
}

}  // namespace

std::shared_ptr<SettingsAsset> Erased::TryGet(const Type& type) {
    auto& copies = TheRegistry().runtimeCopies;
    if (const auto known = copies.find(&type); known != copies.end()) return known->second;

    const std::optional<OwnedInstance> stored = ReadStored(type);
    const std::shared_ptr<SettingsAsset> copy = stored ? stored->As<SettingsAsset>() : nullptr;
    if (stored && !copy) throw InvalidOperationException(type.Name() + " does not describe its base SettingsAsset.");
    return copies[&type] = copy;
}

std::shared_ptr<SettingsAsset> GetRuntimeCopy(const Type& type) {
    const auto& copies = TheRegistry().runtimeCopies;
    const auto copy = copies.find(&type);
    return copy == copies.end() ? nullptr : copy->second;
}

SettingsAsset& Erased::Get(const Type& type) {
    if (const std::shared_ptr<SettingsAsset> asset = TryGet(type)) return *asset;
    throw SettingNotFoundException(type.Name() + " was not found.");
}

bool Erased::Reset(const Type& type) {
    const std::optional<OwnedInstance> stored = ReadStored(type);
    if (!stored) {
        Logger::Error("Original copy of " + type.Name() + " not found!!!");
        return false;
    }
    const auto& copies = TheRegistry().runtimeCopies;
    const auto copy = copies.find(&type);
    if (copy == copies.end() || !copy->second) {
        Logger::Warning("No runtime-copy has been created yet for " + type.Name());
        return false;
    }
    Instance::Of(*copy->second).CopyFrom(**stored);
    Notify(*copy->second, Change::Reset);
    return true;
}

EngineEventBase& Erased::Event(const Type& type, Change change, std::unique_ptr<EngineEventBase> (*make)(),
                               void (*raise)(EngineEventBase&, SettingsAsset&)) {
    Handlers& handlers = TheRegistry().handlers[{type.Id(), change}];
    if (!handlers.event) handlers = {make(), raise};
    return *handlers.event;
}

void NotifyModified(SettingsAsset& asset) {
    Notify(asset, Erased::Change::Modified);
}

}  // namespace Praxim::Settings
