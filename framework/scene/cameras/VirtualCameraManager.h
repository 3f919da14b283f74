#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/world/VirtualCamera.h"
#include "framework/foundation/components/Highlander.h"
#include "framework/scene/cameras/VirtualCameraContext.h"

namespace Praxim {

/// Knows the virtual cameras of the loaded scenes, and hands them to the default context.
class VirtualCameraManager : public Lowlander<VirtualCameraManager> {
public:
    static void Describe(TypeBuilder<VirtualCameraManager>& type);

    static const std::vector<Ref<VirtualCamera>>& ManagedCameras() { return Self().managedCameras; }
    static Ref<VirtualCamera> TryGetCamera(std::string_view cameraName);
    static Ref<VirtualCamera> GetCamera(std::string_view cameraName);
    static void ActivateCamera(std::string_view cameraName);
    static void AddManagedCamerasToDefaultContext(bool clearContext);
    static void ManageAllVirtualCameras();
    /// What the main camera's brain shows, or null.
    static Ref<VirtualCamera> GetCurrentActiveVirtualCamera();

protected:
    void OnAwake() override;

private:
    void PruneDestroyed();

    std::vector<Ref<VirtualCamera>> defaultCameras;
    bool autoFindVirtualCameras = true;
    bool findsInactiveVirtualCameras = true;
    std::vector<Ref<VirtualCamera>> managedCameras;
};

/// The context operations, for scenes to bind to events. Each logs what it did.
class VirtualCameraContextHelper : public Component {
public:
    static void Describe(TypeBuilder<VirtualCameraContextHelper>& type);

    void PushNamed() { Push(contextName); }
    void Push(const std::string& ctxName);
    void PopNamed() { Pop(contextName); }
    void Pop(const std::string& ctxName);
    void Pop();
    void IncrementCurrentPriorty();
    void DecrementCurrentPriority();
    void LogStackState() { VirtualCameraContext::LogStackState(); }
    void LogAllActiveContexts();
    void NamedExists();

private:
    std::string contextName;
};

}  // namespace Praxim
