/*
 * Ties a proxy to its subject in two independent ways. Place compares both poses with the stored
 * ones and, when either differs, writes the follower's place and turn from the side that bind
 * makes the leader. Enabling or disabling the proxy can switch the subject through
 * SetSubjectActiveState, which raises the activation events only when the state really changes.
 * Proxies on the same object can listen to those events, so one switch may spread among them. Both
 * ways get the subject through Subject(), which falls back to a search by name.
 */
#include "framework/scene/objects/SceneObjectProxy.h"

#include <fmt/format.h>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

void SceneObjectActivationEvents::Describe(TypeBuilder<SceneObjectActivationEvents>& type) {
    type.Field("activeStateChanged", &SceneObjectActivationEvents::activeStateChanged)
        .Field("onBecameActive", &SceneObjectActivationEvents::onBecameActive)
        .Field("onBecameInactive", &SceneObjectActivationEvents::onBecameInactive);
}

void SceneObjectActivationEvents::RemoveAllListeners() {
    activeStateChanged.RemoveAllListeners();
    onBecameActive.RemoveAllListeners();
    onBecameInactive.RemoveAllListeners();
}

// The stored poses are not registered: they belong to the running object, and Place fills them
// itself.
void SceneObjectProxy::Describe(TypeBuilder<SceneObjectProxy>& type) {
    using Self = SceneObjectProxy;
    type.Base<Component>()
        .Field("subject", &Self::subject)
        .Field("bind", &Self::bind)
        .Field("positionSync", &Self::positionSync)
        .Field("syncAxis", &Self::syncAxis)
        .Field("positionOffset", &Self::positionOffset)
        .Field("rotationSync", &Self::rotationSync)
        .Field("activeStateSyncingMode", &Self::activeStateSyncingMode)
        .Field("syncActiveStateAsOpposite", &Self::syncActiveStateAsOpposite)
        .Field("syncWithSiblingProxies", &Self::syncWithSiblingProxies)
        .Field("activationEvents", &Self::activationEvents)
        .Field("disableSubjectOnProxyAwake", &Self::disableSubjectOnProxyAwake)
        .Field("disableSubjectOnProxyStart", &Self::disableSubjectOnProxyStart)
        .Field("flipBindingOnProxyStart", &Self::flipBindingOnProxyStart)
        .Field("fallbackObjectName", &Self::fallbackObjectName)
        .Field("debugLevel", &Self::debugLevel)
        .Field("lifeTimeState", &Self::lifeTimeState)
        .Method("SetBindingNone", &Self::SetBindingNone)
        .Method("SetBindingSubjectToProxy", &Self::SetBindingSubjectToProxy)
        .Method("SetBindingProxyToSubject", &Self::SetBindingProxyToSubject)
        .Method("SetSubjectActiveState", &Self::SetSubjectActiveState);
}

Ref<SceneObject> SceneObjectProxy::Subject() {
    // A found object is kept, so the search stops after a hit. While it fails, each call searches
    // and warns again. Without a fallback name a missing subject simply comes back empty, so
    // callers must test the result.
    if (!subject && !fallbackObjectName.empty()) {
        Logger::Warning(fmt::format("Reference missing, attempting to find object by name using fallback. ({})",
                                    fallbackObjectName),
                        this);
        subject = Scenes::Find(fallbackObjectName);
    }
    return subject;
}

void SceneObjectProxy::SetLifeTimeState(ObjectLifeTimeState value) {
    if (value != lifeTimeState && Allow(debugLevel, DebugLevel::Verbose)) {
        Logger::Info(fmt::format("Update ObjectLifeTimeState [{}] -> [{}]", static_cast<int>(lifeTimeState),
                                 static_cast<int>(value)),
                     this);
    }
    lifeTimeState = value;
}

void SceneObjectProxy::SetSubjectActiveState(bool state) {
    const auto target = Subject();
    if (Allow(debugLevel, DebugLevel::Verbose)) {
        Logger::Info(fmt::format("SetProxyActive({}) : ({})", state, target ? target->Name() : "none"), this);
    }
    if (!target) {
        if (Allow(debugLevel, DebugLevel::Info)) Logger::Warning("No Subject", this);
        return;
    }
    // This ends the chain between siblings that listen to each other: A switches its subject and
    // raises the event, B switches its own and raises its event, and back in A the state already
    // matches. That needs SetActive to come before the events; raised first, they would find the
    // old state and call round without end.
    if (target->ActiveSelf() == state) return;
    target->SetActive(state);
    activationEvents.activeStateChanged.Invoke(state);
    if (state) {
        activationEvents.onBecameActive.Invoke();
    } else {
        activationEvents.onBecameInactive.Invoke();
    }
}

void SceneObjectProxy::ExecuteOnSiblingProxies(const ActionOf<SceneObjectProxy&>& action) {
    for (const auto& proxy : GetComponents<SceneObjectProxy>()) {
        if (proxy) action(*proxy);
    }
}

void SceneObjectProxy::OnCreated() {
    if (Allow(debugLevel, DebugLevel::Verbose)) Logger::Info(Log::Method(this, "Awake"), this);
    // Returning here also skips the sibling listeners, so this proxy follows no sibling even if a
    // subject is set later.
    if (!Subject()) {
        Logger::Warning(
            fmt::format("{} on {}: its scene object reference is missing and must be assigned in the editor",
                        LogSource(this).GetTypeName(), Object().Name()),
            this);
        return;
    }
    // Goes to the subject directly, so no activation event is raised. The call to Subject() above
    // has already filled the member.
    if (disableSubjectOnProxyAwake) subject->SetActive(false);
    if (!syncWithSiblingProxies) return;
    for (const auto& sibling : GetComponents<SceneObjectProxy>()) {
        // Listening is one way: this proxy follows its siblings, and they follow it only if their
        // own syncWithSiblingProxies is set.
        if (sibling.Get() == this) continue;
        sibling->activationEvents.activeStateChanged.AddListener({this, &SceneObjectProxy::SetSubjectActiveState});
    }
}

void SceneObjectProxy::OnFirstFrame() {
    // Subject() is called for its lookup as well as its answer, since it may fill the member used
    // right after.
    if (disableSubjectOnProxyStart && Subject()) subject->SetActive(false);
    if (!flipBindingOnProxyStart) return;
    // None stays None. The else matters: with two separate tests, SubjectToProxy would be flipped
    // and at once flipped back.
    if (bind == SyncDirection::SubjectToProxy) {
        bind = SyncDirection::ProxyToSubject;
    } else if (bind == SyncDirection::ProxyToSubject) {
        bind = SyncDirection::SubjectToProxy;
    }
}

void SceneObjectProxy::OnEnabled() {
    // OnProxyEnabled acts here alone, while OnProxyActiveStateChanged acts in OnDisabled too. With
    // syncActiveStateAsOpposite set, enabling the proxy switches the subject off and disabling it
    // switches the subject on.
    if (activeStateSyncingMode == SceneObjectProxySyncMode::OnProxyEnabled ||
        activeStateSyncingMode == SceneObjectProxySyncMode::OnProxyActiveStateChanged) {
        SetSubjectActiveState(!syncActiveStateAsOpposite);
    }
}

void SceneObjectProxy::OnDisabled() {
    if (activeStateSyncingMode == SceneObjectProxySyncMode::OnProxyDisabled ||
        activeStateSyncingMode == SceneObjectProxySyncMode::OnProxyActiveStateChanged) {
        SetSubjectActiveState(syncActiveStateAsOpposite);
    }
}

void SceneObjectProxy::OnDestroyed() {
    Logger::Info(Log::Method(this, "OnDestroy"), this);
    activationEvents.RemoveAllListeners();
}

SceneObjectProxy::Pose SceneObjectProxy::PoseOf(const Transform& transform) {
    return {transform.Position(), transform.Rotation(), transform.LocalPosition(), transform.LocalRotation()};
}

void SceneObjectProxy::Place() {
    if (bind == SyncDirection::None) return;
    const auto other = Subject();
    if (!other) return;
    Transform& proxy = GetTransform();
    Transform& subjectTransform = other->GetTransform();
    // An empty stored pose equals nothing, so the first look places the follower. Only poses are
    // compared: a new offset or axis shows once either side moves. On late update this test ends
    // the second look unless something moved since the first.
    if (lastProxyPose == PoseOf(proxy) && lastSubjectPose == PoseOf(subjectTransform)) return;

    const bool subjectFollows = bind == SyncDirection::SubjectToProxy;
    Transform& source = subjectFollows ? proxy : subjectTransform;
    Transform& target = subjectFollows ? subjectTransform : proxy;
    if (positionSync == SyncLocality::World) {
        // The axis is a factor, so 0 drops the source's coordinate, and the offset turns with the
        // source. An unturned source at (2, 5, 3) with axis (1, 0, 1) and offset (0, 1, 0) puts
        // the target at (2, 1, 3).
        target.SetPosition(source.Position() * syncAxis + source.Rotation() * positionOffset);
    } else if (positionSync == SyncLocality::Local) {
        target.SetLocalPosition(source.LocalPosition() * syncAxis + source.LocalRotation() * positionOffset);
    }
    if (rotationSync == SyncLocality::World) {
        target.SetRotation(source.Rotation());
    } else if (rotationSync == SyncLocality::Local) {
        target.SetLocalRotation(source.LocalRotation());
    }
    // Read after the writes, so that the follower's own move is not taken for a change at the next
    // look.
    lastProxyPose = PoseOf(proxy);
    lastSubjectPose = PoseOf(subjectTransform);
}

}  // namespace Praxim
