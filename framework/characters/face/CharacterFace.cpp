/*
 * Equips a character with the shared face asset at run time. Fit collects the meshes that have the
 * marker blend shape, puts the one named "Face" first, loads the asset and adds the facial
 * components that the character lacks. The order of the meshes matters, since expressions take
 * their blend shape indices from the first mesh and match the others by shape name.
 */
#include "framework/characters/face/CharacterFace.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/Mesh3D.h"
#include "engine/world/SkinnedMeshRenderer.h"
#include "framework/characters/face/CharacterAnimations.h"
#include "framework/characters/face/EyeAndHeadGaze.h"
#include "framework/characters/face/HeadController.h"
#include "framework/characters/face/LipSync.h"

namespace Praxim {
namespace {

constexpr char FaceAsset[] = "Models/Characters/Face";
/// The blend shape that marks a mesh as part of a face.
constexpr char FaceShape[] = "Blink_Left";

/// The first object of that name below the character, depth first.
Ref<Transform> Bone(const SceneObject& parent, std::string_view name) {
    // The parent's own name is not tested. Each child is tested before its descendants, and a
    // whole branch is searched before the next sibling.
    for (const std::unique_ptr<SceneObject>& child : parent.ChildList()) {
        if (child->Name() == name) return &child->GetTransform();
        if (Ref<Transform> found = Bone(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void CharacterFace::Describe(TypeBuilder<CharacterFace>& type) {
    type.Field("expressions", &CharacterFace::expressions)
        .Field("visemes", &CharacterFace::visemes)
        .Field("sibilantViseme", &CharacterFace::sibilantViseme);
}

void CharacterFace::Fit(SceneObject& character) {
    // Existing expressions end the whole fitting, not just this part, so a second call on the same
    // character changes nothing.
    if (character.GetComponent<Expressions>()) return;
    std::vector<Ref<SkinnedMeshRenderer>> meshes;
    // Inactive objects are searched too, so a face part that is hidden now still follows the
    // expressions once it is shown.
    for (Ref<SkinnedMeshRenderer>& mesh : character.GetComponentsInChildren<SkinnedMeshRenderer>(Inactive::Include)) {
        // A negative index means that the mesh lacks the shape, which leaves out bodies and
        // clothes without it.
        if (mesh->SharedMesh() && mesh->SharedMesh()->BlendShapeIndex(FaceShape) >= 0) meshes.push_back(mesh);
    }
    if (meshes.empty()) return;
    // The face itself is the mesh whose indices the expressions name.
    std::ranges::stable_partition(meshes,
                                  [](const Ref<SkinnedMeshRenderer>& mesh) { return mesh->Object().Name() == "Face"; });
    const std::shared_ptr<CharacterFace> face = Resources::TryLoad<CharacterFace>(FaceAsset);
    if (!face) {
        Logger::Error(std::string("The cast's face is missing from the resources: ") + FaceAsset, &character);
        return;
    }
    character.AddComponent<Expressions>([&](Expressions& expressions) {
        expressions.meshes = std::move(meshes);
        // Copied rather than shared, because an expression also carries its running state, and two
        // characters must not drive each other's.
        expressions.expressions = face->expressions;
    });
    // What the scene gives the character itself stays as the scene has it.
    if (!character.GetComponent<CharacterAnimations>()) character.AddComponent<CharacterAnimations>();
    if (!character.GetComponent<LipSync>()) {
        character.AddComponent<LipSync>([&](LipSync& lipSync) {
            lipSync.lipDriver = LipSync::LipDriver::Expressions;
            lipSync.vismes = face->visemes;
            lipSync.sibilantVisme = face->sibilantViseme;
            // Null when the model has no object of that name; the head below is looked up in the
            // same way.
            lipSync.jawTransform = Bone(character, "Jaw");
        });
    }
    if (!character.GetComponent<HeadController>()) {
        character.AddComponent<HeadController>([&](HeadController& head) { head.head = Bone(character, "Head"); });
    }
    if (!character.GetComponent<EyeAndHeadGaze>()) character.AddComponent<EyeAndHeadGaze>();
}

}  // namespace Praxim
