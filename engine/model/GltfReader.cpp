/*
 * Converts the bytes of a binary glTF file into the engine's `ModelData`. `Read` first checks the
 * container, then lets tinygltf parse it with callbacks that keep pictures undecoded and fetch
 * outside files through the caller, and last runs a `Converter` over the parsed model. The
 * converter's steps build on each other through two shared members: `data`, which collects the
 * result, and `nodeObjects`, which maps the file's nodes to places in it. Textures, materials and
 * meshes keep the file's numbering, while nodes are renumbered in the order the scene is walked.
 * Faults in the file leave as a `FormatException` raised through `Complaint`.
 */
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <set>

#include <fmt/format.h>
#include <glm/gtx/matrix_decompose.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"
#include "engine/model/GltfAccessors.h"
#include "engine/model/GltfMarks.h"
#include "engine/model/ModelData.h"
#include "engine/render/Texture.h"

// The library's code, configured by the build as every source of the reader includes it.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>

namespace Praxim {
namespace {

using Json = nlohmann::json;

constexpr uint32_t GlbMagic = 0x46546C67;
constexpr uint32_t JsonChunk = 0x4E4F534A;
constexpr uint32_t BinaryChunk = 0x004E4942;

using GltfReader::Accessors;
using GltfReader::Attribute;
using GltfReader::Complaint;

// Copies the four bytes, because a word in the buffer need not be aligned for a direct read. The
// caller must have checked that `at + 4` lies within the bytes. The result has the machine's byte
// order, and the constants above are written as a little-endian machine sees them.
uint32_t ReadWord(std::string_view bytes, size_t at) {
    uint32_t word;
    std::memcpy(&word, bytes.data() + at, 4);
    return word;
}

/// Checks the container and the buffer views against their buffers before the parser trusts them: it reads
/// embedded pictures through the views without looking.
void CheckContainer(std::string_view bytes, const Complaint& fail) {
    // The 20 bytes are the 12 of the file's header and the 8 that open its first chunk. The size
    // is tested first, so the words read here and below exist.
    if (bytes.size() < 20 || ReadWord(bytes, 0) != GlbMagic) fail("this is not a glTF binary (.glb) file.");
    if (ReadWord(bytes, 4) != 2) fail("only glTF 2.0 is supported, not version {}.", ReadWord(bytes, 4));
    if (ReadWord(bytes, 8) != bytes.size())
        fail("the file says it is {} bytes long but has {}.", ReadWord(bytes, 8), bytes.size());
    // Held in 64 bits so that the sums below cannot wrap: a length of 4294967295 plus 20 would
    // come to 19 in 32 bits and pass the check.
    const uint64_t jsonLength = ReadWord(bytes, 12);
    if (ReadWord(bytes, 16) != JsonChunk || 20 + jsonLength > bytes.size()) fail("its description is cut short.");
    // Stays 0 when there is no binary chunk, so that any buffer without an address of its own
    // fails the comparison further down.
    uint64_t binaryLength = 0;
    // With a description of 100 bytes, `next` is 120: the second chunk's length stands at 120, its
    // kind at 124, and its data begins at 128.
    if (const uint64_t next = 20 + jsonLength; next < bytes.size()) {
        if (next + 8 > bytes.size() || ReadWord(bytes, next + 4) != BinaryChunk) fail("its binary chunk is damaged.");
        binaryLength = ReadWord(bytes, next);
        if (next + 8 + binaryLength > bytes.size()) fail("its binary chunk is cut short.");
    }

    // The last argument turns the parser's exceptions off; a syntax error comes back as a
    // discarded value, which the next line tests.
    Json json = Json::parse(bytes.substr(20, jsonLength), nullptr, false);
    if (json.is_discarded() || !json.is_object()) fail("its description is not valid JSON.");
    // Something that is not a list counts as having no entries, so no index into it can pass.
    const auto count = [](const Json& value) { return value.is_array() ? value.size() : 0; };
    // The conditional yields a temporary copy, not a reference into `json`; binding it to a const
    // reference keeps it alive to the end of the function.
    const Json& buffers = json.contains("buffers") ? json["buffers"] : Json::array();
    const Json& views = json.contains("bufferViews") ? json["bufferViews"] : Json::array();
    // Gives the fallback only for an absent key; a fraction or a string fails. An unsigned number
    // beyond `int64_t` comes out negative, which the callers refuse just as they refuse the
    // fallback of -1.
    const auto number = [&](const Json& object, const char* key, int64_t fallback = 0) -> int64_t {
        if (!object.is_object() || !object.contains(key)) return fallback;
        const Json& value = object[key];
        if (!value.is_number_integer() && !value.is_number_unsigned()) fail("'{}' is not a whole number.", key);
        return value.get<int64_t>();
    };
    for (const Json& buffer : buffers.is_array() ? buffers : Json::array()) {
        const int64_t length = number(buffer, "byteLength", -1);
        if (length < 1) fail("a buffer has no length.");
        // Only a buffer without a "uri" takes its bytes from the binary chunk, so only that one is
        // measured against it.
        if (!buffer.contains("uri") && static_cast<uint64_t>(length) > binaryLength) {
            fail("a buffer of {} bytes stands in a binary chunk of {}.", length, binaryLength);
        }
    }
    for (size_t index = 0; index < count(views); ++index) {
        const Json& view = views[index];
        // The buffer and the length must be given, so their fallback of -1 fails below; a missing
        // offset means 0.
        const int64_t buffer = number(view, "buffer", -1), offset = number(view, "byteOffset"),
                      length = number(view, "byteLength", -1);
        if (buffer < 0 || static_cast<size_t>(buffer) >= count(buffers)) fail("buffer view {} names no buffer.", index);
        const int64_t size = number(buffers[buffer], "byteLength");
        // Subtracts rather than adds, so that two huge numbers cannot overflow, and `offset >
        // size` is tested first to keep the difference from going negative. In a buffer of 100
        // bytes, offset 60 allows a length of 40 but not 41.
        if (offset < 0 || length < 1 || offset > size || length > size - offset) {
            fail("buffer view {} reaches beyond its buffer.", index);
        }
    }
    if (json.contains("images")) {
        for (const Json& image : json["images"].is_array() ? json["images"] : Json::array()) {
            const int64_t view = number(image, "bufferView", -1);
            // A picture without a view passes here; `DecodePicture` deals with it by its address.
            if (image.contains("bufferView") && (view < 0 || static_cast<size_t>(view) >= count(views))) {
                fail("a picture names no buffer view.");
            }
        }
    }
}

/// Keeps an embedded picture's file as it is; the engine decodes it later.
bool KeepPictureFile(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                     const unsigned char* bytes, int size, void*) {
    // A negative size gives an empty picture instead of a backward range.
    image->image.assign(bytes, bytes + std::max(size, 0));
    image->as_is = true;
    // Reports success whatever the bytes hold. A damaged picture therefore comes to light only in
    // `DecodePicture`, and only if some texture uses it.
    return true;
}

// What the callbacks below get back as their user pointer. Both it and the file source it points
// to must stay alive while the parser runs.
struct FileContext {
    const ModelFileSource* files;
};

/// Buffers beside the model come only from the caller's files, never from the disk by a path the file chose.
tinygltf::FsCallbacks FilesOf(FileContext& context) {
    // The braces clear the callbacks that are not set here, so none holds a stray pointer.
    tinygltf::FsCallbacks callbacks{};
    callbacks.user_data = &context;
    callbacks.FileExists = [](const std::string& path, void* user) {
        const auto& self = *static_cast<FileContext*>(user);
        // There is no cheaper question to ask the source, so this fetches the file and only looks
        // whether it came. A source that was left empty has no files.
        return *self.files && (*self.files)(path).has_value();
    };
    // The path goes on exactly as given, with no home directory or variable filled in.
    callbacks.ExpandFilePath = [](const std::string& path, void*) { return path; };
    callbacks.ReadWholeFile = [](std::vector<unsigned char>* out, std::string* error, const std::string& path,
                                 void* user) {
        const auto& self = *static_cast<FileContext*>(user);
        const std::optional<std::string> bytes = *self.files ? (*self.files)(path) : std::nullopt;
        if (!bytes) {
            // Adds to the parser's error text, which `Read` puts into its complaint when the parse
            // fails.
            if (error) *error += "missing file '" + path + "'";
            return false;
        }
        out->assign(bytes->begin(), bytes->end());
        return true;
    };
    callbacks.WriteWholeFile = [](std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
        if (error) *error += "a model is never written here";
        return false;
    };
    return callbacks;
}

/// Reads the parsed file into values, checking every index and size on the way.
class Converter {
public:
    // `accessors` keeps references to the model and to this object's own `fail`. A copied or moved
    // converter would still refer to the old one's `fail`, so it should stay where it was built.
    Converter(const tinygltf::Model& gltf, std::string_view file, const ModelFileSource& files)
        : gltf(gltf), fail(file), files(files), accessors(gltf, fail) {}

    // The order matters. Materials look up textures, skins need the places of nodes and the
    // finished meshes, and animations need the nodes and the blend shapes of the meshes. It can
    // run only once per object, since the result is moved out at the end.
    ModelData Convert() {
        CheckCount(gltf.nodes.size(), "nodes");
        CheckCount(gltf.meshes.size(), "meshes");
        CheckCount(gltf.accessors.size(), "accessors");
        ReadTextures();
        ReadMaterials();
        ReadNodes();
        ReadMeshes();
        ReadSkins();
        ReadAnimations();
        return std::move(data);
    }

private:
    void CheckCount(size_t count, std::string_view what) const { GltfReader::CheckCount(count, what, fail); }

    template <class T>
    const T& At(const std::vector<T>& list, int index, std::string_view what) const {
        return GltfReader::EntryOf(list, index, what, fail);
    }

    // Unnamed things are told apart by their number in the file: node 3 becomes "Node3".
    std::string NameOr(const std::string& name, std::string_view kind, size_t index) const {
        return name.empty() ? fmt::format("{}{}", kind, index) : name;
    }

    void ReadTextures() {
        // Holds one slot for each picture, so that textures sharing a picture share one decoded
        // `Texture`, and its pixels count once towards the limit.
        std::vector<std::shared_ptr<Texture>> pictures(gltf.images.size());
        for (const tinygltf::Texture& texture : gltf.textures) {
            if (texture.source < 0) {
                // An empty entry keeps the numbering in step with the file's, by which materials
                // refer to textures.
                data.Textures.push_back(nullptr);
                continue;
            }
            At(gltf.images, texture.source, "Picture");
            // A reference into the cache, so that the decoding on the next line also fills the
            // slot.
            std::shared_ptr<Texture>& picture = pictures[texture.source];
            if (!picture) picture = DecodePicture(texture.source);
            data.Textures.push_back(picture);
        }
    }

    std::shared_ptr<Texture> DecodePicture(int index) const {
        const tinygltf::Image& image = gltf.images[index];
        std::string bytes(image.image.begin(), image.image.end());
        // Bytes kept by `KeepPictureFile` come first; only a picture without them is asked for by
        // its address.
        if (bytes.empty() && !image.uri.empty()) {
            if (image.uri.starts_with("data:"))
                fail("picture {} is given as a data address, which is not supported.", index);
            std::optional<std::string> file = files ? files(image.uri) : std::nullopt;
            if (!file) fail("picture {} names the file '{}', which is missing.", index, image.uri);
            bytes = std::move(*file);
        }
        if (bytes.empty()) fail("picture {} has no data.", index);
        std::shared_ptr<Texture> texture;
        // Caught and raised again so that the message names the model file and the picture.
        try {
            texture = Texture::Decode(bytes);
        } catch (const FormatException& error) {
            fail("picture {} cannot be read: {}", index, error.what());
        }
        // Adds up over all pictures decoded so far, so many small ones can reach the limit as well
        // as one large one. The width is widened first so that the product is not computed in a
        // narrower type.
        pixelsDecoded += static_cast<size_t>(texture->Width()) * texture->Height();
        if (pixelsDecoded > GltfReader::MaxPixels) fail("its pictures have more pixels than can be shown.");
        // Falls back from the picture's name to its address, then to a numbered name such as
        // "Picture2".
        texture->SetName(NameOr(image.name.empty() ? image.uri : image.name, "Picture", index));
        return texture;
    }

    // Looks in `data.Textures`, so `ReadTextures` must have run. The result can be null even for a
    // valid index, where the file's texture has no picture.
    std::shared_ptr<Texture> TextureOf(int index) const {
        return index < 0 ? nullptr : At(data.Textures, index, "Texture");
    }

    static Color ColorOf(const std::vector<double>& values, Color fallback) {
        // Three numbers are a colour with alpha 1, four bring their own alpha, and fewer give the
        // fallback.
        if (values.size() < 3) return fallback;
        return {static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2]),
                values.size() > 3 ? static_cast<float>(values[3]) : 1.0f};
    }

    void ReadMaterials() {
        for (size_t index = 0; index < gltf.materials.size(); ++index) {
            const tinygltf::Material& source = gltf.materials[index];
            const bool unlit = source.extensions.contains("KHR_materials_unlit");
            // Unlit is tested first and so wins over blending. A masked material gets the lit
            // shader unless it is unlit, and its threshold is set separately below.
            const std::string_view shader = unlit                         ? Shaders::UnlitVertexColor
                                            : source.alphaMode == "BLEND" ? Shaders::Transparent
                                                                          : Shaders::Lit;
            auto material = std::make_shared<Material>(shader);
            material->SetName(NameOr(source.name, "Material", index));
            const auto& pbr = source.pbrMetallicRoughness;
            material->SetMainColor(ColorOf(pbr.baseColorFactor, Color::White()));
            if (pbr.baseColorTexture.index >= 0) material->SetMainTexture(TextureOf(pbr.baseColorTexture.index));
            material->SetFloat("_Metallic", static_cast<float>(pbr.metallicFactor));
            // The file stores roughness and the engine its opposite: a roughness of 0.25 gives a
            // glossiness of 0.75.
            material->SetFloat("_Glossiness", 1.0f - static_cast<float>(pbr.roughnessFactor));
            if (source.alphaMode == "MASK") material->SetFloat("_Cutoff", static_cast<float>(source.alphaCutoff));
            const Color emission = ColorOf(source.emissiveFactor, Color(0, 0, 0));
            // The keyword is switched on only where something can glow. A texture counts even when
            // the factor is black.
            if (emission.r > 0 || emission.g > 0 || emission.b > 0 || source.emissiveTexture.index >= 0) {
                material->SetColor("_EmissionColor", emission);
                material->EnableKeyword("_EMISSION");
                if (source.emissiveTexture.index >= 0) {
                    material->SetTexture("_EmissionMap", TextureOf(source.emissiveTexture.index));
                }
            }
            data.Materials.push_back(std::move(material));
        }
    }

    static Vector3 ToVector(const std::vector<double>& values, Vector3 fallback) {
        return values.size() == 3 ? Vector3(values[0], values[1], values[2]) : fallback;
    }

    // Fills `data.Nodes` by walking the scene depth first, so that a parent always stands before
    // its children. It uses its own stack instead of recursion, so a very deep hierarchy cannot
    // exhaust the call stack.
    void ReadNodes() {
        // Every node has at most one parent, and following parents never comes back round.
        std::vector<int> parents(gltf.nodes.size(), -1);
        for (size_t index = 0; index < gltf.nodes.size(); ++index) {
            for (const int child : gltf.nodes[index].children) {
                At(gltf.nodes, child, "Node");
                // Catches a second parent and a node listed as its own child. A longer ring, such
                // as 1 to 2 and back to 1, passes here because each member has one parent, but the
                // walk never enters it: its members are refused as roots, and entering from
                // outside would take a second parent.
                if (parents[child] != -1 || child == static_cast<int>(index)) {
                    fail("node {} has more than one parent, or is its own ancestor.", child);
                }
                parents[child] = static_cast<int>(index);
            }
        }
        std::vector<int> roots;
        // Without a scene, every node that is nobody's child is a root. Otherwise the default
        // scene is used, or the first one when no default is set.
        if (gltf.scenes.empty()) {
            for (size_t index = 0; index < parents.size(); ++index) {
                if (parents[index] == -1) roots.push_back(static_cast<int>(index));
            }
        } else {
            roots = At(gltf.scenes, std::max(gltf.defaultScene, 0), "Scene").nodes;
        }
        nodeObjects.assign(gltf.nodes.size(), -1);
        std::vector<std::pair<int, int>> pending;  // node, parent's object
        for (const int root : roots) {
            At(gltf.nodes, root, "Node");
            if (parents[root] != -1) fail("node {} is a root of the scene and a child at once.", root);
            pending.emplace_back(root, -1);
        }
        // The stack is taken from its end, so it is turned round to visit the roots in the file's
        // order: roots 4 and 7 are stacked as 7, 4.
        std::ranges::reverse(pending);
        while (!pending.empty()) {
            const auto [node, parent] = pending.back();
            pending.pop_back();
            // With single parents already ensured, this is met when the scene lists the same root
            // twice.
            if (nodeObjects[node] != -1) fail("node {} appears twice in the scene.", node);
            // The place is noted before the node is added, so it equals the index that `push_back`
            // is about to fill, and the children below can name it as their parent.
            nodeObjects[node] = static_cast<int>(data.Nodes.size());
            data.Nodes.push_back(NodeOf(node, parent));
            const std::vector<int>& children = gltf.nodes[node].children;
            // Pushed backwards so that they come off in order. If node 0 has children 1 and 2, and
            // 1 has child 3, the result is 0, 1, 3, 2.
            for (auto child = children.rbegin(); child != children.rend(); ++child) {
                pending.emplace_back(*child, nodeObjects[node]);
            }
        }
    }

    ModelData::Node NodeOf(int index, int parent) const {
        const tinygltf::Node& source = gltf.nodes[index];
        ModelData::Node node{.Name = NameOr(source.name, "Node", index), .Parent = parent};
        // A full matrix takes precedence over separate translation, rotation and scale, which are
        // then not read.
        if (source.matrix.size() == 16) {
            Matrix4 matrix;
            // The file lists the matrix column by column, and GLM's first index is the column.
            // Cell 12 goes to `matrix[3][0]`, the x of the translation.
            for (int cell = 0; cell < 16; ++cell) matrix[cell / 4][cell % 4] = static_cast<float>(source.matrix[cell]);
            Vector3 skew;
            Vector4 perspective;
            // Writes straight into the node's scale, rotation and position; skew and perspective
            // are dropped. It fails for a matrix that cannot be inverted, such as one with a scale
            // of 0 along an axis.
            if (!glm::decompose(matrix, node.Scale, node.Rotation, node.Position, skew, perspective)) {
                fail("node {} has a matrix that is no placement.", index);
            }
        } else {
            node.Position = ToVector(source.translation, node.Position);
            node.Scale = ToVector(source.scale, node.Scale);
            if (source.rotation.size() == 4) {
                // The file stores x, y, z, w but the constructor takes w first, hence index 3 at
                // the front.
                node.Rotation = glm::normalize(
                    Quaternion(static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                               static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2])));
            }
        }
        // Stands after both branches, so it covers values from a matrix as well as separate ones,
        // including doubles that did not survive as floats.
        for (const float value : {node.Position.x, node.Position.y, node.Position.z, node.Scale.x, node.Scale.y,
                                  node.Scale.z, node.Rotation.x, node.Rotation.y, node.Rotation.z, node.Rotation.w}) {
            if (!std::isfinite(value)) fail("node {} has a placement that is not finite.", index);
        }
        // Called only for the check; later steps index meshes and skins by these numbers without
        // checking again.
        if (source.mesh >= 0) At(gltf.meshes, source.mesh, "Mesh");
        if (source.skin >= 0) At(gltf.skins, source.skin, "Skin");
        node.Mesh = source.mesh;
        // A skin without a mesh has nothing to bend and is dropped, so `Skin >= 0` implies a mesh.
        node.Skin = source.mesh >= 0 ? source.skin : -1;
        // Must come last: `MarksOf` reads the node's name, mesh and skin, and trusts the mesh
        // index checked above.
        node.Extras = GltfReader::MarksOf(gltf, source.extras, node, fail);
        return node;
    }

    // Returns exactly `count` names, whatever the list's length. For three shapes and the list
    // "Smile", 5, the result is "Smile", "Shape1", "Shape2".
    std::vector<std::string> TargetNames(const tinygltf::Mesh& mesh, size_t count) const {
        std::vector<std::string> names;
        if (mesh.extras.Has("targetNames") && mesh.extras.Get("targetNames").IsArray()) {
            const tinygltf::Value& list = mesh.extras.Get("targetNames");
            for (size_t index = 0; index < list.ArrayLen(); ++index) {
                names.push_back(list.Get(static_cast<int>(index)).IsString()
                                    ? list.Get(static_cast<int>(index)).Get<std::string>()
                                    : "");
            }
        }
        names.resize(count);
        for (size_t index = 0; index < count; ++index) {
            if (names[index].empty()) names[index] = fmt::format("Shape{}", index);
        }
        return names;
    }

    void ReadMeshes() {
        for (size_t index = 0; index < gltf.meshes.size(); ++index) data.Meshes.push_back(ReadMesh(index));
    }

    /// A mesh's vertices as its parts add them, one part after another.
    struct MeshVertices {
        // These lists run in parallel: once a part has been read, each holds as many entries as
        // `positions`, padded with defaults where the part had no data.
        std::vector<Vector3> positions, normals;
        std::vector<Vector2> uv;
        std::vector<Color> colors;
        std::vector<SkinWeights> skin;
        std::vector<std::vector<uint32_t>> triangles;
        std::vector<BlendShape> shapes;
        // `allNormals` falls at the first part without normals, while the others rise at the first
        // part that has the data. `ReadMesh` uses them to pass on only lists that mean something.
        bool allNormals = true, anyUv = false, anyColor = false, anySkin = false;
    };

    ModelData::MeshEntry ReadMesh(size_t meshIndex) const {
        const tinygltf::Mesh& source = gltf.meshes[meshIndex];
        if (source.primitives.empty()) fail("mesh {} has nothing to draw.", meshIndex);
        // The first part sets the number of blend shapes for the mesh, and `ReadPart` refuses a
        // part with another number.
        const size_t targetCount = source.primitives.front().targets.size();
        MeshVertices read{.shapes = std::vector<BlendShape>(targetCount)};
        ModelData::MeshEntry entry;
        for (const tinygltf::Primitive& primitive : source.primitives) {
            ReadPart(primitive, meshIndex, read);
            if (primitive.material >= 0) At(gltf.materials, primitive.material, "Material");
            // One entry for each part, in step with the submeshes added below; -1 stays for a part
            // without a material.
            entry.Materials.push_back(primitive.material);
        }

        auto mesh = std::make_shared<Mesh3D>();
        mesh->SetName(NameOr(source.name, "Mesh", meshIndex));
        mesh->SetVertices(std::move(read.positions));
        if (read.allNormals) mesh->SetNormals(std::move(read.normals));
        if (read.anyUv) mesh->SetUv(std::move(read.uv));
        if (read.anyColor) mesh->SetColors(std::move(read.colors));
        for (const std::vector<uint32_t>& part : read.triangles) mesh->AddSubMesh(part);
        // Normals are computed from the triangles, so this waits until all submeshes are in. One
        // part without normals means that the whole mesh gets new ones.
        if (!read.allNormals) mesh->RecalculateNormals();
        const std::vector<std::string> names = TargetNames(source, targetCount);
        for (size_t target = 0; target < targetCount; ++target) {
            read.shapes[target].Name = names[target];
            mesh->AddBlendShape(std::move(read.shapes[target]));
        }
        // Otherwise the list stays empty, which is how `ReadSkins` recognises a mesh that cannot
        // be skinned.
        if (read.anySkin) entry.Skin = std::move(read.skin);
        // Its levels of detail, drawing order and closedness here, while loading, rather than when it is first drawn.
        mesh->Details();
        entry.Mesh = std::move(mesh);
        return entry;
    }

    static int AttributeOf(const std::map<std::string, int>& attributes, const char* name) {
        const auto found = attributes.find(name);
        return found == attributes.end() ? -1 : found->second;
    }

    /// An attribute of a part's vertices, which has one value for each.
    Attribute ReadEach(int index, std::initializer_list<int> types, std::string_view what, size_t count,
                       size_t meshIndex) const {
        Attribute read = accessors.Read(index, types, what);
        // Keeps the per-vertex lists in step: the callers add `count` entries without looking at
        // the length again.
        if (read.count != count) fail("mesh {} has {} {} for {} vertices.", meshIndex, read.count, what, count);
        return read;
    }

    /// Adds one part's vertices and triangles to the mesh's.
    void ReadPart(const tinygltf::Primitive& primitive, size_t meshIndex, MeshVertices& read) const {
        // A mode of -1 means that the file gave none, and is taken as triangles.
        if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) {
            fail("mesh {} draws points, lines or strips, which are not supported.", meshIndex);
        }
        if (primitive.extensions.contains("KHR_draco_mesh_compression"))
            fail("mesh {} is compressed, which is not supported.", meshIndex);
        if (primitive.targets.size() != read.shapes.size())
            fail("the parts of mesh {} differ in their blend shapes.", meshIndex);
        const int positionIndex = AttributeOf(primitive.attributes, "POSITION");
        if (positionIndex < 0) fail("a part of mesh {} has no positions.", meshIndex);
        const Attribute position = accessors.Read(positionIndex, {TINYGLTF_TYPE_VEC3}, "positions");
        // `first` is where this part begins in the joined mesh. Everything below writes the
        // entries from `first` to `first + count`.
        const size_t first = read.positions.size(), count = position.count;
        if (first + count > GltfReader::MaxVertices) fail("mesh {} has too many vertices.", meshIndex);
        for (size_t vertex = 0; vertex < count; ++vertex) read.positions.emplace_back(Vec3At(position, vertex));
        ReadVertexAttributes(primitive.attributes, meshIndex, first, count, read);
        for (size_t target = 0; target < read.shapes.size(); ++target) {
            ReadBlendShape(primitive.targets[target], meshIndex, first, count, read.shapes[target]);
        }

        std::vector<uint32_t> indices;
        if (primitive.indices >= 0) {
            indices = accessors.ReadIndices(primitive.indices, count);
        } else {
            // Without indices, each three vertices in a row form a triangle, so 7 vertices cannot
            // be read. The indices are then simply 0, 1, 2 and so on.
            if (count % 3 != 0)
                fail("mesh {} has {} vertices, which is no whole number of triangles.", meshIndex, count);
            indices.resize(count);
            std::iota(indices.begin(), indices.end(), 0u);
        }
        // Indices count from the part's own first vertex. If earlier parts brought 24 vertices,
        // this part's index 0 becomes 24. The shift comes after `ReadIndices` has checked them
        // against `count`.
        for (uint32_t& vertex : indices) vertex += static_cast<uint32_t>(first);
        read.triangles.push_back(std::move(indices));
    }

    /// A part's normals, texture coordinates, colours and skin weights, or the defaults where it has none.
    void ReadVertexAttributes(const std::map<std::string, int>& attributes, size_t meshIndex, size_t first,
                              size_t count, MeshVertices& read) const {
        // The part's positions are already in, so this is `first + count`.
        const size_t total = read.positions.size();
        if (const int index = AttributeOf(attributes, "NORMAL"); index >= 0) {
            const Attribute normals = ReadEach(index, {TINYGLTF_TYPE_VEC3}, "normals", count, meshIndex);
            for (size_t vertex = 0; vertex < count; ++vertex) read.normals.emplace_back(Vec3At(normals, vertex));
        } else {
            read.allNormals = false;
            // Only keeps the length right for later parts; these entries are never used, since
            // `allNormals` is now false.
            read.normals.resize(total);
        }
        read.uv.resize(first, Vector2(0));
        if (const int index = AttributeOf(attributes, "TEXCOORD_0"); index >= 0) {
            read.anyUv = true;
            const Attribute uv = ReadEach(index, {TINYGLTF_TYPE_VEC2}, "texture coordinates", count, meshIndex);
            // The file counts rows from the top of a picture, the engine from the bottom.
            for (size_t vertex = 0; vertex < count; ++vertex)
                read.uv.emplace_back(uv.values[vertex * 2], 1.0f - uv.values[vertex * 2 + 1]);
        }
        read.uv.resize(total, Vector2(0));
        read.colors.resize(first, Color::White());
        if (const int index = AttributeOf(attributes, "COLOR_0"); index >= 0) {
            read.anyColor = true;
            const Attribute colors =
                ReadEach(index, {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, "colours", count, meshIndex);
            for (size_t vertex = 0; vertex < count; ++vertex) {
                // The step follows the accessor's own width, three or four floats, and a colour
                // without alpha is opaque.
                const float* value = &colors.values[vertex * colors.components];
                read.colors.emplace_back(value[0], value[1], value[2], colors.components == 4 ? value[3] : 1.0f);
            }
        }
        read.colors.resize(total, Color::White());
        read.skin.resize(first);
        const int joints = AttributeOf(attributes, "JOINTS_0"), weights = AttributeOf(attributes, "WEIGHTS_0");
        if (joints >= 0 || weights >= 0) {
            if (joints < 0 || weights < 0)
                fail("mesh {} has joints without weights, or weights without joints.", meshIndex);
            read.anySkin = true;
            ReadSkinWeights(joints, weights, count, meshIndex, read.skin);
        }
        read.skin.resize(total);
    }

    /// A part's offsets for one blend shape, or none where it moves nothing.
    void ReadBlendShape(const std::map<std::string, int>& offsets, size_t meshIndex, size_t first, size_t count,
                        BlendShape& shape) const {
        const size_t total = first + count;
        shape.PositionOffsets.resize(first, Vector3(0));
        if (const int index = AttributeOf(offsets, "POSITION"); index >= 0) {
            const Attribute read = ReadEach(index, {TINYGLTF_TYPE_VEC3}, "blend shape offsets", count, meshIndex);
            for (size_t vertex = 0; vertex < count; ++vertex) shape.PositionOffsets.push_back(Vec3At(read, vertex));
        }
        shape.PositionOffsets.resize(total, Vector3(0));
        if (const int index = AttributeOf(offsets, "NORMAL"); index >= 0) {
            // Earlier parts may have had no normal offsets, so their vertices get zeros first. If
            // only the second part of 24 and 8 vertices has them, the list holds 24 zeros and then
            // its 8 offsets.
            shape.NormalOffsets.resize(first, Vector3(0));
            const Attribute read = ReadEach(index, {TINYGLTF_TYPE_VEC3}, "blend shape normals", count, meshIndex);
            for (size_t vertex = 0; vertex < count; ++vertex) shape.NormalOffsets.push_back(Vec3At(read, vertex));
        }
        // Stays empty as long as no part has brought any, and otherwise grows to cover this part
        // too.
        if (!shape.NormalOffsets.empty()) shape.NormalOffsets.resize(total, Vector3(0));
    }

    static Vector3 Vec3At(const Attribute& attribute, size_t vertex) {
        const float* value = &attribute.values[vertex * 3];
        return {value[0], value[1], value[2]};
    }

    void ReadSkinWeights(int joints, int weights, size_t count, size_t meshIndex,
                         std::vector<SkinWeights>& skin) const {
        const tinygltf::Accessor& jointAccessor = At(gltf.accessors, joints, "Accessor");
        // Checked before reading because `Read` returns floats whatever the source. Bytes and
        // shorts reach 65535 at most, which a float holds exactly and the `uint16_t` below can
        // take.
        if (jointAccessor.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
            jointAccessor.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            fail("the joints of mesh {} are of an unknown kind.", meshIndex);
        }
        const Attribute jointValues = accessors.Read(joints, {TINYGLTF_TYPE_VEC4}, "joints");
        const Attribute weightValues = accessors.Read(weights, {TINYGLTF_TYPE_VEC4}, "weights");
        if (jointValues.count != count || weightValues.count != count)
            fail("mesh {} has joints or weights for other vertices.", meshIndex);
        for (size_t vertex = 0; vertex < count; ++vertex) {
            SkinWeights entry;
            float sum = 0;
            for (int slot = 0; slot < 4; ++slot) {
                entry.Joints[slot] = static_cast<uint16_t>(jointValues.values[vertex * 4 + slot]);
                entry.Weights[slot] = std::max(weightValues.values[vertex * 4 + slot], 0.0f);
                sum += entry.Weights[slot];
            }
            // Scales the weights to a sum of 1: 1, 1, 2, 0 become 0.25, 0.25, 0.5, 0. A vertex
            // without any weight follows the joint in its first slot entirely, which also avoids
            // dividing by 0.
            entry.Weights = sum > 0 ? entry.Weights / sum : Vector4(1, 0, 0, 0);
            skin.push_back(entry);
        }
    }

    void ReadSkins() {
        for (size_t index = 0; index < gltf.skins.size(); ++index) {
            const tinygltf::Skin& source = gltf.skins[index];
            if (source.joints.empty()) fail("skin {} has no bones.", index);
            ModelData::Skin skin;
            // Bones are stored as places in `data.Nodes`, not as the file's node numbers, and so
            // must be part of the scene.
            for (const int joint : source.joints) skin.Joints.push_back(ObjectOf(joint, "a bone of a skin"));
            if (source.skeleton >= 0) skin.Skeleton = ObjectOf(source.skeleton, "the root of a skin");
            if (source.inverseBindMatrices >= 0) {
                const Attribute read = accessors.Read(source.inverseBindMatrices, {TINYGLTF_TYPE_MAT4}, "bind poses");
                if (read.count != skin.Joints.size())
                    fail("skin {} has {} bind poses for {} bones.", index, read.count, skin.Joints.size());
                for (size_t joint = 0; joint < read.count; ++joint) {
                    Matrix4 matrix;
                    for (int cell = 0; cell < 16; ++cell) matrix[cell / 4][cell % 4] = read.values[joint * 16 + cell];
                    skin.InverseBindMatrices.push_back(matrix);
                }
            } else {
                // Without bind poses each bone gets the identity, so there is one matrix for each
                // joint in either case.
                skin.InverseBindMatrices.assign(skin.Joints.size(), Matrix4(1));
            }
            data.Skins.push_back(std::move(skin));
        }
        // Every vertex's joints must be bones of each skin that binds its mesh.
        for (const ModelData::Node& node : data.Nodes) {
            if (node.Skin < 0 || node.Mesh < 0) continue;
            const ModelData::MeshEntry& entry = data.Meshes[node.Mesh];
            if (entry.Skin.empty()) fail("node '{}' skins a mesh that has no joints.", node.Name);
            const size_t bones = data.Skins[node.Skin].Joints.size();
            for (const SkinWeights& weights : entry.Skin) {
                for (int slot = 0; slot < 4; ++slot) {
                    // This can only be checked here, since a mesh does not say which skin will
                    // bind it. With 20 bones, joint 19 is the last allowed; a slot of weight 0 may
                    // hold any number.
                    if (weights.Weights[slot] > 0 && weights.Joints[slot] >= bones) {
                        fail("mesh '{}' names bone {} of a skin with {}.", entry.Mesh->Name(), weights.Joints[slot],
                             bones);
                    }
                }
            }
        }
    }

    /// The node's place among the model's objects; nodes outside the scene cannot be used.
    int ObjectOf(int node, std::string_view role) const {
        // The range check must come before `nodeObjects` is indexed.
        At(gltf.nodes, node, "Node");
        if (nodeObjects[node] < 0) fail("node {}, {}, is not in the scene.", node, role);
        return nodeObjects[node];
    }

    std::string PathOf(int object) const {
        std::vector<std::string_view> names;
        // Collects names from the object up to its root, then joins them the other way round, as
        // in "Hips/Spine/Head". The climb ends because a parent's place is always lower than its
        // child's. The views point into `data.Nodes`, which does not change meanwhile.
        for (int at = object; at >= 0; at = data.Nodes[at].Parent) names.push_back(data.Nodes[at].Name);
        std::string path;
        for (auto name = names.rbegin(); name != names.rend(); ++name)
            path += (path.empty() ? "" : "/") + std::string(*name);
        return path;
    }

    void ReadAnimations() {
        for (size_t index = 0; index < gltf.animations.size(); ++index) {
            const tinygltf::Animation& source = gltf.animations[index];
            auto clip = std::make_shared<MotionClip>();
            clip->Name = NameOr(source.name, "Clip", index);
            // glTF has no word for a clip that repeats: the file says so in the clip's extras.
            if (source.extras.IsObject() && source.extras.Has("loop")) {
                const tinygltf::Value& loop = source.extras.Get("loop");
                // Stricter than the flags of a node: here 0 and 1 are refused.
                if (!loop.IsBool()) fail("clip '{}': its \"loop\" is neither true nor false.", clip->Name);
                clip->Loop = loop.Get<bool>();
            }
            for (const tinygltf::AnimationChannel& channel : source.channels) {
                const tinygltf::AnimationSampler& sampler = At(source.samplers, channel.sampler, "Animation sampler");
                // A channel that moves no node is skipped, though its sampler must still exist.
                if (channel.target_node < 0) continue;
                const int object = ObjectOf(channel.target_node, "animated");
                ReadChannel(channel.target_path, sampler, object, *clip);
            }
            data.Clips.push_back(std::move(clip));
        }
    }

    void ReadChannel(const std::string& target, const tinygltf::AnimationSampler& sampler, int object,
                     MotionClip& clip) const {
        // Any other word, or none, counts as linear.
        const MotionInterpolation interpolation = sampler.interpolation == "STEP" ? MotionInterpolation::Step
                                                  : sampler.interpolation == "CUBICSPLINE"
                                                      ? MotionInterpolation::CubicSpline
                                                      : MotionInterpolation::Linear;
        const Attribute times = accessors.Read(sampler.input, {TINYGLTF_TYPE_SCALAR}, "key times");
        for (size_t key = 1; key < times.values.size(); ++key) {
            // Equal neighbours pass, so two keys may share a time; only a step backwards is
            // refused.
            if (times.values[key] < times.values[key - 1]) fail("the key times of clip '{}' do not rise.", clip.Name);
        }
        // The times are in order, so the last is the largest. The clip becomes as long as its
        // longest channel.
        if (!times.values.empty()) clip.Length = std::max(clip.Length, times.values.back());
        // A cubic spline stores three entries for each key: the tangent in, the value and the
        // tangent out.
        const size_t perKey = interpolation == MotionInterpolation::CubicSpline ? 3 : 1;

        MotionCurve curve{.Path = PathOf(object), .Interpolation = interpolation, .Times = times.values};
        // Paths are below the model's root, whose first level the nodes' own roots make.
        if (target == "weights") {
            const ModelData::Node& node = data.Nodes[object];
            if (node.Mesh < 0) fail("clip '{}' moves blend shapes of '{}', which has no mesh.", clip.Name, node.Name);
            // Asks the finished mesh, so `ReadMeshes` must have run before.
            const auto shapes = data.Meshes[node.Mesh].Mesh->BlendShapes();
            const Attribute values = accessors.Read(sampler.output, {TINYGLTF_TYPE_SCALAR}, "blend shape weights");
            // The weights of all shapes lie in one flat list. Two keys for three shapes take 6
            // numbers, or 18 as a cubic spline.
            if (values.count != times.count * perKey * shapes.size())
                fail("clip '{}' has the wrong number of blend shape weights.", clip.Name);
            for (size_t shape = 0; shape < shapes.size(); ++shape) {
                // Each shape gets a curve of its own, copied with the path, the times and the
                // interpolation already set.
                MotionCurve weights = curve;
                weights.Channel = MotionChannel::BlendShape;
                weights.BlendShape = shapes[shape].Name;
                // Entries are grouped by key, then by shape: of three shapes, shape 1 at entry 2
                // stands at 2 * 3 + 1 = 7. Tangents are entries too, and are scaled along with the
                // values.
                for (size_t key = 0; key < times.count * perKey; ++key) {
                    // Files weigh from 0 to 1, the engine from 0 to 100.
                    weights.Values.emplace_back(values.values[key * shapes.size() + shape] * 100.0f, 0, 0, 0);
                }
                clip.Curves.push_back(std::move(weights));
            }
            return;
        }
        const bool rotation = target == "rotation";
        if (!rotation && target != "translation" && target != "scale")
            fail("clip '{}' moves '{}', which is not supported.", clip.Name, target);
        curve.Channel = rotation            ? MotionChannel::Rotation
                        : target == "scale" ? MotionChannel::Scale
                                            : MotionChannel::Position;
        const Attribute values =
            accessors.Read(sampler.output, {rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3}, "key values");
        // Five keys need 5 values, or 15 as a cubic spline.
        if (values.count != times.count * perKey)
            fail("clip '{}' has {} values for {} keys.", clip.Name, values.count, times.count);
        for (size_t key = 0; key < values.count; ++key) {
            const float* value = &values.values[key * values.components];
            // Only a rotation has a fourth number; for the others it is filled with 0.
            curve.Values.emplace_back(value[0], value[1], value[2], rotation ? value[3] : 0.0f);
        }
        clip.Curves.push_back(std::move(curve));
    }

    const tinygltf::Model& gltf;
    // Must stay declared before `accessors`, which is built with a reference to it; members are
    // initialised in the order of their declaration.
    Complaint fail;
    const ModelFileSource& files;
    Accessors accessors;
    /// For each node of the file, its place in `data.Nodes`, or -1 outside the scene.
    std::vector<int> nodeObjects;
    // Changed by `DecodePicture`, which is otherwise const.
    mutable size_t pixelsDecoded = 0;
    ModelData data;
};

}  // namespace

ModelData GltfReader::Read(std::string_view name, std::string_view bytes, const ModelFileSource& files) {
    const Complaint fail(name);
    CheckContainer(bytes, fail);
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) fail("it is too large.");

    tinygltf::TinyGLTF parser;
    // A local beside the parser, because the callbacks keep its address until loading is done.
    FileContext context{&files};
    parser.SetFsCallbacks(FilesOf(context));
    parser.SetImageLoader(&KeepPictureFile, nullptr);
    tinygltf::Model gltf;
    std::string error, warning;
    bool parsed = false;
    // Turns an exception out of the library or a callback into error text, so that it too ends in
    // the complaint below with the file's name.
    try {
        parsed =
            parser.LoadBinaryFromMemory(&gltf, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<unsigned int>(bytes.size()));
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    if (!parsed) {
        while (!error.empty() && std::isspace(static_cast<unsigned char>(error.back()))) error.pop_back();
        // The text goes in as an argument, not as the format, so braces in it do no harm.
        fail("{}", error.empty() ? "it cannot be read." : error);
    }
    // Only extensions that the file declares as required stop it here. One that is merely used
    // does not, though `ReadPart` still refuses compressed meshes.
    for (const std::string& required : gltf.extensionsRequired) {
        if (required != "KHR_materials_unlit") fail("it needs the extension {}, which is not supported.", required);
    }
    return Converter(gltf, name, files).Convert();
}

}  // namespace Praxim
