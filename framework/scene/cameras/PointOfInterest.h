#pragma once

#include "engine/scene/Component.h"
#include "engine/world/VirtualCamera.h"
#include "framework/scene/cameras/VirtualCameraContext.h"

namespace Praxim {

/// Switches to a context of its own camera while the player's virtual camera is nearer than `farRadius`.
class PointOfInterest : public Component {
public:
    static void Describe(TypeBuilder<PointOfInterest>& type);

    bool Active() const { return active; }
    const VirtualCameraContext::Pointer& Context() const { return context; }

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

    Ref<VirtualCamera> virtualCamera;
    Ref<VirtualCamera> playerVirtualCamera;
    float nearRadius = 2;
    float farRadius = 3;
    bool active = false;
    VirtualCameraContext::Pointer context;
};

}  // namespace Praxim
