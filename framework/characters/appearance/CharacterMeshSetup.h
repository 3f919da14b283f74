#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace Praxim {

class Material;

/// Materials for some of a renderer's slots: material number i goes into the slot that entry number i names.
struct MaterialSet {
    static void Describe(TypeBuilder<MaterialSet>& type);
    int UsedSlotsCount = 0;
    std::vector<int> SlotIndexes;
    std::vector<std::shared_ptr<Material>> Materials;
};

/// A body part that an appearance may show: its mesh, the material variants it may wear, what it hides and shows
/// with it, its group and the group it keeps later parts from (0 for none).
struct MeshPart {
    static void Describe(TypeBuilder<MeshPart>& type);
    Ref<SceneObject> mesh;
    std::vector<MaterialSet> alternativeMaterials;
    std::vector<Ref<SceneObject>> hideMeshes;
    std::vector<Ref<SceneObject>> showMeshes;
    int inGroup = 0;
    int denyGroup = 0;
};

/// Gives a character an appearance of its own at start: one part of each list, drawn at random, in a material
/// variant drawn at random.
class CharacterMeshSetup final : public Component {
public:
    static void Describe(TypeBuilder<CharacterMeshSetup>& type);

    /// Draws the whole appearance again.
    void RandomizeMeshes();

    const std::vector<MeshPart>& Heads() const { return heads; }
    void SetHeads(std::vector<MeshPart> value) { heads = std::move(value); }
    const std::vector<MeshPart>& Hairs() const { return hairs; }
    void SetHairs(std::vector<MeshPart> value) { hairs = std::move(value); }
    const std::vector<MeshPart>& UpperBodies() const { return upperBodies; }
    void SetUpperBodies(std::vector<MeshPart> value) { upperBodies = std::move(value); }
    const std::vector<MeshPart>& LowerBodies() const { return lowerBodies; }
    void SetLowerBodies(std::vector<MeshPart> value) { lowerBodies = std::move(value); }
    const std::vector<MeshPart>& Props() const { return props; }
    void SetProps(std::vector<MeshPart> value) { props = std::move(value); }
    const std::vector<MeshPart>& Props2() const { return props2; }
    void SetProps2(std::vector<MeshPart> value) { props2 = std::move(value); }
    const std::vector<int>& DeniedGroups() const { return deniedGroups; }

    bool randomize = true;

protected:
    void OnFirstFrame() override;

private:
    void ShowRandomPart(const std::vector<MeshPart>& parts);
    static void Wear(const MeshPart& part, const MaterialSet& materials);

    std::vector<int> deniedGroups;
    std::vector<MeshPart> heads, hairs, upperBodies, lowerBodies, props, props2;
};

}  // namespace Praxim
