/*
 * Turns the free-form extras of one node into typed marks, and refuses values that contradict each
 * other or the node. `MarksOf` reads the keys in a fixed order, because later checks lean on
 * earlier results: size and trigger on the collider, shadows on rendering. It hands the list of
 * covered triangles to `CoveredOf`, which measures the runs against the node's own mesh. A call to
 * `fail` throws, so the code after a check can rely on what was checked. Nothing is kept between
 * calls.
 */
#include "engine/model/GltfMarks.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <tiny_gltf.h>

namespace Praxim::GltfReader {
namespace {

/// The runs of the node's triangles that other nodes hide: a list of `{"first", "count", "by": [names]}`.
std::vector<ModelData::Marks::Covered> CoveredOf(const tinygltf::Model& gltf, const tinygltf::Value& list,
                                                 const ModelData::Node& node, const Complaint& fail) {
    // Counts the triangles from the accessors alone, since nodes are converted before any mesh is.
    // An indexed part counts its indices, another its positions: 36 indices make 12 triangles.
    size_t triangles = 0;
    if (node.Mesh >= 0) {
        for (const tinygltf::Primitive& primitive : gltf.meshes[node.Mesh].primitives) {
            const auto position = primitive.attributes.find("POSITION");
            const int counted = primitive.indices >= 0                   ? primitive.indices
                                : position != primitive.attributes.end() ? position->second
                                                                         : -1;
            if (counted < 0) continue;
            // The mesh's accessor indices have not been checked when nodes are read, so this must
            // come before the lookup below.
            if (static_cast<size_t>(counted) >= gltf.accessors.size()) fail("Accessor {} does not exist.", counted);
            triangles += gltf.accessors[counted].count / 3;
        }
    }
    std::vector<ModelData::Marks::Covered> runs;
    if (!list.IsArray()) fail("node '{}': its \"coveredBy\" is not a list.", node.Name);
    for (size_t at = 0; at < list.ArrayLen(); ++at) {
        const tinygltf::Value& entry = list.Get(static_cast<int>(at));
        // A value that is no number becomes -1 and so fails the same range test as a negative one.
        // The range is tested before the cast, which keeps the conversion to `size_t` defined.
        const auto count = [&](const char* key) -> size_t {
            const tinygltf::Value& value = entry.IsObject() ? entry.Get(key) : entry;
            const double number = value.IsNumber() ? value.GetNumberAsDouble() : -1;
            if (!(number >= 0 && number <= static_cast<double>(triangles)) || number != std::floor(number))
                fail("node '{}': run {} of its \"coveredBy\" has no \"{}\" within its {} triangles.", node.Name, at,
                     key, triangles);
            return static_cast<size_t>(number);
        };
        ModelData::Marks::Covered& run = runs.emplace_back(count("first"), count("count"));
        // Both numbers are at most `triangles` by now, but their sum may not be. Of 12 triangles,
        // first 8 with count 4 just fits; count 5 would end at 13.
        if (run.First + run.Count > triangles)
            fail("node '{}': run {} of its \"coveredBy\" goes past its {} triangles.", node.Name, at, triangles);
        const tinygltf::Value& names = entry.Get("by");
        // Stops at the first entry that is not a usable name. `By` is then shorter than the list,
        // which the comparison after the loop reports. An empty list passes.
        for (size_t name = 0; names.IsArray() && name < names.ArrayLen(); ++name) {
            const tinygltf::Value& value = names.Get(static_cast<int>(name));
            if (!value.IsString() || value.Get<std::string>().empty()) break;
            run.By.push_back(value.Get<std::string>());
        }
        if (!names.IsArray() || run.By.size() != names.ArrayLen())
            fail("node '{}': run {} of its \"coveredBy\" has no list of names \"by\".", node.Name, at);
        for (const std::string& name : run.By) {
            // Compares with the names as the file writes them, so a name made up for an unnamed
            // node is not found here. A node that shares this node's own name does not count
            // either.
            const bool drawn = std::ranges::any_of(gltf.nodes, [&](const tinygltf::Node& other) {
                return other.name == name && other.mesh >= 0 && other.name != node.Name;
            });
            if (!drawn) fail("node '{}' is covered by '{}', which is no other node with a mesh.", node.Name, name);
        }
    }
    return runs;
}

}  // namespace

// Expects `node` to have its name, mesh and skin already set and the mesh index checked, since the
// code below indexes `gltf.meshes` with it directly.
ModelData::Marks MarksOf(const tinygltf::Model& gltf, const tinygltf::Value& extras, const ModelData::Node& node,
                         const Complaint& fail) {
    using Marks = ModelData::Marks;
    Marks marks;
    if (!extras.IsObject()) return marks;
    const auto text = [&](const char* key) -> std::optional<std::string> {
        // An absent key is no error and gives nothing; a key that is there must hold a string that
        // is not empty.
        if (!extras.Has(key)) return std::nullopt;
        const tinygltf::Value& value = extras.Get(key);
        if (!value.IsString() || value.Get<std::string>().empty())
            fail("node '{}': its \"{}\" is not a name.", node.Name, key);
        return value.Get<std::string>();
    };
    // Blender writes its own true and false as 1 and 0.
    const auto flag = [&](const char* key, bool otherwise) {
        if (!extras.Has(key)) return otherwise;
        const tinygltf::Value& value = extras.Get(key);
        if (value.IsBool()) return value.Get<bool>();
        // Only the integers 0 and 1 stand in for a truth value; 2 falls through to the complaint.
        if (value.IsInt() && (value.Get<int>() == 0 || value.Get<int>() == 1)) return value.Get<int>() == 1;
        fail("node '{}': its \"{}\" is neither true nor false.", node.Name, key);
    };
    const auto colour = [&](const char* key) -> std::optional<Color> {
        const std::optional<std::string> html = text(key);
        if (!html) return std::nullopt;
        const std::optional<Color> value = Color::FromHtml(*html);
        if (!value) fail("node '{}' has the {} '{}', which is no colour.", node.Name, key, *html);
        return value;
    };

    if (const auto collider = text("collider")) {
        if (*collider == "box") {
            marks.Collider = Marks::ColliderKind::Box;
        } else if (*collider == "mesh") {
            marks.Collider = Marks::ColliderKind::Mesh;
        } else {
            fail("node '{}' has the collider '{}'; a collider is \"box\" or \"mesh\".", node.Name, *collider);
        }
    }
    if (extras.Has("size")) {
        const tinygltf::Value& size = extras.Get("size");
        Vector3 value{0};
        bool valid = size.IsArray() && size.ArrayLen() == 3;
        // `valid` also guards the loop, so a list of the wrong length is never indexed. The test
        // runs on the converted float: 1e-60 is above 0 as a double but becomes 0 here, and is
        // refused.
        for (int axis = 0; valid && axis < 3; ++axis) {
            const tinygltf::Value& number = size.Get(axis);
            value[axis] = number.IsNumber() ? static_cast<float>(number.GetNumberAsDouble()) : -1;
            valid = std::isfinite(value[axis]) && value[axis] > 0;
        }
        if (!valid) fail("node '{}' has a size that is not three numbers above 0.", node.Name);
        // Relies on the collider having been read above.
        if (marks.Collider != Marks::ColliderKind::Box)
            fail("node '{}' has a size but no box collider to give it to.", node.Name);
        marks.ColliderSize = value;
    }
    marks.Trigger = flag("trigger", false);
    if (marks.Trigger && marks.Collider == Marks::ColliderKind::None)
        fail("node '{}' is a trigger without a collider.", node.Name);
    // A box thus has at least one source for its extent, either a mesh or a given size.
    if (marks.Collider == Marks::ColliderKind::Box && !marks.ColliderSize && node.Mesh < 0)
        fail("node '{}' has a box collider but neither a mesh nor a size.", node.Name);
    if (marks.Collider == Marks::ColliderKind::Mesh && node.Mesh < 0)
        fail("node '{}' has a mesh collider but no mesh.", node.Name);

    if (const auto navigation = text("navigation")) {
        if (*navigation == "Walkable") {
            marks.Navigation = NavigationAreaKind::Walkable;
        } else if (*navigation == "Obstacle") {
            marks.Navigation = NavigationAreaKind::Obstacle;
        } else {
            fail("node '{}' is marked for navigation as '{}'; it is \"Walkable\" or \"Obstacle\".", node.Name,
                 *navigation);
        }
        if (node.Mesh < 0) fail("node '{}' is marked for navigation but has no mesh.", node.Name);
    }
    if (node.Skin >= 0 && (marks.Navigation || marks.Collider == Marks::ColliderKind::Mesh))
        fail("node '{}' is skinned, and a skinned mesh can be neither a mesh collider nor navigation.", node.Name);
    // `Navigation` is set only where the node has a mesh, so the index holds. Looking at the first
    // part is enough, because `ReadPart` later refuses a mesh whose parts differ in their number
    // of blend shapes.
    if (marks.Navigation && !gltf.meshes[node.Mesh].primitives.empty() &&
        !gltf.meshes[node.Mesh].primitives.front().targets.empty())
        fail("node '{}' has blend shapes, and navigation is baked from plain meshes only.", node.Name);

    if (extras.Has("coveredBy")) marks.CoveredBy = CoveredOf(gltf, extras.Get("coveredBy"), node, fail);
    marks.Tag = text("tag").value_or("");
    if (extras.Has("layer")) {
        const tinygltf::Value& layer = extras.Get("layer");
        const double value = layer.IsNumber() ? layer.GetNumberAsDouble() : -1;
        // The upper bound is exclusive: 31 passes, 32 and 30.5 do not. A layer that is no number
        // arrives as -1 and fails too.
        if (!(value >= 0 && value < 32) || value != std::floor(value))
            fail("node '{}' has a layer that is no whole number from 0 to 31.", node.Name);
        marks.Layer = static_cast<int>(value);
    }
    marks.Renders = flag("render", true);
    marks.CastsShadows = flag("shadows", true);
    // Shadows default to true, so a node without a mesh gets here only if the file itself turns
    // them off. `Renders` must have been read first.
    if (!marks.CastsShadows && (node.Mesh < 0 || !marks.Renders))
        fail("node '{}' casts no shadow but draws nothing that could.", node.Name);
    marks.Active = flag("active", true);

    if (const auto light = text("light")) {
        // Colour, intensity and ambient are looked at only inside this branch; on a node without a
        // light those keys are ignored.
        if (*light != "sun") fail("node '{}' has the light '{}'; the one light is \"sun\".", node.Name, *light);
        Marks::Sun sun;
        // Where the file names no colour, the one that `Sun` starts with stays.
        sun.Color = colour("color").value_or(sun.Color);
        if (extras.Has("intensity")) {
            const tinygltf::Value& intensity = extras.Get("intensity");
            const double value = intensity.IsNumber() ? intensity.GetNumberAsDouble() : -1;
            if (!std::isfinite(value) || value < 0)
                fail("node '{}' has an intensity that is not a number of 0 or more.", node.Name);
            sun.Intensity = static_cast<float>(value);
        }
        sun.Ambient = colour("ambient");
        marks.Light = sun;
    }
    return marks;
}

}  // namespace Praxim::GltfReader
