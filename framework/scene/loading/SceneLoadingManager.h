#pragma once

#include "engine/scene/EngineEvent.h"
#include "engine/scene/Scene.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class Camera;

/// Keeps one content scene loaded beside the scenes that stay, such as the shell: it fades the screen out, unloads the
/// content scene, loads the next by its place among the engine's scenes, and fades in again. Plain cameras of a
/// loaded scene become virtual cameras, so that the main camera's brain shows them.
class SceneLoadingManager : public Lowlander<SceneLoadingManager> {
public:
    static void Describe(TypeBuilder<SceneLoadingManager>& type);

    /// `onLoaded` runs once the scene has loaded, while the screen is still dark.
    static void LoadScene(int buildIndex, Action onLoaded = nullptr);
    static void UnloadScene();

    /// The content scene, or null.
    static Ref<Scene> CurrentScene() { return Exists() ? Self().currentScene : nullptr; }

    bool IsTransient() const override { return false; }

protected:
    void OnAwake() override;

private:
    void OnSceneLoaded(Scene& scene);
    void OnSceneUnloaded(Scene& scene);
    void StartLoading(int buildIndex, Action onLoaded);
    static void ReplacePlainCameras(Scene& scene);

    Ref<Scene> currentScene;
    int sceneIndexToLoad = -1;
    Action callbackFinished;
};

/// Reloads the active scene as the only one, once: a second request before the reloaded scene has made its own copy
/// of this component does nothing.
class ReloadCurrentScene : public Component {
public:
    static void Describe(TypeBuilder<ReloadCurrentScene>& type);

    static EngineEvent<>& OnBeforeSceneReload();
    static bool IsReloading();

    void Reload();

private:
    void OnCreated() override;
};

}  // namespace Praxim
