/*
 * Enabled virtual cameras enter a registry in the engine's state, each stamped with a rising
 * number, and `Live` picks from it by priority, then by stamp. In each late update the brain asks
 * for that winner and, when it has changed, records the present pose and field of view as the
 * start of a blend. It then eases its own transform and camera towards the winner.
 */
#include "engine/world/VirtualCamera.h"

#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"

namespace Praxim {
namespace {

struct VirtualCameras {
    std::vector<Ref<VirtualCamera>> enabled;
    uint64_t enablings = 0;
};

VirtualCameras& Registry() {
    return Engine::Current().State<VirtualCameras>();
}

}  // namespace

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
    type.Base<Component>()
        .Field("priority", &VirtualCamera::priority)
        .Field("fieldOfView", &VirtualCamera::fieldOfView);
}

void VirtualCamera::OnEnabled() {
    VirtualCameras& registry = Registry();
    enabledOrder = ++registry.enablings;
    registry.enabled.emplace_back(*this);
}

void VirtualCamera::OnDisabled() {
    std::erase(Registry().enabled, this);
}

Ref<VirtualCamera> VirtualCamera::Live() {
    Ref<VirtualCamera> live;
    for (const Ref<VirtualCamera>& camera : Registry().enabled) {
        if (!camera) continue;
        if (!live || camera->priority > live->priority ||
            (camera->priority == live->priority && camera->enabledOrder > live->enabledOrder)) {
            live = camera;
        }
    }
    return live;
}

void VirtualCameraBrain::Describe(TypeBuilder<VirtualCameraBrain>& type) {
    type.Base<Component>().Field("defaultBlend", &VirtualCameraBrain::defaultBlend);
}

void VirtualCameraBrain::OnLateUpdate() {
    const Ref<Camera> camera = GetComponent<Camera>();
    Transform& transform = GetTransform();
    const Ref<VirtualCamera> live = VirtualCamera::Live();
    if (live != active) {
        // From wherever the camera stands, also halfway through another blend.
        const bool first = !active;
        active = live;
        fromPosition = transform.Position();
        fromRotation = transform.Rotation();
        fromFieldOfView = camera ? camera->FieldOfView() : 60;
        blendTime = 0;
        // `first` also holds after a spell with no live camera, so the next one is cut to rather
        // than blended to.
        blendDuration = first ? 0 : defaultBlend;
    }
    if (!active) return;
    blendTime = std::min(blendTime + Time::DeltaTime(), blendDuration);
    // A duration of 0 counts as finished, which avoids dividing by zero. At 0.2 of 0.8 seconds,
    // linear is 0.25 and eased 0.0625 * 2.5 = 0.156.
    const float linear = blendDuration > 0 ? blendTime / blendDuration : 1;
    const float eased = linear * linear * (3 - 2 * linear);
    // Read anew in each update, so a moving goal is followed during the blend and after it.
    const Transform& goal = active->GetTransform();
    transform.SetPosition(glm::mix(fromPosition, goal.Position(), eased));
    transform.SetRotation(glm::slerp(fromRotation, goal.Rotation(), eased));
    if (camera) camera->SetFieldOfView(glm::mix(fromFieldOfView, active->FieldOfView(), eased));
}

}  // namespace Praxim
