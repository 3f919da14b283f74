/*
 * Keeps a list of virtual cameras and feeds it to the default VirtualCameraContext, which does the
 * activating. On awake the list is filled either by a search of the loaded scenes or from the
 * configured defaults, and then replaces what the default context held. The static methods reach
 * that same list through Self(), so lookups by name and later refills work on one shared state.
 * When a scene unloads, references that have died are dropped from the list. The helper component
 * at the end turns context operations into bindable methods that write their outcome to the log.
 */
#include "framework/scene/cameras/VirtualCameraManager.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/ui/graphics/Camera.h"

namespace Praxim {

void VirtualCameraManager::Describe(TypeBuilder<VirtualCameraManager>& type) {
    type.Base<ObservableBehaviour>()
        .Field("defaultCameras", &VirtualCameraManager::defaultCameras)
        .Field("autoFindVirtualCameras", &VirtualCameraManager::autoFindVirtualCameras)
        .Field("findsInactiveVirtualCameras", &VirtualCameraManager::findsInactiveVirtualCameras);
}

// The list must be filled before it is handed to the default context, which is cleared first. Both
// the search and the hand-over work on Self(), so this relies on Self() resolving to this object
// by now.
void VirtualCameraManager::OnAwake() {
    if (autoFindVirtualCameras) {
        ManageAllVirtualCameras();
    } else {
        std::ranges::copy(defaultCameras, std::back_inserter(managedCameras));
    }
    AddManagedCamerasToDefaultContext(true);
    Engine::Current().OnSceneUnloaded({this, [this](Scene&) { PruneDestroyed(); }});
}

// A Ref tests false once its camera is destroyed, and an unset entry copied from defaultCameras
// tests false too, so both are erased and counted here. The contexts are not touched.
void VirtualCameraManager::PruneDestroyed() {
    const auto pruned = std::erase_if(managedCameras, [](const Ref<VirtualCamera>& camera) { return !camera; });
    if (pruned > 0)
        Logger::Info(fmt::format("Pruned {} references to destroyed VirtualCameras when scene unloaded.", pruned));
}

// Names need not be unique: the first match in list order wins, so with two cameras called "Intro"
// the later one cannot be reached this way. The result is null when nothing matches.
Ref<VirtualCamera> VirtualCameraManager::TryGetCamera(std::string_view cameraName) {
    VirtualCameraManager& self = Self();
    for (const Ref<VirtualCamera>& camera : self.managedCameras) {
        // Pruning happens only on scene unload, so a camera destroyed before then still has a dead
        // entry here that must not be dereferenced.
        if (!camera) continue;
        if (camera->Object().Name() == cameraName) return camera;
    }
    return nullptr;
}

// For callers that cannot go on without the camera: the same lookup as TryGetCamera, but a miss
// throws instead of giving null.
Ref<VirtualCamera> VirtualCameraManager::GetCamera(std::string_view cameraName) {
    Ref<VirtualCamera> camera = TryGetCamera(cameraName);
    if (!camera) {
        throw ArgumentOutOfRangeException(
            fmt::format("No managed camera with name {} (parameter 'cameraName')", cameraName));
    }
    return camera;
}

// The name goes to the default context, not to managedCameras. A camera that is managed but was
// not yet added to that context has to be added first.
void VirtualCameraManager::ActivateCamera(std::string_view cameraName) {
    VirtualCameraContext::Default()->ActivateCamera(cameraName);
}

// With clearContext false the managed cameras are added to whatever the context already holds;
// with true they replace it. Dead references are passed over.
void VirtualCameraManager::AddManagedCamerasToDefaultContext(bool clearContext) {
    const VirtualCameraContext::Pointer context = VirtualCameraContext::Default();
    if (clearContext) context->ClearCameras();
    for (const Ref<VirtualCamera>& camera : Self().managedCameras) {
        if (camera) context->AddCamera(camera);
    }
}

// Rebuilds the list from scratch, so entries that came from defaultCameras are lost. The default
// context is left as it was: call AddManagedCamerasToDefaultContext afterwards to bring it in
// line. The order of scenes and their roots becomes the list order, which decides between equal
// names in TryGetCamera.
void VirtualCameraManager::ManageAllVirtualCameras() {
    VirtualCameraManager& self = Self();
    self.managedCameras.clear();
    const Inactive inactive = self.findsInactiveVirtualCameras ? Inactive::Include : Inactive::Skip;
    for (const Ref<Scene>& scene : Scenes::Loaded()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            std::ranges::copy(root->GetComponentsInChildren<VirtualCamera>(inactive),
                              std::back_inserter(self.managedCameras));
        }
    }
}

Ref<VirtualCamera> VirtualCameraManager::GetCurrentActiveVirtualCamera() {
    const Ref<Camera> main = Camera::Main();
    // No main camera, or a main camera without a brain, both give null rather than an error.
    if (!main) return nullptr;
    const Ref<VirtualCameraBrain> brain = main->GetComponent<VirtualCameraBrain>();
    return brain ? brain->ActiveVirtualCamera() : nullptr;
}

// Pop is overloaded, so the casts pick one overload for each entry, and the version without a
// parameter is registered under a name of its own, "PopTop".
void VirtualCameraContextHelper::Describe(TypeBuilder<VirtualCameraContextHelper>& type) {
    type.Base<Component>()
        .Field("contextName", &VirtualCameraContextHelper::contextName)
        .Method("PushNamed", &VirtualCameraContextHelper::PushNamed)
        .Method("Push", &VirtualCameraContextHelper::Push)
        .Method("PopNamed", &VirtualCameraContextHelper::PopNamed)
        .Method("Pop",
                static_cast<void (VirtualCameraContextHelper::*)(const std::string&)>(&VirtualCameraContextHelper::Pop))
        .Method("PopTop", static_cast<void (VirtualCameraContextHelper::*)()>(&VirtualCameraContextHelper::Pop))
        .Method("IncrementCurrentPriorty", &VirtualCameraContextHelper::IncrementCurrentPriorty)
        .Method("DecrementCurrentPriority", &VirtualCameraContextHelper::DecrementCurrentPriority)
        .Method("LogStackState", &VirtualCameraContextHelper::LogStackState)
        .Method("LogAllActiveContexts", &VirtualCameraContextHelper::LogAllActiveContexts)
        .Method("NamedExists", &VirtualCameraContextHelper::NamedExists);
}

// The log line appears only when the push was carried out, so silence means that it was refused.
void VirtualCameraContextHelper::Push(const std::string& ctxName) {
    if (VirtualCameraContext::TryPush(ctxName)) Logger::Info("Pushed " + ctxName);
}

void VirtualCameraContextHelper::Pop(const std::string& ctxName) {
    if (VirtualCameraContext::Remove(ctxName)) Logger::Info("Removed " + ctxName);
}

// Takes no name and works on whatever the context stack gives up; a null result is passed over
// without a log line.
void VirtualCameraContextHelper::Pop() {
    if (const VirtualCameraContext::Pointer popped = VirtualCameraContext::Pop()) {
        Logger::Info("Popped Context: " + popped->ToString());
    }
}

// Reads the current context anew at each call and raises its priority by one, say from 3 to 4.
// There must be a current context.
void VirtualCameraContextHelper::IncrementCurrentPriorty() {
    const VirtualCameraContext::Pointer current = VirtualCameraContext::Current();
    current->SetPriority(current->Priority() + 1);
}

void VirtualCameraContextHelper::DecrementCurrentPriority() {
    const VirtualCameraContext::Pointer current = VirtualCameraContext::Current();
    current->SetPriority(current->Priority() - 1);
}

void VirtualCameraContextHelper::LogAllActiveContexts() {
    for (const VirtualCameraContext::Pointer& context : VirtualCameraContext::All()) Logger::Info(context->ToString());
}

// The answer goes to the log alone, since a method bound to an event has no caller to return it
// to.
void VirtualCameraContextHelper::NamedExists() {
    Logger::Info("Context " + contextName +
                 (VirtualCameraContext::Exists(contextName) ? " exists" : " does not exist"));
}

}  // namespace Praxim
