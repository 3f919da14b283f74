#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineEvent.h"
#include "engine/scene/SceneObject.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

class Transform;

/// What a proxy raises when its subject's active state changes.
struct SceneObjectActivationEvents {
    static void Describe(TypeBuilder<SceneObjectActivationEvents>& type);

    IEngineEventOf<bool>& OnActiveChanged() { return activeStateChanged; }
    void RemoveAllListeners();

    InterfacedEngineEventOf<bool> activeStateChanged;
    InterfacedEngineEvent onBecameActive;
    InterfacedEngineEvent onBecameInactive;
};

/// Keeps another object, its subject, in step with its own object: one follows the other's place and turn, and the
/// subject's active state can follow the proxy's.
class SceneObjectProxy final : public Component {
public:
    static void Describe(TypeBuilder<SceneObjectProxy>& type);

    enum class SyncDirection { None, SubjectToProxy, ProxyToSubject };
    enum class SyncLocality { None, World, Local };
    enum class SceneObjectProxySyncMode { None, OnProxyEnabled, OnProxyDisabled, OnProxyActiveStateChanged };
    enum class ObjectLifeTimeState { CreatedInEditor, CreatedInBuild };

    /// Looked up by `fallbackObjectName` when missing.
    Ref<SceneObject> Subject();
    void SetSubject(Ref<SceneObject> value) { subject = std::move(value); }
    ObjectLifeTimeState LifeTimeState() const { return lifeTimeState; }
    void SetLifeTimeState(ObjectLifeTimeState value);

    void SetBindingNone() { bind = SyncDirection::None; }
    void SetBindingSubjectToProxy() { bind = SyncDirection::SubjectToProxy; }
    void SetBindingProxyToSubject() { bind = SyncDirection::ProxyToSubject; }
    /// Switches the subject on or off, and says so when that changed it.
    void SetSubjectActiveState(bool state);
    /// On every proxy of this object, this one included.
    void ExecuteOnSiblingProxies(const ActionOf<SceneObjectProxy&>& action);

    SyncDirection bind = SyncDirection::None;
    SyncLocality positionSync = SyncLocality::World;
    Vector3 syncAxis = {1, 1, 1};
    Vector3 positionOffset{};
    SyncLocality rotationSync = SyncLocality::World;
    SceneObjectProxySyncMode activeStateSyncingMode = SceneObjectProxySyncMode::None;
    bool syncActiveStateAsOpposite = false;
    bool syncWithSiblingProxies = false;
    SceneObjectActivationEvents activationEvents;
    bool disableSubjectOnProxyAwake = false;
    bool disableSubjectOnProxyStart = false;
    bool flipBindingOnProxyStart = false;
    std::string fallbackObjectName;
    DebugLevel debugLevel = DebugLevel::Info;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnUpdate() override { Place(); }
    void OnLateUpdate() override { Place(); }

    /// Moves the follower, when either side moved since the last look.
    void Place();

    /// Where a transform stood when last seen: a change is told by comparing with it.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 localPosition;
        Quaternion localRotation;
        bool operator==(const Pose&) const = default;
    };
    static Pose PoseOf(const Transform& transform);

    Ref<SceneObject> subject;
    ObjectLifeTimeState lifeTimeState = ObjectLifeTimeState::CreatedInBuild;
    std::optional<Pose> lastProxyPose, lastSubjectPose;
};

}  // namespace Praxim
