#pragma once

#include "engine/core/Ref.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

class Camera;

/// Whatever decides which camera the scene is seen through, such as the player's control.
class ICameraController {
public:
    virtual Ref<Camera> CurrentCamera() const = 0;
    virtual IEngineEventOf<Ref<Camera>>& OnCurrentCameraChanged() = 0;

protected:
    ~ICameraController() = default;
};

/// The one registered camera controller of the run, for those that need the camera of the moment.
namespace CameraTracker {

/// The registered controller's camera, or null.
Ref<Camera> Current();
/// Its changes of camera, from every controller that registered.
IEngineEventOf<Ref<Camera>>& OnCurrentCameraChanged();
void Register(ICameraController& controller);
void Unregister(ICameraController& controller);

}  // namespace CameraTracker
}  // namespace Praxim
