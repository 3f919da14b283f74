/*
 * Turns parsed glTF data into a dormant tree of scene objects that serves as a template. Reading
 * is separate from building: `GltfReader` yields a `ModelData`, and the constructor passes it to
 * `Build`, which makes one object per node, adds meshes and renderers, then applies the colliders,
 * lights and covers that the nodes' marks ask for. The later passes look up objects by node index
 * and renderers by component, so the order of passes matters. The model owns the root and destroys
 * it when it goes or when building fails.
 */
#include "engine/model/ImportedModel.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "engine/navigation/NavigationArea.h"
#include "engine/physics3d/Colliders.h"
#include "engine/platform/Files.h"
#include "engine/scene/Transform.h"
#include "engine/world/Light.h"
#include "engine/world/Renderers.h"
#include "engine/world/SkinnedMeshRenderer.h"

namespace Praxim {

namespace fs = std::filesystem;

namespace {

/// A file's sun of intensity 1 is the engine's usual sun. The renderer adds the ambient light to the sun's, so of a
/// file's ambient colour the sky gives a share and the ground a smaller one: its hue rather than its strength.
constexpr float SunShare = 0.62f, AmbientShare = 0.6f, GroundShare = 0.4f;

}  // namespace

void ModelClips::Describe(TypeBuilder<ModelClips>& type) {
    type.Base<Component>().Field("clips", &ModelClips::clips);
}

// The first clip of that name wins where names repeat. Empty entries are skipped, and a name that
// isn't there gives null.
std::shared_ptr<MotionClip> ModelClips::Find(std::string_view clipName) const {
    const auto found = std::ranges::find_if(clips, [&](const auto& clip) { return clip && clip->Name == clipName; });
    return found == clips.end() ? nullptr : *found;
}

std::shared_ptr<ImportedModel> ImportedModel::Read(std::string_view name, std::string_view bytes,
                                                   const ModelFileSource& files) {
    // The root gets only the stem of `name`, so "props/crate.glb" makes a root called "crate",
    // while the reader is given the whole name.
    return std::make_shared<ImportedModel>(fs::path(name).stem().string(), GltfReader::Read(name, bytes, files));
}

std::shared_ptr<ImportedModel> ImportedModel::Load(const fs::path& file) {
    // The two steps can also be taken apart: `ReadFile` on a worker thread, then the constructor
    // on the main thread with the name from `NameOf`.
    return std::make_shared<ImportedModel>(NameOf(file), ReadFile(file));
}

ModelData ImportedModel::ReadFile(const fs::path& file) {
    const fs::path folder = file.parent_path();
    const auto beside = Detached([folder](std::string_view path) -> std::optional<std::string> {
        // Normalising first leaves a leading ".." only where the path climbs out of the folder:
        // "a/../b.png" becomes "b.png" and is looked for, "a/../../b.png" becomes "../b.png" and
        // gives nothing. The test for empty has to precede the look at the first element, which an
        // empty path lacks.
        const fs::path relative = fs::path(path).lexically_normal();
        if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
        return Files::TryRead(folder / relative);
    });
    return GltfReader::Read(file.filename().string(), Files::Read(file), beside);
}

ImportedModel::ImportedModel(std::string name, ModelData data) : name(std::move(name)), data(std::move(data)) {
    try {
        Build();
    } catch (...) {
        // A constructor that throws never gets its destructor run, so the half-built tree has to
        // be destroyed here. The root is still null if making it was what failed.
        if (root) root->DestroyImmediate();
        throw;
    }
}

ImportedModel::~ImportedModel() {
    if (root) root->DestroyImmediate();
}

std::shared_ptr<Mesh3D> ImportedModel::BoundMesh(int mesh, int skin) {
    const ModelData::MeshEntry& entry = data.Meshes[mesh];
    if (skin < 0) return entry.Mesh;
    // A mesh bound by two skins gets a copy for the second, since the bind poses are the skin's.
    const ModelData::Skin& bones = data.Skins[skin];
    // Empty bind poses mean that no skin has claimed the mesh yet. If skin 0 comes first it binds
    // the file's own mesh, and skin 1 then gets a copy; binding without the copy would overwrite
    // the poses that skin 0 relies on.
    std::shared_ptr<Mesh3D> bound =
        entry.Mesh->BindPoses().empty() ? entry.Mesh : std::make_shared<Mesh3D>(*entry.Mesh);
    bound->SetSkin(entry.Skin, bones.InverseBindMatrices);
    return bound;
}

void ImportedModel::Build() {
    root = SceneObject::CreateDormant(name);
    std::vector<Ref<SceneObject>> objects;
    objects.reserve(data.Nodes.size());
    for (const ModelData::Node& node : data.Nodes) {
        const Ref<SceneObject> object = SceneObject::CreateDormant(node.Name);
        // A parent must come before its children in the node list, since only objects already made
        // can be looked up. A negative parent hangs the node on the template's root.
        object->SetParent(node.Parent < 0 ? root : objects[node.Parent]);
        Transform& transform = object->GetTransform();
        transform.SetLocalPosition(node.Position);
        transform.SetLocalRotation(node.Rotation);
        transform.SetLocalScale(node.Scale);
        objects.push_back(object);
    }

    const auto materialsOf = [&](const ModelData::MeshEntry& entry) {
        std::vector<std::shared_ptr<Material>> materials;
        for (const int material : entry.Materials) {
            materials.push_back(material >= 0 ? data.Materials[material] : nullptr);
        }
        // Parts without a material of their own share one plain material.
        for (std::shared_ptr<Material>& material : materials) {
            if (material) continue;
            // Only the last material is checked, which is enough because the plain one is appended
            // at the end and nothing follows it. Appending also keeps the file's material indices
            // valid, and `Materials()` lists the plain one too.
            if (data.Materials.empty() || data.Materials.back()->Name() != "Default") {
                auto plain = std::make_shared<Material>();
                plain->SetName("Default");
                data.Materials.push_back(std::move(plain));
            }
            material = data.Materials.back();
        }
        return materials;
    };

    std::map<std::pair<int, int>, std::shared_ptr<Mesh3D>> bound;
    for (size_t index = 0; index < data.Nodes.size(); ++index) {
        const ModelData::Node& node = data.Nodes[index];
        if (node.Mesh < 0) continue;
        const ModelData::MeshEntry& entry = data.Meshes[node.Mesh];
        std::shared_ptr<Mesh3D>& mesh = bound[{node.Mesh, node.Skin}];
        // Asked for once per pair of mesh and skin, so nodes with the same pair share one mesh. A
        // second call for the same pair would find bind poses already set and make a needless
        // copy.
        if (!mesh) mesh = BoundMesh(node.Mesh, node.Skin);
        SceneObject& object = *objects[index];
        if (!node.Extras.Renders) {
            object.AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        } else if (node.Skin >= 0 || !entry.Mesh->BlendShapes().empty()) {
            const Ref<SkinnedMeshRenderer> renderer = object.AddComponent<SkinnedMeshRenderer>();
            renderer->SetSharedMesh(mesh);
            renderer->SetSharedMaterials(materialsOf(entry));
            if (node.Skin >= 0) {
                const ModelData::Skin& skin = data.Skins[node.Skin];
                std::vector<Ref<Transform>> bones;
                // Joints are node indices and may lie after this node, which works because every
                // object exists by now.
                for (const int joint : skin.Joints) bones.emplace_back(&objects[joint]->GetTransform());
                renderer->SetBones(std::move(bones));
                renderer->SetRootBone(
                    &objects[skin.Skeleton >= 0 ? skin.Skeleton : skin.Joints.front()]->GetTransform());
            }
        } else {
            object.AddComponent<MeshFilter>()->SetSharedMesh(mesh);
            object.AddComponent<MeshRenderer>()->SetSharedMaterials(materialsOf(entry));
        }
    }
    // A second pass, since a node may be covered by a later one and `Cover` finds only renderers
    // already added.
    for (size_t index = 0; index < data.Nodes.size(); ++index) {
        const ModelData::Node& node = data.Nodes[index];
        AddMarked(*objects[index], node.Extras, node.Mesh < 0 ? nullptr : bound[{node.Mesh, node.Skin}]);
        if (!node.Extras.CoveredBy.empty()) Cover(*objects[index], node.Extras.CoveredBy, objects);
    }
    for (const auto& [key, mesh] : bound) {
        // Different pairs can hold the same mesh: mesh 2 without a skin and mesh 2 with its first
        // skin are both the file's own. Each is listed once, including those of nodes that don't
        // render.
        if (std::ranges::find(meshes, mesh) == meshes.end()) meshes.push_back(mesh);
    }
    if (!data.Clips.empty()) root->AddComponent<ModelClips>()->SetClips(data.Clips);
}

void ImportedModel::Cover(SceneObject& object, const std::vector<ModelData::Marks::Covered>& runs,
                          const std::vector<Ref<SceneObject>>& objects) {
    const Ref<WorldRenderer> covered = object.GetComponent<WorldRenderer>();
    if (!covered) return;
    std::vector<WorldRenderer::Cover> covers;
    for (const ModelData::Marks::Covered& run : runs) {
        for (const std::string& coverName : run.By) {
            // The file names nodes with meshes; one that only collides hides nothing.
            for (const Ref<SceneObject>& cover : objects) {
                const Ref<WorldRenderer> drawn =
                    cover->Name() == coverName ? cover->GetComponent<WorldRenderer>() : nullptr;
                if (drawn && drawn != covered) {
                    // Runs count triangles and covers count indices, three to a triangle: a run
                    // from triangle 10 of 4 triangles becomes 30 and 12. Each node that bears the
                    // name and has a renderer adds a cover.
                    covers.push_back(
                        {drawn, {static_cast<uint32_t>(run.First * 3), static_cast<uint32_t>(run.Count * 3)}});
                }
            }
        }
    }
    covered->SetCovers(covers);
}

void ImportedModel::AddMarked(SceneObject& object, const ModelData::Marks& marks, const std::shared_ptr<Mesh3D>& mesh) {
    using Kind = ModelData::Marks::ColliderKind;
    if (!marks.Tag.empty()) object.SetTag(marks.Tag);
    if (marks.Layer != 0) object.SetLayer(marks.Layer);
    Ref<Collider> collider;
    if (marks.Collider == Kind::Box) {
        const Ref<BoxCollider> box = object.AddComponent<BoxCollider>();
        if (marks.ColliderSize) {
            box->SetSize(*marks.ColliderSize);
        } else {
            // Without a size of its own the box is fitted to the mesh. Extents are half sizes, so
            // (1, 2, 0.5) gives a box of (2, 4, 1).
            box->SetCenter(mesh->GetBounds().Center);
            box->SetSize(mesh->GetBounds().Extents * 2.0f);
        }
        collider = box;
    } else if (marks.Collider == Kind::Mesh) {
        // Given its mesh, as a mesh with blend shapes is drawn without a filter.
        const Ref<MeshCollider> triangles = object.AddComponent<MeshCollider>();
        triangles->SetSharedMesh(mesh);
        collider = triangles;
    }
    if (collider) collider->SetTrigger(marks.Trigger);
    if (marks.Navigation) object.AddComponent<NavigationArea>()->SetKind(*marks.Navigation);
    if (const Ref<WorldRenderer> drawn = object.GetComponent<WorldRenderer>(); drawn && !marks.CastsShadows) {
        drawn->SetCastsShadows(false);
    }
    if (marks.Light) {
        // A file's light shines down its node's -Z, the engine's along its object's z: a half turn about y makes
        // them one.
        Transform& transform = object.GetTransform();
        // Multiplied on the right, the half turn happens in the node's own frame, before the
        // rotation that the file gave it.
        transform.SetLocalRotation(transform.LocalRotation() * glm::angleAxis(glm::pi<float>(), Vector3(0, 1, 0)));
        const Ref<Light> light = object.AddComponent<Light>();
        light->SetColor(marks.Light->Color);
        light->SetIntensity(marks.Light->Intensity * SunShare);
        if (const std::optional<Color> ambient = marks.Light->Ambient) {
            // An ambient channel of 0.5 gives 0.3 to the sky and 0.2 to the ground. Without an
            // ambient colour the light keeps its own defaults.
            light->SetSkyColor(*ambient * AmbientShare);
            light->SetGroundColor(*ambient * GroundShare);
        }
    }
    if (!marks.Active) object.SetActive(false);
}

}  // namespace Praxim
