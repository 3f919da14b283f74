/*
 * Copies a scene object with its living components and children. The first pass makes each new
 * object and notes it beside its original; the second copies the fields, when references inside
 * the tree already have counterparts to point to. Only then is the copy placed under its parent.
 */
#include <algorithm>
#include <ranges>

#include "engine/scene/World.h"

namespace Praxim {

SceneObject& SceneObject::CopyStructure(SceneObject* copyParent, Copies& copies) const {
    SceneObject& copy = *new SceneObject(world, {}, copyParent);
    copies.emplace_back(this, &copy);
    for (const auto& component : components) {
        if (component->fate != Fate::Alive) continue;
        const bool isTransform = component.get() == transform;
        // The new object already has its transform, so that one is paired rather than added a
        // second time.
        copies.emplace_back(component.get(), isTransform ? copy.transform : &*copy.AddComponent(component->GetType()));
    }
    for (const auto& child : children) {
        if (child->fate == Fate::Alive) child->CopyStructure(&copy, copies);
    }
    return copy;
}

Ref<SceneObject> SceneObject::CloneDormant() const {
    Copies copies;
    try {
        SceneObject& copy = CopyStructure(nullptr, copies);
        std::ranges::sort(copies);
        const auto remap = [&](EngineObject* original) -> EngineObject* {
            // Searches by halves, which needs the sort above. An object outside the copied tree is
            // not found, so the reference to it stays as it was.
            const auto found = std::ranges::lower_bound(
                copies, original, {}, [](const auto& pair) -> const EngineObject* { return pair.first; });
            return found != copies.end() && found->first == original ? found->second : original;
        };
        for (const auto& [from, to] : copies) Instance::Of(*to).CopyFrom(Instance::Of(*from), remap);
        copy.RefreshRects();
        return copy;
    } catch (...) {
        // The sort may have put any pair first, so the top of the new tree is reached through
        // `Root`.
        if (!copies.empty()) copies.front().second->Object().Root().DestroyImmediate();
        throw;
    }
}

Ref<SceneObject> SceneObject::Clone(Ref<SceneObject> newParent) const {
    const Ref<SceneObject> copy = CloneDormant();
    copy->Place(std::move(newParent));
    return copy;
}

Ref<Component> InstantiateComponent(const Component& original, Ref<SceneObject> parent) {
    const auto isSameClass = [&](const auto& component) { return component->GetType() == original.GetType(); };
    const auto& originals = original.Object().ComponentList();
    const auto position = std::ranges::find(originals, &original, &std::unique_ptr<Component>::get);
    // If the original is the third of three living components of its class, this is 2, and
    // dropping 2 candidates leaves its copy in front.
    const auto sameClassBefore = std::count_if(originals.begin(), position, isSameClass);

    const Ref<SceneObject> copy = original.Object().CloneDormant();
    auto candidates = copy->ComponentList() | std::views::filter(isSameClass) | std::views::drop(sameClassBefore);
    const Ref<Component> component = candidates.empty() ? nullptr : candidates.front().get();
    copy->Place(std::move(parent));
    return component;
}

}  // namespace Praxim
