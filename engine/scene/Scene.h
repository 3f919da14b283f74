#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace Praxim {

/// A named set of root objects, which it owns. The engine owns the scenes.
class Scene final : public Trackable {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    std::vector<Ref<SceneObject>> Roots() const;

private:
    friend class SceneObject;
    friend class World;

    std::string name;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

enum class LoadMode { Single, Additive };

/// The current engine's scenes.
namespace Scenes {

/// Loads a scene from the resources, inside this call. Alone, it replaces every object that is not kept across loads.
/// Bad markup throws `MarkupException` and changes nothing.
Ref<Scene> Load(std::string_view name, LoadMode mode = LoadMode::Single);
/// By its place in `EngineOptions::scenes`.
Ref<Scene> Load(int index, LoadMode mode = LoadMode::Single);
/// Its place in `EngineOptions::scenes`, or -1 for a scene that is not among them.
int BuildIndex(const Scene& scene);
/// Destroys a scene's objects, and the scene unless it is the last.
void Unload(Scene& scene);

/// Where new roots go: the first of the loaded scenes.
Scene& Active();
std::vector<Ref<Scene>> Loaded();

/// The roots of every loaded scene, then those that are kept across loads.
std::vector<Ref<SceneObject>> Roots();

/// The first active object of that name.
Ref<SceneObject> Find(std::string_view name);

template <class T>
std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) {
    std::vector<Ref<T>> found;
    for (const Ref<SceneObject>& root : Roots()) {
        if (inactive == Inactive::Skip && !root->ActiveSelf()) continue;
        for (Ref<T>& component : root->GetComponentsInChildren<T>(inactive)) found.push_back(std::move(component));
    }
    return found;
}

template <class T>
Ref<T> FindComponent(Inactive inactive = Inactive::Skip) {
    for (const Ref<SceneObject>& root : Roots()) {
        if (inactive == Inactive::Skip && !root->ActiveSelf()) continue;
        if (Ref<T> found = root->GetComponentInChildren<T>(inactive)) return found;
    }
    return nullptr;
}

/// How many objects there are, dormant ones included.
size_t ObjectCount();

}  // namespace Scenes
}  // namespace Praxim
