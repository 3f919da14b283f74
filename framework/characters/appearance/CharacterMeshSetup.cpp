/*
 * Builds a random look by going through the part lists in a fixed order, hiding the meshes of each
 * list and then showing one drawn part. A drawn part can deny a group, which narrows the draw for
 * the lists after it, so the order of the lists decides who yields to whom. The drawn part may
 * also switch other objects and put one of its material sets on its renderer.
 */
#include "framework/characters/appearance/CharacterMeshSetup.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/Material.h"
#include "engine/world/Renderers.h"

namespace Praxim {
namespace {

Random& Dice() {
    return Engine::Current().State<Random>();
}

// The list must not be empty, as there would be no element to return; both uses check this first.
template <class T>
const T& Draw(const std::vector<T>& from) {
    return from[Dice().Range(0, static_cast<int>(from.size()))];
}

}  // namespace

void MaterialSet::Describe(TypeBuilder<MaterialSet>& type) {
    type.Field("UsedSlotsCount", &MaterialSet::UsedSlotsCount)
        .Field("SlotIndexes", &MaterialSet::SlotIndexes)
        .Field("Materials", &MaterialSet::Materials);
}

void MeshPart::Describe(TypeBuilder<MeshPart>& type) {
    type.Field("mesh", &MeshPart::mesh)
        .Field("alternativeMaterials", &MeshPart::alternativeMaterials)
        .Field("hideMeshes", &MeshPart::hideMeshes)
        .Field("showMeshes", &MeshPart::showMeshes)
        .Field("inGroup", &MeshPart::inGroup)
        .Field("denyGroup", &MeshPart::denyGroup);
}

void CharacterMeshSetup::Describe(TypeBuilder<CharacterMeshSetup>& type) {
    type.Base<Component>()
        .Field("heads", &CharacterMeshSetup::heads)
        .Field("hairs", &CharacterMeshSetup::hairs)
        .Field("upperBodies", &CharacterMeshSetup::upperBodies)
        .Field("lowerBodies", &CharacterMeshSetup::lowerBodies)
        .Field("props", &CharacterMeshSetup::props)
        .Field("props2", &CharacterMeshSetup::props2)
        .Field("randomize", &CharacterMeshSetup::randomize)
        .Method("RandomizeMeshes", &CharacterMeshSetup::RandomizeMeshes);
}

// The flag is read here and not at creation, so clearing it before the first frame keeps the
// meshes as they were set up.
void CharacterMeshSetup::OnFirstFrame() {
    if (randomize) RandomizeMeshes();
}

void CharacterMeshSetup::RandomizeMeshes() {
    deniedGroups.clear();
    // Upper bodies come first and lower bodies last: an upper body with denyGroup 3 rules out
    // hairs with inGroup 3, but a hair can no longer affect the upper body. Each list hides its
    // meshes just before its own draw, which also undoes what an earlier part showed in it.
    for (const std::vector<MeshPart>* parts : {&upperBodies, &hairs, &heads, &props, &props2, &lowerBodies}) {
        if (parts->empty()) continue;
        for (const MeshPart& part : *parts)
            if (part.mesh) part.mesh->SetActive(false);
        ShowRandomPart(*parts);
    }
}

// Group 0 is never entered as denied, so parts in it are always candidates. A part without a mesh
// can be drawn too: nothing of its own appears, but its denied group and its hide and show lists
// still count.
void CharacterMeshSetup::ShowRandomPart(const std::vector<MeshPart>& parts) {
    std::vector<const MeshPart*> candidates;
    for (const MeshPart& part : parts)
        if (std::ranges::find(deniedGroups, part.inGroup) == deniedGroups.end()) candidates.push_back(&part);
    if (candidates.empty()) {
        for (const MeshPart& part : parts)
            if (part.mesh) part.mesh->SetActive(false);
        return;
    }
    const MeshPart& chosen = *Draw(candidates);
    if (chosen.denyGroup != 0) deniedGroups.push_back(chosen.denyGroup);
    if (chosen.mesh) chosen.mesh->SetActive(true);
    // Hiding comes before showing, so an object in both lists ends up visible.
    for (const Ref<SceneObject>& hidden : chosen.hideMeshes)
        if (hidden) hidden->SetActive(false);
    for (const Ref<SceneObject>& shown : chosen.showMeshes)
        if (shown) shown->SetActive(true);
    if (chosen.mesh && !chosen.alternativeMaterials.empty()) Wear(chosen, Draw(chosen.alternativeMaterials));
}

void CharacterMeshSetup::Wear(const MeshPart& part, const MaterialSet& materials) {
    const Ref<WorldRenderer> renderer = part.mesh->GetComponent<WorldRenderer>();
    if (!renderer) return;
    // The renderer's own copies, so that another character wearing the same part keeps its look.
    const auto own = renderer->Materials();
    std::vector<std::shared_ptr<Material>> slots(own.begin(), own.end());
    // The shortest of the three decides: a count of 3 with 2 indexes and 4 materials fills 2
    // slots. Slots that are not named keep their material, and an index outside the renderer's
    // slots is passed over.
    const int count = std::min({materials.UsedSlotsCount, static_cast<int>(materials.SlotIndexes.size()),
                                static_cast<int>(materials.Materials.size())});
    for (int i = 0; i < count; ++i) {
        const int slot = materials.SlotIndexes[i];
        if (slot >= 0 && slot < std::ssize(slots)) slots[slot] = materials.Materials[i];
    }
    renderer->SetMaterials(std::move(slots));
}

}  // namespace Praxim
