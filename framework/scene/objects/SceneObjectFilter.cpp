/*
 * Looks an object up by identity in a list and lets the mode turn the result into yes or no, with
 * SceneObjectFilter offering the same answer as a component.
 */
#include "framework/scene/objects/SceneObjectFilter.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

void SerializableSceneObjectFilter::Describe(TypeBuilder<SerializableSceneObjectFilter>& type) {
    type.Field("filteringMode", &SerializableSceneObjectFilter::filteringMode)
        .Field("filterList", &SerializableSceneObjectFilter::filterList);
}

bool SerializableSceneObjectFilter::Allows(SceneObject& object) const {
    const bool listed = std::ranges::find(filterList, &object) != filterList.end();
    switch (filteringMode) {
        case ObjectFilterMode::Whitelisting: return listed;
        case ObjectFilterMode::Blacklisting: return !listed;
    }
    // Reached only by a mode value outside the two named ones, which then lets nothing pass.
    return false;
}

void SerializableSceneObjectFilter::Add(SceneObject& object) {
    // Adding an object twice keeps one entry.
    if (std::ranges::find(filterList, &object) == filterList.end()) filterList.emplace_back(object);
}

void SerializableSceneObjectFilter::Remove(SceneObject& object) {
    // Erases each match, so an entry repeated in the public list goes completely; an unlisted
    // object changes nothing.
    std::erase_if(filterList, [&](const Ref<SceneObject>& listed) { return listed == &object; });
}

void SceneObjectFilterBase::Describe(TypeBuilder<SceneObjectFilterBase>& type) {
    type.Base<Component>();
}

void SceneObjectFilter::Describe(TypeBuilder<SceneObjectFilter>& type) {
    type.Base<SceneObjectFilterBase>().Field("filter", &SceneObjectFilter::filter);
}

}  // namespace Praxim
