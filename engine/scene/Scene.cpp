/*
 * Gives access to the scenes of the current engine. Loading and unloading are passed on to the
 * current World, which holds the state; lookups walk its roots, and lists are returned as
 * snapshots of references, so that callers can change the tree while they go through them.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/Engine.h"
#include "engine/scene/World.h"

namespace Praxim {
namespace {

// Depth first, an object before its children. An inactive object hides its whole subtree, so
// testing each one's own switch is enough on a walk that starts at a root.
SceneObject* FindActive(SceneObject& object, std::string_view name) {
    if (!object.ActiveSelf()) return nullptr;
    if (object.Name() == name) return &object;
    for (const auto& child : object.ChildList()) {
        if (SceneObject* found = FindActive(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

std::vector<Ref<SceneObject>> Scene::Roots() const {
    std::vector<Ref<SceneObject>> references;
    for (const auto& root : roots) references.emplace_back(root.get());
    return references;
}

Ref<Scene> Scenes::Load(std::string_view name, LoadMode mode) {
    return World::Current().Load(name, mode);
}

Ref<Scene> Scenes::Load(int index, LoadMode mode) {
    const std::vector<std::string>& names = Engine::Current().Options().scenes;
    if (index < 0 || index >= std::ssize(names)) {
        throw ArgumentOutOfRangeException(fmt::format("There is no scene number {}.", index));
    }
    return Load(names[index], mode);
}

int Scenes::BuildIndex(const Scene& scene) {
    const std::vector<std::string>& names = Engine::Current().Options().scenes;
    const auto place = std::ranges::find(names, scene.Name());
    // For a name listed twice this is the first place.
    return place == names.end() ? -1 : static_cast<int>(place - names.begin());
}

void Scenes::Unload(Scene& scene) {
    World::Current().Unload(scene);
}

Scene& Scenes::Active() {
    // Relies on at least one scene being loaded, as `front` of an empty list is undefined.
    return *World::Current().LoadedScenes().front();
}

std::vector<Ref<Scene>> Scenes::Loaded() {
    std::vector<Ref<Scene>> loaded;
    for (const auto& scene : World::Current().LoadedScenes()) loaded.emplace_back(scene.get());
    return loaded;
}

std::vector<Ref<SceneObject>> Scenes::Roots() {
    return World::Current().Roots();
}

Ref<SceneObject> Scenes::Find(std::string_view name) {
    // The order of the roots decides between objects of the same name.
    for (const Ref<SceneObject>& root : Roots()) {
        if (SceneObject* found = FindActive(*root, name)) return found;
    }
    return nullptr;
}

size_t Scenes::ObjectCount() {
    return World::Current().objectCount;
}

}  // namespace Praxim
