/*
 * Turns a component's switches, its own and its object's, into callbacks. `SetEnabled` and `End`
 * both go through `Reconcile`, which compares the wanted state with the recorded one and calls
 * only for the difference. `End` marks the component dead first, so that `Reconcile` finds it
 * absent, disables it and stops its routines before `OnDestroyed`.
 */
#include "engine/scene/Component.h"

#include <fmt/format.h>

#include "engine/scene/World.h"

namespace Praxim {

void Component::Describe(TypeBuilder<Component>& type) {
    type.Field("enabled", &Component::enabled, &Component::SetEnabled);
}

std::string Component::ToString() const {
    return fmt::format("{} ({})", Object().Name(), GetType().Name());
}

void Component::SetEnabled(bool value) {
    if (std::exchange(enabled, value) == value || !object) return;
    object->MarkRestructured();
    // One that an activation in progress has not reached yet keeps its turn.
    if (created) Reconcile();
}

void Component::Reconcile() {
    const auto isPresent = [this] { return object->activeInHierarchy && fate < Fate::Dying; };
    if (!created && isPresent()) {
        created = true;
        Guarded([this] { OnCreated(); }, this);
    }
    // Presence is asked again, since `OnCreated` may have switched the object off or destroyed the
    // component. The new state is stored before the callback, so that a `SetEnabled` from inside
    // it does not repeat the same callback.
    if (const bool wanted = enabled && isPresent(); std::exchange(running, wanted) != wanted) {
        if (wanted) object->world.Enlist(*this);
        Guarded([&] { wanted ? OnEnabled() : OnDisabled(); }, this);
    }
    // Disabling alone leaves the routines running.
    if (hasRoutines && !isPresent()) StopAllRoutines();
}

void Component::End() {
    if (fate == Fate::Dead) return;
    fate = Fate::Dead;
    Reconcile();
    if (created) Guarded([this] { OnDestroyed(); }, this);
}

void Component::DestroyImmediate() {
    if (fate >= Fate::Dying) return;
    SceneObject& owner = Object();
    if (this == owner.transform) throw InvalidOperationException("An object cannot do without its transform.");
    // Whoever it tells of its going must no longer count it.
    enabled = false;
    End();
    EndLifetime();

    // Looked up only now, since the callbacks in `End` may have changed the list.
    const auto place = std::ranges::find(owner.components, this, &std::unique_ptr<Component>::get);
    owner.world.Bury(std::move(*place));
    owner.components.erase(place);
    owner.MarkRestructured();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!Object().activeInHierarchy || fate >= Fate::Dying) {
        Logger::Error(fmt::format("A routine cannot start on the inactive object '{}'.", object->Name()), this);
        return {};
    }
    // Set before the start, since the first step runs inside it and may already call
    // `StopAllRoutines`.
    hasRoutines = true;
    return object->world.routines.Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (std::exchange(hasRoutines, false)) object->world.routines.Stop(*this);
}

}  // namespace Praxim
