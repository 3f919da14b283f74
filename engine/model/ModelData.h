#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/MotionClip.h"
#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavigationArea.h"
#include "engine/world/Material.h"
#include "engine/world/Mesh3D.h"

namespace Praxim {

class Texture;

/// A model as a file describes it, before it becomes scene objects: plain values that any thread may make. Indices
/// refer to the other lists of the same model and have all been checked.
struct ModelData {
    /// What a node is besides a drawing, as the extras of the file mark it.
    struct Marks {
        enum class ColliderKind { None, Box, Mesh };
        /// The sun that a set is designed for.
        struct Sun {
            Praxim::Color Color{1, 0.97f, 0.92f};
            /// 1 for the engine's usual sun.
            float Intensity = 1;
            /// The light everywhere, which the sky gives and the ground gives back darker.
            std::optional<Praxim::Color> Ambient;
        };

        /// A run of a mesh's triangles that other nodes' meshes hide, each alone, as clothes hide the skin.
        struct Covered {
            /// In triangles of all the mesh's parts one after the other.
            size_t First = 0, Count = 0;
            std::vector<std::string> By;
        };

        ColliderKind Collider = ColliderKind::None;
        /// A box of that size about the node in place of the bounds of its mesh.
        std::optional<Vector3> ColliderSize;
        bool Trigger = false;
        std::optional<NavigationAreaKind> Navigation;
        std::string Tag;
        /// The object's layer, which cameras may leave out, as those that look at a set from above leave out its roof.
        int Layer = 0;
        /// False for a node that only collides or marks floor: it keeps its mesh but draws nothing.
        bool Renders = true;
        /// False for a piece whose drawing casts no shadow, such as a roof that the light is meant to come through.
        bool CastsShadows = true;
        bool Active = true;
        std::optional<Sun> Light;
        std::vector<Covered> CoveredBy;
    };

    struct Node {
        std::string Name;
        /// -1 for a root of the model.
        int Parent = -1;
        Vector3 Position{0};
        Quaternion Rotation{1, 0, 0, 0};
        Vector3 Scale{1};
        /// Into `Meshes`, or -1.
        int Mesh = -1;
        /// Into `Skins`, or -1.
        int Skin = -1;
        Marks Extras;
    };

    /// One mesh of the file with a material for each of its sub-meshes. A mesh that skins use is bound once for
    /// each of them, since the bind poses belong to the skin.
    struct MeshEntry {
        std::shared_ptr<Mesh3D> Mesh;
        std::vector<int> Materials;
        /// Empty when the mesh has no joints; the mesh takes them once a skin binds it.
        std::vector<SkinWeights> Skin;
    };

    struct Skin {
        /// The nodes that are its bones, in the order that the vertices' joint numbers count.
        std::vector<int> Joints;
        std::vector<Matrix4> InverseBindMatrices;
        /// The node that the bounds follow, or -1.
        int Skeleton = -1;
    };

    /// Parents before their children.
    std::vector<Node> Nodes;
    std::vector<MeshEntry> Meshes;
    std::vector<Skin> Skins;
    std::vector<std::shared_ptr<Material>> Materials;
    std::vector<std::shared_ptr<Texture>> Textures;
    std::vector<std::shared_ptr<MotionClip>> Clips;
};

/// The bytes of a file that a model names beside itself, by its relative path; none when there is no such file.
using ModelFileSource = Delegate<std::optional<std::string>(std::string_view path)>;

namespace GltfReader {

/// The most numbers that one file may hold, and the most nodes, meshes and so on.
inline constexpr size_t MaxCount = size_t{1} << 24;
/// The most vertices of one mesh: a character has some tens of thousands.
inline constexpr size_t MaxVertices = size_t{1} << 20;
/// The most pixels of all the pictures of one file: four of 4,096 by 4,096.
inline constexpr size_t MaxPixels = size_t{1} << 26;

/// Reads a glTF 2.0 binary (.glb). `name` is the file's name, which every error begins with. Images and buffers that
/// the file names beside itself come from `files`; without it they are missing. Throws `FormatException` for
/// anything it cannot read faithfully. Any thread may call it.
ModelData Read(std::string_view name, std::string_view bytes, const ModelFileSource& files = nullptr);

}  // namespace GltfReader
}  // namespace Praxim
