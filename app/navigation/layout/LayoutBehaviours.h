#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineEvent.h"
#include "framework/foundation/log/DebugLevel.h"
#include "framework/services/launch/AutoInitializer.h"

/// Small components that scene files put on interface and scene objects, each acting on its own object at fixed
/// moments of its life: fitting panels to the screen, filling a rectangle's anchors, showing or hiding objects,
/// running a particle effect for its duration, pointing objects or a hand at targets, going on to the next scene, and
/// finding misplaced depth in an interface.
namespace Praxim {

class MotionAnimator;
class ParticleSystem;
class RectTransform;
class Transform;

/// Keeps a panel's sides in a ratio: on a wide screen its height follows its width, else its width its height.
class PanelFitter final : public Component {
public:
    static void Describe(TypeBuilder<PanelFitter>& type);

    void Set();

    /// Fits again in every frame.
    bool Continuous = false;
    float AspectRatio = 0.565f;

private:
    void OnCreated() override;
    void OnUpdate() override;

    Ref<RectTransform> _rect;
};

/// Sizes a rectangle as shares of its canvas's reference resolution; a share of 0 leaves that side alone.
class ScreenFitter final : public Component {
public:
    static void Describe(TypeBuilder<ScreenFitter>& type);

    Vector2 percentageSize{};

private:
    void OnFirstFrame() override;
};

/// Makes its rectangle fill its anchors once, when it starts or when its scene is set up, whichever comes first.
class CenterRectOnStart final : public Component, public IInitializable {
public:
    static void Describe(TypeBuilder<CenterRectOnStart>& type);

    void Center();
    void Initialize() override { Center(); }

private:
    void OnFirstFrame() override { Center(); }

    bool _centered = false;
};

/// At each of its three moments (made, started, its scene set up) fills its anchors, shows or hides its object and
/// raises the moment's event, as its flags say. As it comes, it fills its anchors and hides itself when made.
class LifeCycleHandler final : public Component, public IInitializable {
public:
    static void Describe(TypeBuilder<LifeCycleHandler>& type);

    void Center();
    void Initialize() override;

    bool CenterOnAwake = true;
    bool CenterOnStart = false;
    bool CenterOnInit = true;
    bool ShowOnAwake = false;
    bool ShowOnStart = false;
    bool ShowOnInit = false;
    EngineEvent<> OnAwake;
    EngineEvent<> OnStart;
    EngineEvent<> OnInit;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void Moment(bool center, bool show, const EngineEvent<>& raised);

    bool _centered = false;
};

/// Switches on the rectangular clipping of its object when it is made.
class MaskOnPlay final : public Component {
public:
    static void Describe(TypeBuilder<MaskOnPlay>& type);

private:
    void OnCreated() override;
};

/// Hides its object when it is made, when it starts, or both.
class DisableInPlayMode final : public Component {
public:
    static void Describe(TypeBuilder<DisableInPlayMode>& type);

    bool OnAwake = true;
    bool OnStart = false;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
};

/// Hides its object whenever it is shown.
class DisableOnEnable final : public Component {
public:
    static void Describe(TypeBuilder<DisableOnEnable>& type);

private:
    void OnEnabled() override;
};

/// Shows a particle effect for its system's duration, then hides it; a duration of 0 plays until stopped.
class ParticleHelper final : public Component {
public:
    static void Describe(TypeBuilder<ParticleHelper>& type);

    void StartPlaying();
    void Stop();
    void ResetParticle() { timeInExistence = 0; }

    float TimeInExistence() const { return timeInExistence; }
    bool Playing() const { return playing; }

private:
    void OnUpdate() override;

    float timeInExistence = 0;
    bool playing = false;
    Ref<ParticleSystem> system;
};

/// Late in each frame, turns an object to face a point.
class LookAt final : public Component {
public:
    static void Describe(TypeBuilder<LookAt>& type);

    Vector3 lookHere{};
    Ref<SceneObject> thisLooksAt;

private:
    void OnLateUpdate() override;
};

/// Late in each frame, puts the right hand of its animator where an object is, turned by a share of its rotation.
class Handmovement final : public Component {
public:
    static void Describe(TypeBuilder<Handmovement>& type);

    Ref<MotionAnimator> Animator;
    Ref<Transform> ParentObj;
    float HandRotation = 0;

private:
    void OnFirstFrame() override;
    void OnLateUpdate() override;
};

/// Goes on to the scene after this one, a delay after it starts.
class ForceNextScene final : public Component {
public:
    static void Describe(TypeBuilder<ForceNextScene>& type);

    DebugLevel TraceLevel = DebugLevel::Off;
    float Delay = 0;

private:
    void OnFirstFrame() override;
    void LoadNext();
};

/// Logs every rectangle of its hierarchy that stands off the interface's plane.
class FindZ final : public Component {
public:
    static void Describe(TypeBuilder<FindZ>& type);

    void Find();

    /// A switch for editing views, which does nothing at run time.
    bool find = false;
};

class FindFerrowin final : public Component {
public:
    static void Describe(TypeBuilder<FindFerrowin>& type);

    void FindIt() {}
};

}  // namespace Praxim
