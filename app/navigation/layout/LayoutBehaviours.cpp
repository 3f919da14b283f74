/*
 * Implements small components that the engine drives through its hooks: creation, first frame,
 * enabling, update and late update. Some act once, such as the anchor filling that two components
 * share through FillAnchors, each with its own flag to prevent a repeat. Others work frame by
 * frame, reading their public fields each time, so changes to those fields take effect while
 * running. Describe registers the fields and methods of a component by name. Where a needed
 * component or target is absent, the fitting, aiming and masking code does nothing.
 */
#include "app/navigation/layout/LayoutBehaviours.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/navigation/util/Util.h"
#include "engine/animation/MotionAnimator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/Masks.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"

namespace Praxim {

namespace {

/// How far off its plane an interface's rectangle may stand.
constexpr float ZTolerance = 0.1f;

void FillAnchors(Component& component, bool& centered) {
    // The flag makes this a one-time step: offsets changed later are not overwritten by a second
    // call. It is set even when the object has no rectangle.
    if (centered) return;
    centered = true;
    if (const Ref<RectTransform> rect = component.GetRectTransform()) {
        // With both offsets at zero, the rectangle's corners lie exactly on its anchors.
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
}

/// The place of the active scene among those that load by index; -1 for none.
int ActiveBuildIndex() {
    const std::vector<std::string>& scenes = Engine::Current().Options().scenes;
    const auto found = std::ranges::find(scenes, Scenes::Active().Name());
    return found == scenes.end() ? -1 : static_cast<int>(found - scenes.begin());
}

}  // namespace

void PanelFitter::Describe(TypeBuilder<PanelFitter>& type) {
    type.Base<Component>()
        .Field("Continuous", &PanelFitter::Continuous)
        .Field("AspectRatio", &PanelFitter::AspectRatio)
        .Method("Set", &PanelFitter::Set);
}

void PanelFitter::OnCreated() {
    // The rectangle must be fetched before Set, which returns at once without it.
    _rect = GetRectTransform();
    Set();
}

void PanelFitter::OnUpdate() {
    if (Continuous) Set();
}

void PanelFitter::Set() {
    if (!_rect) return;
    const Resolution screen = Screen::Current().CurrentResolution();
    // A square screen takes the second branch. With the default ratio of 0.565, a panel 1000 wide
    // becomes 565 high on a wide screen, and one 1000 high becomes 565 wide otherwise. The side
    // that is read is not the one that is written, so fitting in every frame does not shrink the
    // panel step by step.
    if (screen.Height < screen.Width) {
        RectTransformExtensions::SetHeight(*_rect, _rect->Size().x * AspectRatio);
    } else {
        RectTransformExtensions::SetWidth(*_rect, _rect->Size().y * AspectRatio);
    }
}

void ScreenFitter::Describe(TypeBuilder<ScreenFitter>& type) {
    type.Base<Component>().Field("percentageSize", &ScreenFitter::percentageSize);
}

void ScreenFitter::OnFirstFrame() {
    const Ref<Canvas> canvas = GetComponentInParent<Canvas>();
    const Ref<CanvasScaler> scaler = canvas ? canvas->GetComponent<CanvasScaler>() : nullptr;
    const Ref<RectTransform> rect = GetRectTransform();
    if (!scaler || !rect) return;
    // The shares are fractions, not percentages: 0.5 of a reference width of 1920 gives 960. The
    // reference resolution belongs to the scaler beside the canvas, so without a canvas or scaler
    // the size stays as it is.
    const Vector2 reference = scaler->ReferenceResolution();
    if (percentageSize.x > 0) RectTransformExtensions::SetWidth(*rect, percentageSize.x * reference.x);
    if (percentageSize.y > 0) RectTransformExtensions::SetHeight(*rect, percentageSize.y * reference.y);
}

void CenterRectOnStart::Describe(TypeBuilder<CenterRectOnStart>& type) {
    type.Base<Component>().Method("Center", &CenterRectOnStart::Center);
}

// Reached from both the first frame and Initialize; the flag lets the earlier call do the work and
// turns the later one into a no-op.
void CenterRectOnStart::Center() {
    FillAnchors(*this, _centered);
}

void LifeCycleHandler::Describe(TypeBuilder<LifeCycleHandler>& type) {
    using Self = LifeCycleHandler;
    type.Base<Component>()
        .Field("CenterOnAwake", &Self::CenterOnAwake)
        .Field("CenterOnStart", &Self::CenterOnStart)
        .Field("CenterOnInit", &Self::CenterOnInit)
        .Field("ShowOnAwake", &Self::ShowOnAwake)
        .Field("ShowOnStart", &Self::ShowOnStart)
        .Field("ShowOnInit", &Self::ShowOnInit)
        .Field("OnAwake", &Self::OnAwake)
        .Field("OnStart", &Self::OnStart)
        .Field("OnInit", &Self::OnInit)
        .Method("Center", &Self::Center);
}

// All three moments share one flag, so the anchors are filled at the first moment that asks for
// it, and later requests change nothing.
void LifeCycleHandler::Center() {
    FillAnchors(*this, _centered);
}

// A false show flag hides the object instead of leaving it alone, so the latest moment to run
// decides whether it is visible. The event comes last and is raised even when the object is
// hidden, so listeners find anchors and visibility already settled and can still override them.
void LifeCycleHandler::Moment(bool center, bool show, const EngineEvent<>& raised) {
    if (center) Center();
    Object().SetActive(show);
    raised.Invoke();
}

void LifeCycleHandler::OnCreated() {
    Moment(CenterOnAwake, ShowOnAwake, OnAwake);
}

void LifeCycleHandler::OnFirstFrame() {
    Moment(CenterOnStart, ShowOnStart, OnStart);
}

void LifeCycleHandler::Initialize() {
    Moment(CenterOnInit, ShowOnInit, OnInit);
}

void MaskOnPlay::Describe(TypeBuilder<MaskOnPlay>& type) {
    type.Base<Component>();
}

void MaskOnPlay::OnCreated() {
    // The mask can be left disabled in the scene and is enabled on creation; an object without one
    // is left as it is.
    if (const Ref<RectMask> mask = GetComponent<RectMask>()) mask->SetEnabled(true);
}

void DisableInPlayMode::Describe(TypeBuilder<DisableInPlayMode>& type) {
    type.Base<Component>().Field("OnAwake", &DisableInPlayMode::OnAwake).Field("OnStart", &DisableInPlayMode::OnStart);
}

void DisableInPlayMode::OnCreated() {
    if (OnAwake) Object().SetActive(false);
}

void DisableInPlayMode::OnFirstFrame() {
    if (OnStart) Object().SetActive(false);
}

void DisableOnEnable::Describe(TypeBuilder<DisableOnEnable>& type) {
    type.Base<Component>();
}

// Runs at every enabling, so the object cannot simply be switched back on while this component is
// active on it.
void DisableOnEnable::OnEnabled() {
    Object().SetActive(false);
}

void ParticleHelper::Describe(TypeBuilder<ParticleHelper>& type) {
    type.Base<Component>()
        .Method("StartPlaying", &ParticleHelper::StartPlaying)
        .Method("Stop", &ParticleHelper::Stop)
        .Method("ResetParticle", &ParticleHelper::ResetParticle);
}

// Also serves as a restart: the clock returns to zero and the particle system is looked up again.
// The state is set before the object is activated, so the effect begins with a fresh count.
void ParticleHelper::StartPlaying() {
    system = GetComponent<ParticleSystem>();
    timeInExistence = 0;
    playing = true;
    Object().SetActive(true);
}

void ParticleHelper::Stop() {
    playing = false;
    timeInExistence = 0;
    Object().SetActive(false);
}

void ParticleHelper::OnUpdate() {
    if (!playing) return;
    timeInExistence += Time::DeltaTime();
    // Without a particle system, as with a duration of 0, nothing ends the effect but a call to
    // Stop. With a duration of 2, it ends in the first frame where the summed time reaches 2.
    if (system && system->Duration > 0 && timeInExistence >= system->Duration) Stop();
}

void LookAt::Describe(TypeBuilder<LookAt>& type) {
    type.Base<Component>().Field("lookHere", &LookAt::lookHere).Field("thisLooksAt", &LookAt::thisLooksAt);
}

void LookAt::OnLateUpdate() {
    if (!thisLooksAt) return;
    Transform& turned = thisLooksAt->GetTransform();
    const Vector3 direction = lookHere - turned.Position();
    // The squared distance is compared, so this catches a target closer than about a millionth of
    // a unit. Normalizing a zero vector would give no valid direction, so the rotation is kept.
    if (glm::dot(direction, direction) < 1e-12f) return;
    const Vector3 forward = glm::normalize(direction);
    // An up vector parallel to the view direction leaves the rotation undefined. When the
    // direction is within about 2.6 degrees of vertical, the z axis serves as up instead of the y
    // axis.
    const Vector3 up = std::abs(forward.y) > 0.999f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    turned.SetRotation(glm::quatLookAtLH(forward, up));
}

void Handmovement::Describe(TypeBuilder<Handmovement>& type) {
    type.Base<Component>()
        .Field("ParentObj", &Handmovement::ParentObj)
        .Field("HandRotation", &Handmovement::HandRotation);
}

void Handmovement::OnFirstFrame() {
    // Taken from this component's own object, replacing any animator assigned earlier.
    Animator = GetComponent<MotionAnimator>();
}

void Handmovement::OnLateUpdate() {
    if (!Animator || !ParentObj) return;
    // The position is followed in full, while HandRotation is the weight of the rotation: 0 leaves
    // the target's rotation without influence, 1 applies it fully.
    Animator->SetIKPositionWeight(IKGoal::RightHand, 1);
    Animator->SetIKRotationWeight(IKGoal::RightHand, HandRotation);
    Animator->SetIKPosition(IKGoal::RightHand, ParentObj->Position());
    Animator->SetIKRotation(IKGoal::RightHand, ParentObj->Rotation());
}

void ForceNextScene::Describe(TypeBuilder<ForceNextScene>& type) {
    type.Base<Component>().Field("TraceLevel", &ForceNextScene::TraceLevel).Field("Delay", &ForceNextScene::Delay);
}

void ForceNextScene::OnFirstFrame() {
    StartRoutine(Util::WaitAndExecute(Delay, {this, &ForceNextScene::LoadNext}));
}

void ForceNextScene::LoadNext() {
    // A scene that is not in the list gives -1, so next becomes 0 and the first listed scene is
    // loaded. From index 2, next is 3.
    const int current = ActiveBuildIndex();
    const int next = current + 1;
    const std::vector<std::string>& scenes = Engine::Current().Options().scenes;
    if (TraceLevel > DebugLevel::Warning) {
        // This value is used for the log text alone, where -1 stands for an index outside the
        // list.
        const int reported = next >= 0 && next < static_cast<int>(scenes.size()) ? next : -1;
        Log::Write(this, "Redirecting from scene: " + std::to_string(current) + "to: " + std::to_string(reported),
                   LogKind::Info);
    }
    Scenes::Load(next);
}

void FindZ::Describe(TypeBuilder<FindZ>& type) {
    type.Base<Component>().Field("find", &FindZ::find).Method("Find", &FindZ::Find);
}

void FindZ::Find() {
    // Hidden rectangles are checked as well. A depth of -0.2 is reported just like 0.2, while 0.05
    // is within the tolerance.
    for (const Ref<RectTransform>& rect : GetComponentsInChildren<RectTransform>(Inactive::Include)) {
        if (std::abs(rect->Position().z) > ZTolerance) {
            Log::Write(&rect->Object(), "Wrong Z " + rect->Object().Name(), LogKind::Info);
        }
    }
}

void FindFerrowin::Describe(TypeBuilder<FindFerrowin>& type) {
    type.Base<Component>().Method("FindIt", &FindFerrowin::FindIt);
}

}  // namespace Praxim
