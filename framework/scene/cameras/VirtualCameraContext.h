#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/world/VirtualCamera.h"

namespace Praxim {

/// A named group of virtual cameras, each with the enabled state it should have, and a priority. Some contexts stand
/// on one stack ordered by priority; the one on top is current, and only its cameras may show. "Default" exists from
/// the start, gathers the virtual cameras of every scene that loads, and can be neither removed nor destroyed.
/// Every other context goes with the scene that was active when it was made.
class VirtualCameraContext : public std::enable_shared_from_this<VirtualCameraContext> {
public:
    using Pointer = std::shared_ptr<VirtualCameraContext>;

    static constexpr std::string_view c_defaultContextName = "Default";
    static constexpr int c_defaultContextPriorty = -1;

    /// Registered, not pushed; the cameras are recorded as enabled.
    static Pointer Create(const std::string& name, int priority, const std::vector<Ref<VirtualCamera>>& virtualCameras);
    static Pointer Default();
    /// The top of the stack.
    static Pointer Current();
    /// Every registered context, the largest priority first.
    static std::vector<Pointer> All();
    static Pointer Get(std::string_view name);
    static Pointer TryGet(std::string_view name);
    static bool Exists(std::string_view name);

    static void Push(const Pointer& context);
    static bool TryPush(const Pointer& context);
    static void Push(std::string_view name);
    static bool TryPush(std::string_view name);
    static Pointer Pop();
    static bool Remove(const Pointer& context);
    static bool Remove(std::string_view name);
    /// Leaves the default context alone on the stack.
    static void ClearStack();
    /// Pops every context above this one, in the order taken, and activates it.
    static std::vector<Pointer> PopAllAbove(const Pointer& context);
    static void Destroy(std::string_view name);
    static bool TryPushToTop(std::string_view name);
    static void PushToTop(std::string_view name);
    static void LogStackState();

    const std::string& Name() const { return name; }
    int Priority() const { return priority; }
    void SetPriority(int value);
    int OriginalPriority() const { return constructionTimePriority; }
    void ResetPriority() { SetPriority(constructionTimePriority); }
    bool IsDestroyed() const { return isDestroyed; }
    bool IsActive() const { return isActive; }
    bool IsOnStack() const;
    bool IsDefaultContext() const;
    bool HasActiveCameras() const;
    /// The recorded cameras that still exist.
    std::vector<Ref<VirtualCamera>> VirtualCameras();

    void Activate();
    void Deactivate();
    void PushSelf();
    void PopSelf();
    /// Raises its priority above the current context's, and pushes it.
    void PushToTop();

    /// Records the override, or else the camera's present state.
    void AddCamera(const Ref<VirtualCamera>& camera, std::optional<bool> enabledOverride = {});
    void AddCameras(const std::vector<Ref<VirtualCamera>>& cameras, std::optional<bool> enabledOverride = {});
    void RemoveCamera(const Ref<VirtualCamera>& camera, std::optional<bool> enabledOverride = {});
    void RemoveCameras(const std::vector<Ref<VirtualCamera>>& cameras, std::optional<bool> enabledOverride = {});
    /// Enables these of its cameras and disables the others, leaving the records as they are.
    void ActivateCamera(const Ref<VirtualCamera>& camera);
    void ActivateCameras(const std::vector<Ref<VirtualCamera>>& cameras);
    void ActivateCamera(std::string_view cameraName);
    void ActivateCameras(const std::vector<std::string>& names);
    void ClearCameras();
    void Destroy(bool deactivate = true);
    /// Registered, not pushed.
    Pointer Clone(const std::string& cloneName) const;
    std::string ToString() const;

    /// Use `Create`.
    VirtualCameraContext(std::string name, int priority);
    VirtualCameraContext(const VirtualCameraContext&) = delete;
    VirtualCameraContext& operator=(const VirtualCameraContext&) = delete;

private:
    struct Record {
        Ref<VirtualCamera> camera;
        bool enabled;
    };

    friend struct VirtualCameraContextStack;
    friend class PointOfInterest;

    Record* Find(const VirtualCamera& camera);
    void DropDestroyed();
    void OnSceneUnloaded(Scene& scene);
    void OnSceneLoaded(Scene& scene);

    std::string name;
    int priority;
    int constructionTimePriority;
    std::vector<Record> virtualCameraContextStates;
    /// Null for the default context.
    const Scene* creationScene = nullptr;
    bool isDestroyed = false;
    bool isActive = false;
};

}  // namespace Praxim
