#include "framework/scene/loading/SceneLoadingManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/world/VirtualCamera.h"
#include "framework/scene/cameras/VirtualCameraContext.h"
#include "framework/ui/effects/Fader.h"

namespace Praxim {
namespace {

constexpr float FadeDuration = 1.5f;

void Log(std::string_view text) {
    Logger::Info(fmt::format("<color=magenta>{}</color>", text));
}

/// Whether a camera holds nothing that steers it or that another part of the application keeps: a camera that
/// renders into a texture, a flat one, or one whose object carries components of its own stays as it is. The ear
/// that a camera usually carries is no such component: the main camera hears for the scene.
bool IsPlain(const Camera& camera) {
    if (camera.TargetTexture() || camera.Orthographic()) return false;
    const std::vector<Ref<Component>> components = camera.GetComponents<Component>();
    return std::ranges::all_of(components, [&](const Ref<Component>& component) {
        return component.Get() == &camera || component.As<Transform>() || component.As<AudioListener>();
    });
}

struct ReloadState {
    EngineEvent<> onBeforeSceneReload;
    bool isReloading = false;
};

}  // namespace

void SceneLoadingManager::Describe(TypeBuilder<SceneLoadingManager>& type) {
    type.Base<ObservableBehaviour>();
}

void SceneLoadingManager::OnAwake() {
    if (IsDuplicateInstance()) return;
    Engine& engine = Engine::Current();
    engine.OnSceneLoaded({this, [this](Scene& scene) { OnSceneLoaded(scene); }});
    engine.OnSceneUnloaded({this, [this](Scene& scene) { OnSceneUnloaded(scene); }});
}

void SceneLoadingManager::LoadScene(int buildIndex, Action onLoaded) {
    SceneLoadingManager& self = Self();
    Log(fmt::format("Asked to load scene {}", buildIndex));
    if (self.currentScene && Scenes::BuildIndex(*self.currentScene) == buildIndex) {
        Log(fmt::format("I was asked to load the same scene that was already loaded: {}. Ignoring.", buildIndex));
        if (onLoaded) onLoaded();
        Fader::Instance().FadeIn(FadeDuration);
        return;
    }
    Fader& fader = Fader::Instance();
    if (fader.IsFadedOut() && !fader.IsFadeInProgress()) {
        self.StartLoading(buildIndex, std::move(onLoaded));
    } else {
        fader.FadeOut(FadeDuration, {}, {&self, [&self, buildIndex, onLoaded = std::move(onLoaded)] {
                                             self.StartLoading(buildIndex, onLoaded);
                                         }});
    }
}

void SceneLoadingManager::StartLoading(int buildIndex, Action onLoaded) {
    callbackFinished = std::move(onLoaded);
    if (currentScene) {
        Log(fmt::format("There is a currentScene: {}. Unloading it and marking {} as scene index to load",
                        Scenes::BuildIndex(*currentScene), buildIndex));
        // The unloading reports itself inside this call, and finds the index there.
        sceneIndexToLoad = buildIndex;
        Scenes::Unload(*currentScene);
    } else {
        Log(fmt::format("There is no currentScene. Simply loading {}", buildIndex));
        Scenes::Load(buildIndex, LoadMode::Additive);
    }
}

void SceneLoadingManager::UnloadScene() {
    SceneLoadingManager& self = Self();
    if (!self.currentScene) return;
    Fader::Instance()
        .FadeOutAsPromise(FadeDuration)
        .Then(&self,
              [&self] {
                  if (self.currentScene) Scenes::Unload(*self.currentScene);
                  Fader::Instance().FadeIn(FadeDuration);
              })
        .Done();
}

void SceneLoadingManager::OnSceneUnloaded(Scene& scene) {
    const int buildIndex = Scenes::BuildIndex(scene);
    if (buildIndex == -1) return;
    Log(fmt::format("Scene {} unloaded.", buildIndex));
    const int toLoad = std::exchange(sceneIndexToLoad, -1);
    Log("Setting current scene to null and no index to load (-1)");
    currentScene = nullptr;
    if (toLoad != -1) {
        Log(fmt::format("Loading scene from OnSceneUnloaded, index: {}", toLoad));
        Scenes::Load(toLoad, LoadMode::Additive);
    }
}

void SceneLoadingManager::OnSceneLoaded(Scene& scene) {
    // The base scene, such as the shell, is what content scenes are loaded beside; it is never one of them.
    const std::vector<Ref<Scene>> loaded = Scenes::Loaded();
    if (loaded.empty() || loaded.front() == &scene) return;
    currentScene = scene;
    ReplacePlainCameras(scene);
    // Once: a later load that this caller did not ask for does not run it again.
    if (const Action callback = std::exchange(callbackFinished, nullptr)) callback();
    Fader::Instance().FadeIn(FadeDuration);
}

void SceneLoadingManager::ReplacePlainCameras(Scene& scene) {
    // Without a brain to show them, virtual cameras would leave the screen empty.
    if (!Scenes::FindComponent<VirtualCameraBrain>()) return;
    for (const Ref<SceneObject>& root : scene.Roots()) {
        for (const Ref<Camera>& camera : root->GetComponentsInChildren<Camera>()) {
            if (!camera->IsActiveAndEnabled() || camera->GetComponent<VirtualCameraBrain>() || !IsPlain(*camera)) {
                continue;
            }
            const Ref<VirtualCamera> virtualCamera = camera->Object().AddComponent<VirtualCamera>();
            virtualCamera->SetFieldOfView(camera->FieldOfView());
            if (const Ref<AudioListener> ear = camera->GetComponent<AudioListener>()) ear->DestroyImmediate();
            camera->DestroyImmediate();
            // The default context may have heard of the scene before this camera was made.
            VirtualCameraContext::Default()->AddCamera(virtualCamera);
        }
    }
}

void ReloadCurrentScene::Describe(TypeBuilder<ReloadCurrentScene>& type) {
    type.Base<Component>().Method("Reload", &ReloadCurrentScene::Reload);
}

EngineEvent<>& ReloadCurrentScene::OnBeforeSceneReload() {
    return Engine::Current().State<ReloadState>().onBeforeSceneReload;
}

bool ReloadCurrentScene::IsReloading() {
    return Engine::Current().State<ReloadState>().isReloading;
}

void ReloadCurrentScene::OnCreated() {
    Engine::Current().State<ReloadState>().isReloading = false;
}

void ReloadCurrentScene::Reload() {
    ReloadState& state = Engine::Current().State<ReloadState>();
    if (state.isReloading) return;
    state.onBeforeSceneReload.Invoke();
    state.isReloading = true;
    Scenes::Load(Scenes::BuildIndex(Scenes::Active()), LoadMode::Single);
}

}  // namespace Praxim
