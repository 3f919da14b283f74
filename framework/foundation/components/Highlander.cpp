/*
 * Keeps one registered instance for each manager class and settles what happens when another turns
 * up. OnCreated registers the newcomer if the slot is empty, resolves a duplicate otherwise, then
 * calls OnAwake. FindOrCreate fills an empty slot on demand, preferring active instances to
 * inactive ones, and those to a new object. OnDestroyed reads the same slot to tell a duplicate
 * from the registered instance, so the slot has to be settled before an instance is destroyed.
 */
#include "framework/foundation/components/Highlander.h"

#include <vector>

#include <fmt/format.h>

#include "engine/scene/Scene.h"
#include "framework/foundation/components/HighlanderDebug.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {
namespace {

bool Logs(DebugLevel level) {
    // DebugLevelGlobal() creates no HighlanderDebug, so logging while an instance is being set up
    // cannot start the creation of another.
    return Allow(HighlanderDebug::DebugLevelGlobal(), level);
}

void ReportInactive(const std::vector<Ref<Landerbase>>& instances, const Type& type) {
    if (instances.size() > 1) {
        Logger::Error(fmt::format("Detected more than one {}!", type.Name()));
        for (int number = 1; const Ref<Landerbase>& instance : instances) {
            Logger::Error(fmt::format("Instance nr. {} is attached to {}", number++, instance->Object().Name()),
                          instance.Get());
        }
    }
    Logger::Info(fmt::format("[Highlander] Located {}. It is not active in hierarchy.", type.Name()),
                 instances.front().Get());
}

void DestroyAllButFirst(const std::vector<Ref<Landerbase>>& instances) {
    if (instances.size() < 2) return;
    Logger::Error(
        "[Highlander] Something went really wrong  - there should never be more than 1 Highlander!"
        "The others will be destroyed, but you probably did something wrong.");
    // Index 0 is the instance that FindOrCreate has just registered, so it is the one to keep.
    for (size_t i = 1; i < instances.size(); ++i) instances[i]->Destroy();
}

}  // namespace

bool Landerbase::IsDuplicateInstance() const {
    // An empty slot makes nobody a duplicate.
    return Registered() && Registered() != this;
}

void Landerbase::FindOrCreate(Registration& registration, const Type& type) {
    const auto find = [&](Inactive inactive) {
        std::vector<Ref<Landerbase>> found = Scenes::FindComponents<Landerbase>(inactive);
        // The search returns managers of every class. Each Lowlander<T> has its own slot, so the
        // slot's address tells whether an instance belongs to the class being looked for.
        std::erase_if(found, [&](const auto& other) { return &other->Registered() != &registration; });
        return found;
    };

    if (const auto active = find(Inactive::Skip); !active.empty()) {
        // Registered before the others are destroyed, so that their OnDestroyed sees them as
        // duplicates and skips OnOnDestroy.
        registration = active.front();
        DestroyAllButFirst(active);
    } else if (const auto inactive = find(Inactive::Include); !inactive.empty()) {
        registration = inactive.front();
        // Extra inactive instances are only reported here, not destroyed.
        ReportInactive(inactive, type);
    } else {
        const std::string name = "[Highlander] " + type.FullName();
        registration = SceneObject::Create(name)->AddComponent(type).As<Landerbase>();
        Logger::Info(fmt::format("[Highlander] An instance of {} is needed in the scene,\nso '{}' was created.",
                                 type.FullName(), name));
    }
}

void Landerbase::OnCreated() {
    if (Logs(DebugLevel::Verbose)) Logger::Info(GetType().Name() + ".OnCreated()");
    Initialize();
    // Initialize has filled an empty slot by now, so a first instance never counts as a duplicate.
    // OnAwake comes last, when a transient newcomer already holds the slot and the older one's
    // data.
    if (IsDuplicateInstance()) HandleDuplicateInstance(*Registered());
    OnAwake();
}

void Landerbase::Initialize() {
    if (Logs(DebugLevel::Verbose)) Logger::Info(GetType().Name() + ".Initialize()");
    if (!Registered()) Registered() = this;
    // Marks the registered instance, which for a duplicate is the older one and not this.
    if (!IsTransient()) Registered()->Immortalize();
}

void Landerbase::Immortalize() {
    Object().KeepAcrossLoads();
    if (!Object().Parent()) return;
    const std::string message =
        GetType().Name() + " is not on a root object but the root has now been marked as KeepAcrossLoads";
    Logger::Warning(Log::MethodWarning(this, "Immortalize", message), this);
}

void Landerbase::HandleDuplicateInstance(Landerbase& older) {
    const std::string& name = GetType().Name();
    if (Logs(DebugLevel::Info)) Logger::Info(name + ".HandleDuplicateInstance");

    if (IsTransient()) {
        // The slot moves first, so the older instance is the duplicate when its OnDestroyed runs.
        // TakeOver has to precede the destruction, as it reads the older instance.
        Registered() = this;
        TakeOver(older);
        if (Logs(DebugLevel::Verbose)) Logger::Info("Destroying old highlander: " + name);
        DestroySceneObjectOnDuplicate() ? older.Object().Destroy() : older.Destroy();
        return;
    }
    if (Logs(DebugLevel::Warning)) {
        Logger::Warning(
            fmt::format("Non-transient {}s must be destroyed explicitly before spawning a new instance, "
                        "the newly spawned instance will no self-destruct",
                        name));
    }
    // The newcomer's whole object goes, with its other components; DestroySceneObjectOnDuplicate
    // is asked only in the transient case.
    Object().Destroy();
}

void Landerbase::OnDestroyed() {
    const std::string& name = GetType().Name();
    if (IsDuplicateInstance()) {
        if (Logs(DebugLevel::Warning)) {
            Logger::Warning(fmt::format("Duplicate {} instance destroyed at runtime.", name), this);
        }
        return;
    }
    // Quitting ends every manager, so only a loss during the run is worth a warning.
    if (!IsTransient() && !Engine::Current().IsQuitting()) {
        Logger::Warning(fmt::format("Non-transient singleton destroyed... ({})", name), this);
    }
    // The registration empties by itself after this call, so the hook can still ask for the instance.
    OnOnDestroy();
}

}  // namespace Praxim
