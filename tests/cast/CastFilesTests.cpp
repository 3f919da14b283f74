// The committed cast and set, read as glTF files: the names and budgets that scenes, the animator and the
// importer rely on, so that a regeneration that breaks them fails here.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAreArray;
using testing::UnorderedElementsAreArray;

// These names serve both as the file names of the models and as keys in Cast.json.
const std::vector<std::string> characters{"Picker", "NewColleague", "Foreman", "Driver", "Visitor", "Clerk"};

// Nine bones along the middle of the body and seventeen for each side, 43 in all. The side goes in
// front, as in "LeftShoulder".
std::vector<std::string> BoneNames() {
    std::vector<std::string> bones{"Hips", "Spine", "Chest",   "UpperChest", "Neck",
                                   "Head", "Jaw",   "LeftEye", "RightEye"};
    for (const char* side : {"Left", "Right"}) {
        for (const char* bone : {"Shoulder", "UpperArm", "LowerArm", "Hand", "ThumbProximal", "ThumbIntermediate",
                                 "ThumbDistal", "IndexProximal", "IndexIntermediate", "IndexDistal", "MiddleProximal",
                                 "MiddleIntermediate", "MiddleDistal", "UpperLeg", "LowerLeg", "Foot", "Toes"}) {
            bones.push_back(side + std::string(bone));
        }
    }
    return bones;
}

// The models and the index must have exactly these clips, in whatever order: a clip too many fails
// as surely as a missing one.
const std::vector<std::string> clipNames{"Idle",   "Walk_Slow", "Walk", "Run",   "Turn_Left", "Turn_Right", "Talk_1",
                                         "Talk_2", "Listen",    "Nod",  "Shake", "Point",     "Sit",        "Pick_Up"};

// Here the order counts. A shape is reached by its place in the list, so the names have to come in
// this sequence on each mesh that has shapes, and in the index.
const std::vector<std::string> faceShapes{
    "Blink_Left", "Blink_Right",   "Idle",        "Happy",      "Sad",       "Angry",     "Surprised",
    "FaceTwitch", "EyebrowTwitch", "MouthTwitch", "NoseTwitch", "AA Viseme", "E Viseme",  "I Viseme",
    "O Viseme",   "U Viseme",      "FF Viseme",   "PP Viseme",  "DD Viseme", "CH Viseme", "RR Viseme"};

// Starts from the running program, which Linux links at /proc/self/exe, and goes up from its
// folder to the resources beside it. The working folder therefore makes no difference.
fs::path Models() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "resources" / "Models";
}

tinygltf::Model Load(const fs::path& path) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error, warning;
    const bool loaded = loader.LoadBinaryFromFile(&model, &error, &warning, path.string());
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value. After a failed
    // load the test goes on with whatever the model holds.
    EXPECT_TRUE(loaded) << path << ": " << error;
    return model;
}

// Copies an accessor's values into one flat list, element after element. It takes the components
// to be 32-bit floats and does not look at their type.
std::vector<float> Floats(const tinygltf::Model& model, int index) {
    const auto& accessor = model.accessors.at(index);
    const auto& view = model.bufferViews.at(accessor.bufferView);
    const auto& buffer = model.buffers.at(view.buffer);
    const int components = tinygltf::GetNumComponentsInType(accessor.type);
    // In glTF no stride means that the elements lie close together: three floats take 12 bytes. In
    // an interleaved view with a stride of 24, it steps 24 bytes each time and still copies only
    // 12.
    const size_t stride = view.byteStride ? view.byteStride : components * sizeof(float);
    std::vector<float> values(accessor.count * components);
    for (size_t i = 0; i < accessor.count; ++i) {
        std::memcpy(&values[i * components], &buffer.data.at(view.byteOffset + accessor.byteOffset + i * stride),
                    components * sizeof(float));
    }
    return values;
}

// Counts by node, so a mesh that two nodes share is counted twice, as it would be drawn. Each
// primitive is taken to be an indexed list of triangles: 300 indices make 100.
int Triangles(const tinygltf::Model& model) {
    int triangles = 0;
    for (const auto& node : model.nodes) {
        if (node.mesh < 0) {
            continue;
        }
        for (const auto& primitive : model.meshes[node.mesh].primitives) {
            triangles += static_cast<int>(model.accessors[primitive.indices].count / 3);
        }
    }
    return triangles;
}

// Returns the first node of that name, or null. The pointer leads into the model, so it must not
// outlive it.
const tinygltf::Node* Find(const tinygltf::Model& model, const std::string& name) {
    const auto found =
        std::find_if(model.nodes.begin(), model.nodes.end(), [&](const auto& n) { return n.name == name; });
    return found == model.nodes.end() ? nullptr : &*found;
}

std::vector<std::string> RootNames(const tinygltf::Model& model) {
    std::vector<std::string> names;
    // tinygltf gives -1 when the file names no default scene; the first one is used then. A file
    // without scenes makes at() throw.
    for (const int index : model.scenes.at(model.defaultScene < 0 ? 0 : model.defaultScene).nodes) {
        names.push_back(model.nodes[index].name);
    }
    return names;
}

std::vector<std::string> TargetNames(const tinygltf::Mesh& mesh) {
    std::vector<std::string> names;
    // glTF has no field of its own for the names of morph targets; by convention they stand in the
    // mesh's extras. A mesh without them gives an empty list, which then fails the comparison.
    if (mesh.extras.Has("targetNames")) {
        const auto& list = mesh.extras.Get("targetNames");
        for (size_t i = 0; i < list.ArrayLen(); ++i) {
            names.push_back(list.Get(static_cast<int>(i)).Get<std::string>());
        }
    }
    return names;
}

TEST(CastFiles, CharactersHaveTheRigTheirOutfitsAndTheirBudget) {
    for (const auto& name : characters) {
        SCOPED_TRACE(name);
        const auto model = Load(Models() / "Characters" / (name + ".glb"));
        // An ASSERT, because the lines below read the first skin.
        ASSERT_EQ(model.skins.size(), 1u);
        std::vector<std::string> joints;
        for (const int joint : model.skins[0].joints) {
            // A skin lists its joints as indices of nodes, so the names come from there.
            joints.push_back(model.nodes[joint].name);
        }
        EXPECT_THAT(joints, UnorderedElementsAreArray(BoneNames()));

        // The root holds the meshes, the hips and the camera places, and no node of the armature.
        const auto roots = RootNames(model);
        for (const char* child : {"Hips", "Body", "Eyes", "Hair", "Glasses", "DefaultDialog"}) {
            EXPECT_THAT(roots, testing::Contains(child));
        }
        EXPECT_THAT(roots, testing::Not(testing::Contains("Armature")));
        const auto* glasses = Find(model, "Glasses");
        ASSERT_NE(glasses, nullptr);
        ASSERT_EQ(glasses->children.size(), 3u);
        // The lens has to be the third child; the count asserted above makes this index valid.
        EXPECT_EQ(model.nodes[glasses->children[2]].name, "Glasses_Lens");
        for (const int child : glasses->children) {
            EXPECT_GE(model.nodes[child].mesh, 0);
            EXPECT_FALSE(model.nodes[child].extras.Has("active")) << "the glasses show and hide as one";
        }

        const int triangles = Triangles(model);
        // The lower bound is there as well, since a figure far below it would have lost some of
        // its meshes.
        EXPECT_GE(triangles, 5000);
        EXPECT_LE(triangles, 15000);
    }
}

TEST(CastFiles, FaceShapesMoveTheFaceAndMatchOnEveryFaceMesh) {
    for (const auto& name : characters) {
        SCOPED_TRACE(name);
        const auto model = Load(Models() / "Characters" / (name + ".glb"));
        int faceMeshes = 0;
        for (const auto& mesh : model.meshes) {
            // Only meshes with morph targets count as face meshes. The first primitive speaks for
            // the whole mesh, as glTF wants the same number of targets on all of them.
            if (mesh.primitives.empty() || mesh.primitives[0].targets.empty()) {
                continue;
            }
            ++faceMeshes;
            SCOPED_TRACE(mesh.name);
            EXPECT_THAT(TargetNames(mesh), ElementsAreArray(faceShapes));
            // The names are checked on all face meshes, but the movement only on the face: a shape
            // need not move the brows or the eyes.
            if (mesh.name != "Face") {
                continue;
            }
            // Every shape moves some vertex of the face by at least a millimetre.
            for (size_t t = 0; t < faceShapes.size(); ++t) {
                float largest = 0;
                for (const auto& primitive : mesh.primitives) {
                    const auto deltas = Floats(model, primitive.targets.at(t).at("POSITION"));
                    for (const float d : deltas) {
                        // Takes the largest change along any one axis, whatever its sign: a delta
                        // of -0.004 counts as 0.004, or four millimetres.
                        largest = std::max(largest, std::abs(d));
                    }
                }
                EXPECT_GT(largest, 0.001f) << faceShapes[t];
            }
        }
        EXPECT_EQ(faceMeshes, 3) << "the face, the brows and the eyes share the shapes";
        EXPECT_NE(Find(model, "Face"), nullptr);
    }
}

TEST(CastFiles, ClipsAreNamedAndLocomotionStaysInPlace) {
    for (const auto& name : characters) {
        SCOPED_TRACE(name);
        const auto model = Load(Models() / "Characters" / (name + ".glb"));
        std::vector<std::string> names;
        for (const auto& animation : model.animations) {
            names.push_back(animation.name);
            // Looking backwards from position 0 can match only at the start, so this picks "Walk"
            // and "Walk_Slow" along with "Run".
            if (animation.name.rfind("Walk", 0) != 0 && animation.name != "Run") {
                continue;
            }
            for (const auto& channel : animation.channels) {
                // Only the hips are looked at, since moving them would carry the whole figure away
                // from its place.
                if (channel.target_path != "translation" || model.nodes[channel.target_node].name != "Hips") {
                    continue;
                }
                const auto values = Floats(model, animation.samplers[channel.sampler].output);
                // glTF leaves the translation out when it is zero, so an empty one is read as 0
                // below.
                const auto& rest = model.nodes[channel.target_node].translation;
                // Each key has three values. The first and third, sideways and forwards, may stray
                // 5 centimetres from the rest position; the second is the height, which rises and
                // falls with each step and is not checked.
                for (size_t i = 0; i + 2 < values.size(); i += 3) {
                    EXPECT_NEAR(values[i], rest.empty() ? 0.0 : rest[0], 0.05) << animation.name;
                    EXPECT_NEAR(values[i + 2], rest.empty() ? 0.0 : rest[2], 0.05) << animation.name;
                }
            }
        }
        EXPECT_THAT(names, UnorderedElementsAreArray(clipNames));
    }
}

TEST(CastFiles, IndexGivesTheSpeedsThatLocomotionMatches) {
    std::ifstream file(Models() / "Characters" / "Cast.json");
    // Parsing throws when the file is missing or broken, which fails the test at once.
    const auto index = nlohmann::json::parse(file);
    std::vector<std::string> clips;
    for (const auto& [name, clip] : index.at("clips").items()) {
        clips.push_back(name);
        EXPECT_GT(clip.at("seconds").get<double>(), 0.0) << name;
    }
    EXPECT_THAT(clips, UnorderedElementsAreArray(clipNames));
    const auto speed = [&](const char* clip) { return index["clips"][clip]["speed"].get<double>(); };
    // The three speeds must rise strictly from above zero, so that slow walking, walking and
    // running can be told apart by speed.
    EXPECT_LT(0.0, speed("Walk_Slow"));
    EXPECT_LT(speed("Walk_Slow"), speed("Walk"));
    EXPECT_LT(speed("Walk"), speed("Run"));
    EXPECT_EQ(index.at("sibilantViseme"), "RR Viseme");
    // Compared in order, so that a place in this list means the same shape as that place on the
    // meshes.
    EXPECT_THAT(index.at("blendShapes").get<std::vector<std::string>>(), ElementsAreArray(faceShapes));
    for (const auto& name : characters) {
        EXPECT_TRUE(index.at("characters").contains(name)) << name;
    }
}

TEST(CastFiles, CharactersStandOnTheFloorFacingForwards) {
    for (const auto& name : characters) {
        SCOPED_TRACE(name);
        const auto model = Load(Models() / "Characters" / (name + ".glb"));
        // Both start far outside any real value, so a model without shoes or eyes keeps them and
        // fails the checks below.
        float lowest = 1e9f, frontmostEye = -1e9f;
        for (const auto& mesh : model.meshes) {
            for (const auto& primitive : mesh.primitives) {
                // The bounds are read from the accessor and not from the vertices, as glTF
                // requires positions to state their smallest and largest values.
                const auto& position = model.accessors[primitive.attributes.at("POSITION")];
                if (mesh.name.rfind("Shoes", 0) == 0) {
                    lowest = std::min(lowest, static_cast<float>(position.minValues[1]));
                }
                if (mesh.name == "Eyes") {
                    frontmostEye = std::max(frontmostEye, static_cast<float>(position.maxValues[2]));
                }
            }
        }
        EXPECT_NEAR(lowest, 0.0f, 0.01f);
        // Eyes in front of the origin along z mean that the figure faces that way; turned round,
        // their largest z would fall behind it.
        EXPECT_GT(frontmostEye, 0.05f);
    }
}

TEST(CastFiles, SetHasItsPlacesFloorsAndColliders) {
    const auto model = Load(Models() / "Set" / "Warehouse.glb");
    EXPECT_LE(Triangles(model), 60000);
    for (const char* place : {"BreakRoomDoor", "Dock", "Office", "Spill", "ShopSize", "NavigationNodes", "Sun"}) {
        EXPECT_NE(Find(model, place), nullptr) << place;
    }
    std::map<std::string, int> navigation;
    int colliders = 0;
    for (const auto& node : model.nodes) {
        if (node.extras.Has("navigation")) {
            ++navigation[node.extras.Get("navigation").Get<std::string>()];
        }
        // Adds 1 for a node that has the key and 0 for one that does not, whatever the collider's
        // kind.
        colliders += node.extras.Has("collider");
    }
    EXPECT_EQ(navigation["Walkable"], 3) << "the hall, the office and the break room";
    EXPECT_GE(navigation["Obstacle"], 10);
    // Reading a kind above adds it to the map if it was missing, so both are in it by now and a
    // size of 2 means that no third kind occurs.
    EXPECT_EQ(navigation.size(), 2u);
    EXPECT_GE(colliders, 10);
    const auto* shop = Find(model, "ShopSize");
    // Asserted although the name was looked for above, because that check lets the test go on and
    // the next line uses the pointer.
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->extras.Get("collider").Get<std::string>(), "box");
}

TEST(CastFiles, CastAndSetStayUnderTheirSize) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Models())) {
        // Every file below the folder counts, not only the models, and folders themselves add
        // nothing. The limit is 26,214,400 bytes, and the total has to stay below it.
        bytes += entry.is_regular_file() ? entry.file_size() : 0;
    }
    EXPECT_LT(bytes, 25u * 1024 * 1024);
}

}  // namespace
