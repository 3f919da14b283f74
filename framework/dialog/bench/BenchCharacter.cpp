/*
 * Implements a dialog character for the bench whose tags are a plain list without repeats, kept so
 * by AddTag, and whose head is its own transform.
 */
#include "framework/dialog/bench/BenchCharacter.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

void BenchCharacter::Describe(TypeBuilder<BenchCharacter>& type) {
    type.Base<Component>().Field("archetype", &BenchCharacter::archetype).Field("tags", &BenchCharacter::tags);
}

bool BenchCharacter::HasTag(std::string_view tag) const {
    return std::ranges::find(tags, tag) != tags.end();
}

// AddTag is the way in for a new tag, and a tag already held is left where it is, so adding
// "angry" twice keeps one entry and one RemoveTag clears it.
void BenchCharacter::AddTag(std::string_view tag) {
    if (!HasTag(tag)) tags.emplace_back(tag);
}

void BenchCharacter::RemoveTag(std::string_view tag) {
    std::erase(tags, tag);
}

Transform* BenchCharacter::Head() const {
    return &GetTransform();
}

}  // namespace Praxim
