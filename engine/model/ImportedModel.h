#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/MotionClip.h"
#include "engine/animation/MotionLibrary.h"
#include "engine/model/ModelData.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

class Texture;

/// The clips that came with a model, on the root of every object made from it, where animators look them up.
class ModelClips final : public Component, public IMotionClipSource {
public:
    static void Describe(TypeBuilder<ModelClips>& type);

    std::span<const std::shared_ptr<MotionClip>> Clips() const { return clips; }
    void SetClips(std::vector<std::shared_ptr<MotionClip>> value) { clips = std::move(value); }
    std::shared_ptr<MotionClip> Find(std::string_view name) const override;

private:
    std::vector<std::shared_ptr<MotionClip>> clips;
};

/// A model read from a glTF binary: a dormant template of scene objects with meshes, materials, bones and clips, which
/// is instantiated like any other template. It owns the template, which goes with it; what was made from it keeps
/// its own share of the meshes, materials and textures. Made and destroyed on the main thread.
class ImportedModel {
public:
    /// `name` is what the template's root is called. Throws `FormatException`, as `GltfReader::Read` does.
    static std::shared_ptr<ImportedModel> Read(std::string_view name, std::string_view bytes,
                                               const ModelFileSource& files = nullptr);
    /// The file among the resources, with pictures and buffers beside it in its folder.
    static std::shared_ptr<ImportedModel> Load(const std::filesystem::path& file);
    /// What `Load` makes its objects of. Touches nothing of the scene, so any thread may read it.
    static ModelData ReadFile(const std::filesystem::path& file);
    /// The name of the template's root for a file.
    static std::string NameOf(const std::filesystem::path& file) { return file.stem().string(); }
    /// Makes the objects of what a reader gave.
    ImportedModel(std::string name, ModelData data);
    ~ImportedModel();
    ImportedModel(const ImportedModel&) = delete;
    ImportedModel& operator=(const ImportedModel&) = delete;

    const std::string& Name() const { return name; }
    const Ref<SceneObject>& Template() const { return root; }

    std::span<const std::shared_ptr<MotionClip>> Clips() const { return data.Clips; }
    std::span<const std::shared_ptr<Texture>> Textures() const { return data.Textures; }
    std::span<const std::shared_ptr<Material>> Materials() const { return data.Materials; }
    /// Every mesh that the template draws.
    std::span<const std::shared_ptr<Mesh3D>> Meshes() const { return meshes; }

private:
    void Build();
    /// The components that the node's extras ask for.
    static void AddMarked(SceneObject& object, const ModelData::Marks& marks, const std::shared_ptr<Mesh3D>& mesh);
    /// Tells the object's renderer which other nodes' renderers hide which of its triangles.
    static void Cover(SceneObject& object, const std::vector<ModelData::Marks::Covered>& runs,
                      const std::vector<Ref<SceneObject>>& objects);
    std::shared_ptr<Mesh3D> BoundMesh(int mesh, int skin);

    std::string name;
    ModelData data;
    std::vector<std::shared_ptr<Mesh3D>> meshes;
    Ref<SceneObject> root;
};

}  // namespace Praxim
