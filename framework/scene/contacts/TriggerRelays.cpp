/*
 * Turns physics contacts into events that scenes can bind to, after an optional check on who is
 * touching. CompoundTriggerPart forwards contacts to a compound trigger, which counts them per
 * collider and raises one enter and one exit for the whole group. It then also tells a pipe on the
 * visiting object, which raises events of its own. The two exposers are the direct route: they
 * raise an event for each admitted contact without counting.
 */
#include "framework/scene/contacts/TriggerRelays.h"

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/physics3d/Colliders.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "framework/scene/objects/SceneObjectFilter.h"

namespace Praxim {
namespace {

constexpr std::string_view PlayerTag = "Player";

/// Whether the collider counts: the player alone, or what the filter lets through. A debug line tells of one that
/// does not.
bool Admits(bool onlyTriggeredByPlayer, bool useFilter, const Ref<SceneObjectFilterBase>& filter, Collider& other,
            bool debug, std::string_view handler) {
    // The player check replaces the filter: when it is on, the filter is not consulted, even with
    // useFilter set.
    if (onlyTriggeredByPlayer) {
        if (other.Object().Tag() == PlayerTag) return true;
        if (debug) Logger::Info(fmt::format("{}: {} is not the player", handler, other.Object().Name()));
        return false;
    }
    // The filter applies only when it is both switched on and assigned; useFilter without a filter
    // lets everything through.
    if (useFilter && filter && !filter->Allows(other.Object())) {
        if (debug) Logger::Info(fmt::format("{}: {} excluded by filter", handler, other.Object().Name()));
        return false;
    }
    return true;
}

}  // namespace

void TriggerEventSource::Describe(TypeBuilder<TriggerEventSource>& type) {
    type.Base<Component>()
        .Field("isDebugEnabled", &TriggerEventSource::isDebugEnabled)
        .Field("triggerEvents", &TriggerEventSource::triggerEvents);
}

void TriggerEventSource::Debug(std::string_view text) const {
    if (isDebugEnabled) Logger::Info(fmt::format("{}: {}", Object().Name(), text));
}

void CompoundTrigger::Describe(TypeBuilder<CompoundTrigger>& type) {
    type.Base<TriggerEventSource>()
        .Field("onlyTriggeredByPlayer", &CompoundTrigger::onlyTriggeredByPlayer)
        .Field("useFilter", &CompoundTrigger::useFilter)
        .Field("filter", &CompoundTrigger::filter);
}

// The number of parts the collider is touching, and 0 for one never seen. It can be negative after
// an exit without a matching enter, so test for more than zero rather than for nonzero.
int CompoundTrigger::Contacts(const Collider& collider) const {
    const auto found = containedColliders.find(collider.InstanceId());
    return found == containedColliders.end() ? 0 : found->second;
}

// Overlapping parts each report the same collider. Entering part A makes the count 1 and raises
// the event, entering part B makes it 2, leaving A makes it 1, and leaving B makes it 0 and raises
// the exit. Moving from one part to another that overlaps it is therefore not seen outside.
void CompoundTrigger::TriggerEnter(Collider& other) {
    if (!Admits(onlyTriggeredByPlayer, useFilter, filter, other, isDebugEnabled, "CompoundTrigger")) return;
    // Inserts a zero for a collider not seen before, which the next step turns into 1.
    int& count = containedColliders[other.InstanceId()];
    // An exit that came unbalanced left a count below zero; an enter starts from outside again.
    count = std::max(count, 0) + 1;
    if (count != 1) return;
    Debug(other.Object().Name() + " entered");
    // The count is already up to date when listeners run, so one that asks Contacts sees the
    // collider as inside.
    triggerEvents.OnTriggerEnter().Invoke(other);
    Pipe(other, true);
}

void CompoundTrigger::TriggerExit(Collider& other) {
    // The same check as on entering. A collider that was turned away there is turned away here
    // too, rather than being reported as an unbalanced exit.
    if (!Admits(onlyTriggeredByPlayer, useFilter, filter, other, isDebugEnabled, "CompoundTrigger")) return;
    const auto found = containedColliders.find(other.InstanceId());
    if (found == containedColliders.end()) {
        Logger::Error(
            fmt::format("<b><color=orange>{}: A collider ({}) that never entered this compound collider, is "
                        "exiting!</color></b>",
                        "CompoundTrigger", other.Object().Name()));
        Logger::Error("Collider that never entered:" + other.Object().Name(), &other);
        // Leaves an entry at zero, so the full report is given once for this collider; a further
        // stray exit finds the entry and takes the shorter error below.
        containedColliders.emplace(other.InstanceId(), 0);
        return;
    }
    // A collider already at zero drops to -1 and raises no event. The next enter brings it back to
    // 1 from any negative count.
    if (--found->second < 0) {
        Logger::Error("Unexpected collider exit");
        return;
    }
    // Still inside another part. At zero the entry stays in the map, to be counted up again on the
    // next visit.
    if (found->second != 0) return;
    Debug(other.Object().Name() + " left");
    triggerEvents.OnTriggerExit().Invoke(other);
    Pipe(other, false);
}

// The pipe is looked for on the visiting collider's object, not on this trigger. It lets that
// object react to being inside the compound, whose own object is passed as the origin.
void CompoundTrigger::Pipe(Collider& other, bool entering) {
    const Ref<ITriggerEventPipe> pipe = other.GetComponent<ITriggerEventPipe>();
    if (!pipe) return;
    if (entering) {
        pipe->PipeEnter(other, Object());
    } else {
        pipe->PipeExit(other, Object());
    }
}

void CompoundTriggerPart::Describe(TypeBuilder<CompoundTriggerPart>& type) {
    type.Base<Component>().Field("isDebugEnabled", &CompoundTriggerPart::isDebugEnabled);
}

void CompoundTriggerPart::OnCreated() {
    compoundTrigger = GetComponent<ICompoundTrigger>();
    // The object itself comes first, then its parents, inactive ones included, so a part can be
    // created while the compound's object is still switched off.
    if (!compoundTrigger) compoundTrigger = GetComponentInParent<ICompoundTrigger>(Inactive::Include);
    isValid = static_cast<bool>(compoundTrigger);
    if (!isValid)
        Logger::Error("Compound triggers must be childed under an component implementing ICompoundTrigger", this);
}

void CompoundTriggerPart::TriggerEnter(Collider& other) {
    Forward(other, true);
}

void CompoundTriggerPart::TriggerExit(Collider& other) {
    Forward(other, false);
}

void CompoundTriggerPart::Forward(Collider& other, bool entering) {
    const std::string_view operation = entering ? "TriggerEnter" : "TriggerExit";
    // isValid is settled once at creation, so the reference itself is tested again at each
    // contact, in case the compound has gone since.
    if (!isValid || !compoundTrigger) {
        Logger::Warning(fmt::format("{}.CompoundTriggerPart.ITriggerEventHandler.{}({}) CompoundTriggerPart not valid!",
                                    Object().Name(), operation, other.Object().Name()));
        return;
    }
    if (isDebugEnabled) Logger::Info(fmt::format("{}: {} {}", Object().Name(), operation, other.Object().Name()));
    if (entering) {
        compoundTrigger->TriggerEnter(other);
    } else {
        compoundTrigger->TriggerExit(other);
    }
}

void TriggerEventPipe::Describe(TypeBuilder<TriggerEventPipe>& type) {
    type.Base<TriggerEventSource>();
}

// The event carries the collider that was passed in, which CompoundTrigger sets to the visiting
// one, and not the trigger that was entered. The origin appears only in the debug line.
void TriggerEventPipe::PipeEnter(Collider& other, SceneObject& origin) {
    Debug("entered " + origin.Name());
    triggerEvents.OnTriggerEnter().Invoke(other);
}

void TriggerEventPipe::PipeExit(Collider& other, SceneObject& origin) {
    Debug("left " + origin.Name());
    triggerEvents.OnTriggerExit().Invoke(other);
}

void TriggerEventExposer::Describe(TypeBuilder<TriggerEventExposer>& type) {
    type.Base<Component>()
        .Field("triggerEvents", &TriggerEventExposer::triggerEvents)
        .Field("onlyTriggeredByPlayer", &TriggerEventExposer::onlyTriggeredByPlayer)
        .Field("useFilter", &TriggerEventExposer::useFilter)
        .Field("filter", &TriggerEventExposer::filter)
        .Field("isDebugEnabled", &TriggerEventExposer::isDebugEnabled);
}

// Only reports the setup error; the component goes on running. The wait until the first frame
// leaves time for a collider that is added or configured after creation.
void TriggerEventExposer::OnFirstFrame() {
    const Ref<Collider> collider = GetComponent<Collider>();
    if (!collider || !collider->IsTrigger()) Logger::Error("No collider configured as trigger on object", this);
}

void TriggerEventExposer::OnTriggerEnter(Collider& other) {
    // Nothing is counted here, so a visitor with two colliders raises two enters. Contacts that
    // arrive while the component is disabled are dropped, not kept for later: disabling it between
    // enter and exit means that no exit is raised.
    if (!Enabled() || !Admits(onlyTriggeredByPlayer, useFilter, filter, other, isDebugEnabled, "TriggerEventExposer"))
        return;
    if (isDebugEnabled) Logger::Info(fmt::format("{}: {} entered", Object().Name(), other.Object().Name()));
    triggerEvents.OnTriggerEnter().Invoke(other);
}

void TriggerEventExposer::OnTriggerExit(Collider& other) {
    if (!Enabled() || !Admits(onlyTriggeredByPlayer, useFilter, filter, other, isDebugEnabled, "TriggerEventExposer"))
        return;
    if (isDebugEnabled) Logger::Info(fmt::format("{}: {} left", Object().Name(), other.Object().Name()));
    triggerEvents.OnTriggerExit().Invoke(other);
}

void CollisionEventExposer::Describe(TypeBuilder<CollisionEventExposer>& type) {
    type.Base<Component>()
        .Field("collisionEvents", &CollisionEventExposer::collisionEvents)
        .Field("useFilter", &CollisionEventExposer::useFilter)
        .Field("filter", &CollisionEventExposer::filter)
        .Field("isDebugEnabled", &CollisionEventExposer::isDebugEnabled);
}

// Admits the collision unless a filter is switched on, assigned, and refuses the other object. A
// collision without an OtherObject has nothing to test and passes, which also guards the
// dereference that follows.
bool CollisionEventExposer::Admits(const Collision& collision) const {
    if (!useFilter || !filter || !collision.OtherObject || filter->Allows(*collision.OtherObject)) return true;
    if (isDebugEnabled)
        Logger::Info(fmt::format("CollisionEventExposer: {} excluded by filter", collision.OtherObject->Name()));
    return false;
}

void CollisionEventExposer::OnCollisionEnter(const Collision& collision) {
    if (!Admits(collision)) return;
    if (isDebugEnabled) Logger::Info(Object().Name() + ": collision entered");
    collisionEvents.OnCollisionEnter().Invoke(collision);
}

// The filter is asked afresh on exit, so a filter whose answer changes during the contact can let
// through one half of the pair without the other.
void CollisionEventExposer::OnCollisionExit(const Collision& collision) {
    if (!Admits(collision)) return;
    if (isDebugEnabled) Logger::Info(Object().Name() + ": collision left");
    collisionEvents.OnCollisionExit().Invoke(collision);
}

}  // namespace Praxim
