/*
 * Gives a scene object its own camera context and puts it on the context stack while the player's
 * camera is near. OnCreated registers the context, and OnUpdate pushes or removes it when the
 * distance crosses farRadius. The active flag remembers the side last seen, so the stack is
 * touched on a crossing and not on each update.
 */
#include "framework/scene/cameras/PointOfInterest.h"

#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace Praxim {

void PointOfInterest::Describe(TypeBuilder<PointOfInterest>& type) {
    type.Base<Component>()
        .Field("virtualCamera", &PointOfInterest::virtualCamera)
        .Field("playerVirtualCamera", &PointOfInterest::playerVirtualCamera)
        .Field("nearRadius", &PointOfInterest::nearRadius)
        .Field("farRadius", &PointOfInterest::farRadius);
}

void PointOfInterest::OnCreated() {
    std::vector<Ref<VirtualCamera>> cameras;
    if (virtualCamera) cameras.push_back(virtualCamera);
    // Above the default context, or it would never be the top and its camera never show.
    context = VirtualCameraContext::Create("PointOfInterest" + Object().Name(), 90, cameras);
    // Replaces the newest scene, which Create recorded, so the context is destroyed when this
    // object's own scene unloads.
    context->creationScene = Object().GetScene();
}

void PointOfInterest::OnFirstFrame() {
    if (!playerVirtualCamera) Logger::Error("Point of interest has a null camera");
}

void PointOfInterest::OnUpdate() {
    // Pushing a destroyed context throws, and it may have been destroyed through the registry.
    if (!playerVirtualCamera || !context || context->IsDestroyed()) return;
    const Vector3 offset = playerVirtualCamera->GetTransform().Position() - GetTransform().Position();
    // Compares squares to spare the root: with radius 3 the limit is 9, so an offset of (2, 0, 2),
    // giving 8, is near, while a distance of exactly 3 is not.
    const bool near = glm::dot(offset, offset) < farRadius * farRadius;
    if (near && !active) {
        VirtualCameraContext::Push(context);
        active = true;
    } else if (!near && active) {
        VirtualCameraContext::Remove(context);
        active = false;
    }
}

}  // namespace Praxim
