/*
 * Checks how glTF models become scene objects, from a single read up to whole scenes. Most tests
 * build the miniature character in memory, alter its JSON where needed, and either hand the bytes
 * to ImportedModel::Read or write them as a resource that markup and scenes then load by path.
 * Expected values follow from the numbers in that character, so a change to it has to be carried
 * over here. Counts of live meshes and textures show what is shared, kept or let go. At the end, a
 * table of damaged models runs through one test that expects each to be refused with a message
 * naming its fault.
 */
#include <functional>
#include <map>

#include "engine/core/Exceptions.h"
#include "engine/model/ImportedModel.h"
#include "engine/model/ModelModule.h"
#include "engine/navigation/NavigationArea.h"
#include "engine/physics3d/Colliders.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/world/Light.h"
#include "engine/world/Renderers.h"
#include "engine/world/SkinnedMeshRenderer.h"
#include "tests/engine/model/Glb.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class ModelTest : public EngineTest {
protected:
    // Names the direct children only, in their order, so that ElementsAre checks both which there
    // are and how they are arranged.
    static std::vector<std::string> NamesOf(const Ref<SceneObject>& object) {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& child : object->Children()) names.push_back(child->Name());
        return names;
    }
};

TEST_F(ModelTest, MakesTheHierarchyMeshesSkinsBlendShapesMaterialsAndClips) {
    const std::shared_ptr<ImportedModel> model = ImportedModel::Read("Worker.glb", Glb::Character().Build());
    const Ref<SceneObject> root = model->Template();
    // The root is no node of the file: it is named after the file without its extension, and the
    // scene's three root nodes hang below it.
    EXPECT_EQ(root->Name(), "Worker");
    EXPECT_THAT(NamesOf(root), ElementsAre("Body", "Hips", "Prop"));
    const Ref<SceneObject> spine = root->Find("Hips/Spine");
    ASSERT_TRUE(spine);
    EXPECT_EQ(spine->GetTransform().LocalPosition(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(root->Find("Prop")->GetTransform().LocalScale(), Vector3(2));

    const Ref<SkinnedMeshRenderer> body = root->Find("Body")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(body);
    // The two parts of the body become one mesh with a submesh each. Each part brings its own 3
    // vertices although both name the same accessors, which makes 6, and the indices of the second
    // part therefore start at 3.
    const Mesh3D& mesh = *body->SharedMesh();
    EXPECT_EQ(mesh.Vertices().size(), 6u);
    EXPECT_EQ(mesh.SubMeshes().size(), 2u);
    EXPECT_EQ(mesh.IndicesOf(1)[0], 3u);
    // The file's rows run from the top, ours from the bottom.
    EXPECT_EQ(mesh.Uv()[2], Vector2(0, 0));
    EXPECT_EQ(mesh.BlendShapeIndex("Blink_Left"), 0);
    // Offsets run over the joined vertices: number 4 is the second vertex of the second part, so
    // this fails if only the first part's offsets were taken over.
    EXPECT_EQ(mesh.BlendShapes()[0].PositionOffsets[4], Vector3(0, 0.1f, 0));
    EXPECT_EQ(mesh.Skin()[0].Weights, Vector4(0.5f, 0.5f, 0, 0));
    // Weights that add up to more than 1 are scaled down.
    EXPECT_EQ(mesh.Skin()[2].Weights, Vector4(1, 0, 0, 0));
    ASSERT_EQ(mesh.BindPoses().size(), 2u);
    // The first index picks a column, and column 3 holds the translation: the second bone's matrix
    // moves down by 1.
    EXPECT_EQ(mesh.BindPoses()[1][3], Vector4(0, -1, 0, 1));
    ASSERT_EQ(body->Bones().size(), 2u);
    // Compares addresses, since the bone has to be the very object in the hierarchy and not one
    // that merely looks like it. The skin lists Hips first and Spine second.
    EXPECT_EQ(&body->Bones()[1]->Object(), spine.Get());
    EXPECT_EQ(&body->RootBone()->Object(), root->Find("Hips").Get());

    ASSERT_EQ(body->SharedMaterials().size(), 2u);
    const Material& skin = *body->SharedMaterials()[0];
    EXPECT_EQ(skin.Name(), "SkinMaterial");
    EXPECT_EQ(skin.ShaderName(), Shaders::Lit);
    EXPECT_EQ(skin.MainColor(), Color(1, 0.5f, 0.25f, 1));
    ASSERT_TRUE(skin.MainTexture());
    EXPECT_EQ(skin.MainTexture()->Width(), 2);
    // Byte 1 is the green of the first pixel, 100 in the colour (200, 100, 50) that the picture
    // was filled with.
    EXPECT_EQ(skin.MainTexture()->Pixels().Bytes()[1], 100);
    // The second material asks for blending in its alpha mode, and that alone selects the
    // transparent shader.
    EXPECT_EQ(body->SharedMaterials()[1]->ShaderName(), Shaders::Transparent);

    const Ref<SceneObject> prop = root->Find("Prop");
    ASSERT_TRUE(prop->GetComponent<MeshFilter>());
    EXPECT_EQ(prop->GetComponent<MeshFilter>()->SharedMesh()->Indices().size(), 6u);
    const Material& sign = *prop->GetComponent<MeshRenderer>()->SharedMaterials()[0];
    EXPECT_EQ(sign.ShaderName(), Shaders::UnlitVertexColor);
    EXPECT_TRUE(sign.IsKeywordEnabled("_EMISSION"));
    // The file gives three numbers for the emission; the fourth, alpha, is filled in as 1.
    EXPECT_EQ(sign.GetColor("_EmissionColor"), Color(1, 1, 0, 1));

    const std::shared_ptr<MotionClip> wave = root->GetComponent<ModelClips>()->Find("Wave");
    ASSERT_TRUE(wave);
    // The length is the time of the last key.
    EXPECT_EQ(wave->Length, 1.0f);
    ASSERT_EQ(wave->Curves.size(), 2u);
    // Curves name their object by its path below the model's root, not by the node's number, so
    // the same clip fits every instance with that hierarchy.
    EXPECT_EQ(wave->Curves[0].Path, "Hips/Spine");
    EXPECT_EQ(wave->Curves[0].Channel, MotionChannel::Rotation);
    EXPECT_EQ(wave->Curves[0].Values[1], Vector4(0, 0.7071068f, 0, 0.7071068f));
    EXPECT_EQ(wave->Curves[1].Path, "Body");
    EXPECT_EQ(wave->Curves[1].Channel, MotionChannel::BlendShape);
    EXPECT_EQ(wave->Curves[1].BlendShape, "Blink_Left");
    EXPECT_EQ(wave->Curves[1].Interpolation, MotionInterpolation::Step);
    // The file counts blend shape weights from 0 to 1, the engine from 0 to 100, so the key of 1
    // arrives as 100.
    EXPECT_EQ(wave->Curves[1].Values[1].x, 100.0f);
}

TEST_F(ModelTest, AnInstanceHasBonesOfItsOwnAndSharesTheMeshes) {
    const std::shared_ptr<ImportedModel> model = ImportedModel::Read("Worker.glb", Glb::Character().Build());
    const Ref<SceneObject> copy = Instantiate(model->Template());
    const Ref<SkinnedMeshRenderer> body = copy->Find("Body")->GetComponent<SkinnedMeshRenderer>();
    // The bone has to belong to the copy. If it still pointed into the template, moving the copy's
    // spine would leave its body where it was.
    EXPECT_EQ(&body->Bones()[1]->Object(), copy->Find("Hips/Spine").Get());
    EXPECT_EQ(body->SharedMesh(), model->Template()->Find("Body")->GetComponent<SkinnedMeshRenderer>()->SharedMesh());
    EXPECT_EQ(body->BlendShapeCount(), 1);
    // A weight above 100 is kept as it is and not clamped, and an instance made from the copy
    // takes it over.
    body->SetBlendShapeWeight(0, 130);
    EXPECT_EQ(Instantiate(copy)->Find("Body")->GetComponent<SkinnedMeshRenderer>()->GetBlendShapeWeight(0), 130);
    EXPECT_TRUE(copy->GetComponent<ModelClips>()->Find("Wave"));
}

TEST_F(ModelTest, ScenesUseAModelAsATemplateAndUnusedOnesAreLetGo) {
    WriteResource("Cast/Worker.glb", Glb::Character().Build());
    // A template in XML builds on the model by its path without extension, renames it and adds a
    // child of its own.
    WriteResource("Characters/Worker.xml", R"(
        <Template><Object template="Cast/Worker" name="Packer"><Object name="Badge"/></Object></Template>)");
    // Taken before anything loads the model, as the baseline for the counts after unloading.
    const size_t meshesBefore = Mesh3D::LiveCount(), texturesBefore = Texture::LiveCount();

    const Ref<SceneObject> stage = Markup::Create(R"(
        <Object><Object id="actor" template="Cast/Worker" layer="8"/></Object>)");
    const Ref<SceneObject> actor = stage->Find("actor");
    // Attributes beside the template apply to the object made from it, here the layer.
    EXPECT_EQ(actor->Layer(), 8);
    EXPECT_THAT(NamesOf(actor), ElementsAre("Body", "Hips", "Prop"));
    EXPECT_TRUE(actor->Find("Body")->GetComponent<SkinnedMeshRenderer>()->SharedMesh());

    EXPECT_TRUE(Markup::TryLoadTemplate("Cast/Worker"));
    // A template that does not exist gives an empty reference instead of an exception.
    EXPECT_FALSE(Markup::TryLoadTemplate("Cast/Nobody"));
    const Ref<SceneObject> packer = Markup::TryLoadTemplate("Characters/Worker");
    ASSERT_TRUE(packer);
    EXPECT_EQ(packer->Name(), "Packer");
    // The children from the model come first and those added in the markup after them.
    EXPECT_THAT(NamesOf(packer), ElementsAre("Body", "Hips", "Prop", "Badge"));
    EXPECT_EQ(Markup::ListTemplates("Cast"), std::vector<std::string>{"Cast/Worker"});
    const Ref<ModelClips> first = Markup::FindInTemplates<ModelClips>("Cast");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Object().Name(), "Worker");
    // The prop does have a mesh filter, but it sits on a child. The search finds only what is on
    // the root of a template, as the clips are.
    EXPECT_FALSE(Markup::FindInTemplates<MeshFilter>("Cast"));

    // What the scene shows stays; the model's template goes once nothing else holds it.
    actor->DestroyImmediate();
    Resources::UnloadUnusedAssets();
    EXPECT_GT(Mesh3D::LiveCount(), meshesBefore) << "the packaged character template keeps its copy";
    EXPECT_GT(Texture::LiveCount(), texturesBefore);
    EXPECT_TRUE(Markup::TryLoadTemplate("Cast/Worker"));
}

TEST_F(ModelTest, ModelsReadAheadForASceneAreMadeIntoItsObjectsWithoutReadingTheFilesAgain) {
    WriteResource("Cast/Worker.glb", Glb::Character().Build());
    // The first 200 bytes still hold the header, which promises the full length, so the file can
    // be recognised as cut short.
    WriteResource("Cast/Damaged.glb", Glb::Character().Build().substr(0, 200));
    WriteResource("Stages/Read.xml", R"(<Scene><Object name="Actor" template="Cast/Worker"/></Scene>)");
    WriteResource("Stages/Damaged.xml", R"(<Scene><Object name="Actor" template="Cast/Damaged"/></Scene>)");

    const size_t before = Mesh3D::LiveCount();
    // Whoever waits for a reading hears once that it ended, however it ended, and also when it was on its way.
    std::map<std::string, int> ended;
    // Makes a callback that counts under the given name. It holds a pointer to the map, so the map
    // has to outlive every reading that is still on its way.
    const auto count = [&](std::string name) { return Action(Detached([of = &ended, name] { ++(*of)[name]; })); };
    PreloadModelsOf("Stages/Read", count("read"));
    PreloadModelsOf("Stages/Read", count("again"));
    PreloadModelsOf("Stages/Damaged", count("damaged"));
    PreloadModelsOf("Stages/Nowhere", count("nowhere"));
    // The readings of the other three have begun but report nothing yet: callbacks for real files
    // wait for the steps below, and only the scene that does not exist reports within the call
    // itself.
    EXPECT_EQ(ended, (std::map<std::string, int>{{"nowhere", 1}})) << "nothing to read ends at once";
    Step(2);
    // Exactly one call for each name. The second request for the same scene got its own answer,
    // and the damaged file ended like the others, without an exception here.
    EXPECT_EQ(ended, (std::map<std::string, int>{{"again", 1}, {"damaged", 1}, {"nowhere", 1}, {"read", 1}}));
    // What one model costs in meshes, used below as the measure for whether it was made once or
    // twice.
    const size_t meshesOfTheModel = Mesh3D::LiveCount() - before;
    EXPECT_GT(meshesOfTheModel, 0u);
    // Read on a worker and made on the main thread: the scene no longer needs the file.
    std::filesystem::remove(resourceFolder.Path() / "Cast/Worker.glb");
    Scenes::Load("Stages/Read");
    const Ref<SceneObject> actor = Scenes::Find("Actor");
    ASSERT_TRUE(actor);
    EXPECT_THAT(NamesOf(actor), ElementsAre("Body", "Hips", "Prop"));
    EXPECT_TRUE(actor->Find("Body")->GetComponent<SkinnedMeshRenderer>()->SharedMesh());
    // Loading the scene added no meshes, so its actor shows those of the model that was read
    // ahead.
    EXPECT_EQ(Mesh3D::LiveCount() - before, meshesOfTheModel);

    // A model that cannot be read is the scene's to refuse, as without reading ahead.
    try {
        // The failed reading ahead was silent; the fault comes out only here, wrapped as a markup
        // error that still names the model file.
        Scenes::Load("Stages/Damaged");
        ADD_FAILURE() << "loaded without complaint";
    } catch (const MarkupException& error) {
        EXPECT_THAT(error.what(), HasSubstr("Damaged.glb: the file says it is"));
    }

    // Asked for before its reading is done, a model is read there and then, and the late reading is let go.
    WriteResource("Cast/Worker.glb", Glb::Character().Build());
    // Unused models are dropped before counting, so that the difference below holds only what the
    // next load adds.
    Resources::UnloadUnusedAssets();
    const size_t held = Mesh3D::LiveCount();
    PreloadModelsOf("Stages/Read");
    // No step lies between the request and this load, so the reading cannot have been handed over
    // yet. Loading additively keeps what is already there from being dropped between the two
    // counts.
    Scenes::Load("Stages/Read", LoadMode::Additive);
    Step(2);
    // One model's worth of meshes, not two: the reading that came in late during the steps left
    // nothing behind.
    EXPECT_EQ(Mesh3D::LiveCount() - held, meshesOfTheModel);
}

TEST_F(ModelTest, ASceneOfTheTestResourcesPlacesTwoActorsOfOneModel) {
    Scenes::Load("ModelStage");
    const std::vector<Ref<SkinnedMeshRenderer>> bodies = Scenes::FindComponents<SkinnedMeshRenderer>();
    ASSERT_EQ(bodies.size(), 2u);
    // Two actors of one model hold the same mesh object, not two equal ones.
    EXPECT_EQ(bodies[0]->SharedMesh(), bodies[1]->SharedMesh());
    const Ref<SceneObject> right = Scenes::Find("right");
    EXPECT_EQ(right->GetTransform().Position(), Vector3(0.6f, 0, 0));
    EXPECT_NEAR(right->GetTransform().EulerAngles().y, 270, 1e-3);
    // The spine stands straight above the actor's origin, so the turn about Y does not move it
    // sideways: x stays 0.6 and only its height of 1.5 is added.
    EXPECT_EQ(right->Find("Hips/Spine")->GetTransform().Position(), Vector3(0.6f, 1.5f, 0));
}

/// A sphere skinned to two bones with one shape key and one action, as Blender 3.4's exporter writes it.
TEST_F(ModelTest, ReadsWhatBlenderExports) {
    const Ref<SceneObject> model = Markup::LoadTemplate("Models/Exported/Blender");
    // The exporter puts an armature node between the model's root and the body and bones, so paths
    // here are one level longer than in the miniature character.
    EXPECT_THAT(NamesOf(model), ElementsAre("Armature"));
    EXPECT_THAT(NamesOf(model->Find("Armature")), ElementsAre("Body", "Hips"));
    EXPECT_EQ(model->Find("Armature/Hips")->GetTransform().LocalPosition(), Vector3(0, 1, 0)) << "Y is up";
    const Ref<SkinnedMeshRenderer> body = model->Find("Armature/Body")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->Bones().size(), 2u);
    EXPECT_EQ(body->SharedMesh()->BlendShapeIndex("Blink_Left"), 0);
    EXPECT_EQ(body->SharedMaterials()[0]->Name(), "Skin");
    const std::shared_ptr<MotionClip> idle = model->GetComponent<ModelClips>()->Find("Idle");
    ASSERT_TRUE(idle);
    EXPECT_NEAR(idle->Length, 20 / 24.0f, 1e-4);
    // Looks for one fitting curve among all of them, so the test does not depend on how many
    // curves the exporter writes or in which order.
    EXPECT_TRUE(std::ranges::any_of(idle->Curves, [](const MotionCurve& curve) {
        return curve.Path == "Armature/Hips/Spine" && curve.Channel == MotionChannel::Rotation;
    }));
}

/// A set marks in the extras of its nodes what they are besides a drawing.
TEST_F(ModelTest, TurnsTheExtrasOfNodesIntoComponents) {
    Glb glb = Glb::Character();
    // Stays valid while other keys of the JSON change, because an object keeps its values in
    // place. Node 3 is the prop.
    auto& nodes = glb.json["nodes"];
    nodes[3]["extras"] = {{"collider", "box"}, {"navigation", "Obstacle"}, {"tag", "Crate"}};
    // A node counts only if the scene names it, so each new one is also entered as a root. The
    // character has 4 nodes, which makes the first one added number 4.
    const auto add = [&](nlohmann::json node) {
        nodes.push_back(std::move(node));
        glb.json["scenes"][0]["nodes"].push_back(nodes.size() - 1);
    };
    add({{"name", "Floor"}, {"mesh", 1}, {"extras", {{"collider", "mesh"}, {"navigation", "Walkable"}}}});
    // Has no mesh, so the box takes its measures from the given size.
    add({{"name", "Bounds"},
         {"translation", {0, 2, 0}},
         {"extras", {{"collider", "box"}, {"size", {4, 2, 6}}, {"trigger", true}, {"render", false}}}});
    // Gives one flag as a number, 0 for false, and carries a key the importer does not know, which
    // must not make it refuse the file.
    add({{"name", "Hidden"}, {"mesh", 1}, {"extras", {{"render", 0}, {"active", false}, {"custom", "kept"}}}});
    add({{"name", "Roof"}, {"mesh", 1}, {"extras", {{"shadows", false}, {"layer", 10}}}});
    glb.json["animations"][0]["extras"] = {{"loop", true}};
    add({{"name", "Sun"},
         {"extras", {{"light", "sun"}, {"color", "#FF8000"}, {"intensity", 0.9}, {"ambient", "#8080FF"}}}});
    const std::shared_ptr<ImportedModel> model = ImportedModel::Read("Set.glb", glb.Build());
    const Ref<SceneObject> set = Instantiate(model->Template());

    const Ref<SceneObject> prop = set->Find("Prop");
    EXPECT_EQ(prop->Tag(), "Crate");
    const Ref<BoxCollider> box = prop->GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    // The square runs from 0 to 1 in x and y and lies flat at z 0, hence the centre (0.5, 0.5, 0)
    // and a depth of 0. The node's scale of 2 is not multiplied in, as the transform applies it
    // anyway.
    EXPECT_EQ(box->Center(), Vector3(0.5f, 0.5f, 0)) << "the bounds of the mesh, before the node's scale";
    EXPECT_EQ(box->Size(), Vector3(1, 1, 0));
    EXPECT_FALSE(box->IsTrigger());
    EXPECT_EQ(prop->GetComponent<NavigationArea>()->Kind(), NavigationAreaKind::Obstacle);
    // A collider does not replace the drawing: the renderer goes only where the extras say so.
    EXPECT_TRUE(prop->GetComponent<MeshRenderer>());
    EXPECT_TRUE(prop->GetComponent<MeshRenderer>()->CastsShadows());
    const Ref<MeshRenderer> roof = set->Find("Roof")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(roof);
    EXPECT_FALSE(roof->CastsShadows()) << "the light comes in through it";
    EXPECT_EQ(roof->Object().Layer(), 10);
    EXPECT_EQ(prop->Layer(), 0);

    const Ref<SceneObject> floor = set->Find("Floor");
    EXPECT_TRUE(floor->GetComponent<MeshCollider>());
    // The collider uses the drawn mesh itself and no copy of it.
    EXPECT_EQ(floor->GetComponent<MeshCollider>()->SharedMesh(), floor->GetComponent<MeshFilter>()->SharedMesh());
    EXPECT_EQ(floor->GetComponent<NavigationArea>()->Kind(), NavigationAreaKind::Walkable);
    EXPECT_FALSE(floor->GetComponent<BoxCollider>());

    const Ref<BoxCollider> bounds = set->Find("Bounds")->GetComponent<BoxCollider>();
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->Size(), Vector3(4, 2, 6));
    // The box sits at the node's origin; the node's own translation of 2 upwards stays in its
    // transform.
    EXPECT_EQ(bounds->Center(), Vector3(0));
    EXPECT_TRUE(bounds->IsTrigger());

    const Ref<SceneObject> hidden = set->Find("Hidden");
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_TRUE(hidden->GetComponent<MeshFilter>()) << "it keeps its mesh for whoever switches it on";
    // Switching off the drawing removes the renderer but leaves the mesh filter, and being
    // inactive is a separate flag.
    EXPECT_FALSE(hidden->GetComponent<MeshRenderer>());
    EXPECT_FALSE(hidden->GetComponent<Collider>());

    const Ref<Light> sun = set->Find("Sun")->GetComponent<Light>();
    ASSERT_TRUE(sun);
    EXPECT_EQ(Light::Sun(), sun);
    // The hexadecimal pairs FF, 80 and 00 are 255, 128 and 0.
    EXPECT_EQ(sun->GetColor(), Color::FromBytes(255, 128, 0));
    EXPECT_FLOAT_EQ(sun->Intensity(), 0.9f * 0.62f) << "a file's 1 is the engine's usual sun";
    EXPECT_NEAR(glm::distance(sun->Direction(), Vector3(0, 0, -1)), 0, 1e-5) << "down the node's -Z, as files light";
    // The ambient #8080FF has more blue than red, and the sky colour has to keep that order.
    EXPECT_GT(sun->SkyColor().b, sun->SkyColor().r);
    EXPECT_GT(sun->SkyColor().b, sun->GroundColor().b) << "the ground gives the ambient back darker";

    EXPECT_FALSE(set->Find("Hips")->GetComponent<Collider>()) << "a node without extras is only what it draws";
    EXPECT_TRUE(set->GetComponent<ModelClips>()->Find("Wave")->Loop);
    EXPECT_FALSE(ImportedModel::Read("Worker.glb", Glb::Character().Build())->Clips()[0]->Loop) << "unless it says so";
    EXPECT_EQ(set->Find("Hips")->Tag(), "");
}

TEST_F(ModelTest, ClothesTellTheBodyWhatTheyHide) {
    Glb glb = Glb::Character();
    // Runs are counted in triangles of the whole mesh: one triangle, starting with number 1, is
    // hidden by the prop.
    glb.json["nodes"][0]["extras"] = {{"coveredBy", {{{"first", 1}, {"count", 1}, {"by", {"Prop"}}}}}};
    const Ref<SceneObject> worker = Instantiate(ImportedModel::Read("Worker.glb", glb.Build())->Template());
    const Ref<WorldRenderer> body = worker->Find("Body")->GetComponent<WorldRenderer>();
    const std::vector<WorldRenderer::Cover> covers = body->Covers();
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_EQ(covers[0].Renderer, worker->Find("Prop")->GetComponent<WorldRenderer>()) << "the instance's own prop";
    // A triangle takes 3 indices, so triangle 1 with a count of 1 becomes 3 indices starting at
    // index 3. In this mesh that is all of the second part.
    EXPECT_EQ(covers[0].Indices, (SubMesh{3, 3})) << "the second triangle";
}

TEST_F(ModelTest, ReadsEveryTextInAFolder) {
    // Written out of order on purpose, since the result has to come sorted by name. Names lose
    // their extension, folders below are included, and the picture is left out.
    WriteResource("handbook/notes/b.xml", "<Kernels/>");
    WriteResource("handbook/notes/a.txt", "first");
    WriteResource("handbook/notes/deeper/c.json", "{}");
    WriteResource("handbook/notes/picture.png", "not a text");
    std::vector<std::string> names, texts;
    for (const auto& [name, text] : Resources::LoadTexts("handbook/notes")) {
        names.push_back(name);
        texts.push_back(text);
    }
    EXPECT_THAT(names, ElementsAre("handbook/notes/a", "handbook/notes/b", "handbook/notes/deeper/c"));
    EXPECT_THAT(texts, ElementsAre("first", "<Kernels/>", "{}"));
    // A path that leads out of the resources yields an empty list and no exception.
    EXPECT_TRUE(Resources::LoadTexts("../outside").empty());
}

// One row of the table: a way to spoil the character, and what the refusal has to say about it.
struct Damage {
    // Also becomes the test's name, and the row "cut short" is recognised by this text, so
    // renaming that row changes what it tests.
    const char* what;
    // Works on the model before it is built, so lengths and padding written by Build already fit
    // the changed data.
    std::function<void(Glb&)> damage;
    // Only a piece of the message, to be found anywhere behind the file's name.
    const char* says;
};

// Inherits the engine set-up of the other model tests and adds the row as its parameter.
class HostileModelTest : public ModelTest, public testing::WithParamInterface<Damage> {};

TEST_P(HostileModelTest, IsRefusedWithTheFileAndTheFault) {
    Glb glb = Glb::Character();
    GetParam().damage(glb);
    // Cutting the file is possible only after it is built, so this one row is handled here and its
    // own damage does nothing. The comparison goes through std::string because two char pointers
    // would compare addresses.
    const std::string file = GetParam().what == std::string("cut short") ? glb.Build().substr(0, 200) : glb.Build();
    // Counted before the read: a refused model must leave no objects, meshes or textures behind,
    // even if the fault shows only after some of them were made.
    const size_t objects = Scenes::ObjectCount(), meshes = Mesh3D::LiveCount(), textures = Texture::LiveCount();
    try {
        // Any other type of exception passes the handler below and fails the test as well.
        ImportedModel::Read("Damaged.glb", file);
        ADD_FAILURE() << "read without complaint";
    } catch (const FormatException& error) {
        EXPECT_THAT(error.what(), StartsWith("Damaged.glb: "));
        EXPECT_THAT(error.what(), HasSubstr(GetParam().says));
    }
    EXPECT_EQ(Scenes::ObjectCount(), objects);
    EXPECT_EQ(Mesh3D::LiveCount(), meshes);
    EXPECT_EQ(Texture::LiveCount(), textures);
}

// Each row changes one aspect of a model that is otherwise sound, so that the expected message can
// come from that fault alone. The indices used here are those of Character: nodes 0 Body, 1 Hips,
// 2 Spine and 3 Prop, meshes 0 Body and 1 Box.
INSTANTIATE_TEST_SUITE_P(
    Models, HostileModelTest,
    testing::Values(
        Damage{"not a model", [](Glb& glb) { glb.bin.clear(), glb.json = {{"asset", 1}}; }, "\"asset\""},
        Damage{"cut short", [](Glb&) {}, "bytes long"},
        Damage{"index beyond vertices",
               [](Glb& glb) {
                   // The box has 4 vertices, so 3 is the highest index it allows.
                   glb.json["meshes"][1]["primitives"][0]["indices"] =
                       glb.Accessor(std::vector<uint16_t>{0, 1, 9}, 5123, "SCALAR", 1);
               },
               "names vertex 9 of 4"},
        Damage{"accessor beyond its view", [](Glb& glb) { glb.json["accessors"][0]["count"] = 1000; },
               "beyond its buffer view"},
        Damage{"huge count", [](Glb& glb) { glb.json["accessors"][0]["count"] = 4'000'000'000u; },
               "more than can be read"},
        Damage{"one accessor named by many parts",
               [](Glb& glb) {
                   // The data is stored once, 300,000 vertices, but each of the four parts adds
                   // them to the mesh again, which makes 1,200,000. The size of the file alone
                   // would not show this.
                   const int many = glb.Floats(std::vector<float>(3 * 300'000), "VEC3", 3);
                   for (int part = 0; part < 4; ++part) {
                       glb.json["meshes"][1]["primitives"].push_back({{"attributes", {{"POSITION", many}}}});
                   }
               },
               "mesh 1 has too many vertices"},
        Damage{"one clip that names many keys many times",
               [](Glb& glb) {
                   // The same idea for clips: about a million keys are stored once, and eight
                   // channels each ask for a copy of them.
                   const int times = glb.Floats(std::vector<float>(1 << 20), "SCALAR", 1);
                   const int values = glb.Floats(std::vector<float>(3 << 20), "VEC3", 3);
                   auto& clip = glb.json["animations"][0];
                   clip["samplers"].push_back({{"input", times}, {"output", values}});
                   for (int copy = 0; copy < 8; ++copy) {
                       // Sampler 2 is the one added just above, after the two the character
                       // brings.
                       clip["channels"].push_back({{"sampler", 2}, {"target", {{"node", 1}, {"path", "translation"}}}});
                   }
               },
               "too much data"},
        Damage{"view beyond its buffer", [](Glb& glb) { glb.json["bufferViews"][0]["byteLength"] = 1 << 30; },
               "beyond its buffer"},
        Damage{"missing buffer", [](Glb& glb) { glb.json["bufferViews"][0]["buffer"] = 3; }, "names no buffer"},
        Damage{"buffer longer than the file's",
               [](Glb& glb) {
                   // The bytes have to be cleared as well, or Build would replace this entry with
                   // one of the right length.
                   glb.json["buffers"] = {{{"byteLength", 1 << 20}}};
                   glb.bin.clear();
               },
               "binary chunk"},
        Damage{"external buffer that is missing",
               [](Glb& glb) {
                   // Cleared for the same reason, so that the uri survives Build. The path leads
                   // out of the model's folder, and the message has to repeat it as not found.
                   glb.json["buffers"] = {{{"byteLength", 1 << 20}, {"uri", "../../etc/passwd"}}};
                   glb.bin.clear();
               },
               "not found : ../../etc/passwd"},
        Damage{"node cycle", [](Glb& glb) { glb.json["nodes"][2]["children"] = {1}; },
               "a root of the scene and a child"},
        Damage{"two parents", [](Glb& glb) { glb.json["nodes"][3]["children"] = {2}; }, "more than one parent"},
        Damage{"own child", [](Glb& glb) { glb.json["nodes"][3]["children"] = {3}; }, "own ancestor"},
        Damage{"missing node", [](Glb& glb) { glb.json["scenes"][0]["nodes"].push_back(17); },
               "Node 17 does not exist"},
        Damage{"missing mesh", [](Glb& glb) { glb.json["nodes"][3]["mesh"] = 5; }, "Mesh 5"},
        Damage{"missing material", [](Glb& glb) { glb.json["meshes"][1]["primitives"][0]["material"] = 9; },
               "Material 9"},
        Damage{"joint beyond the skin", [](Glb& glb) { glb.json["skins"][0]["joints"] = {1}; },
               "bind poses for 1 bones"},
        Damage{"lines", [](Glb& glb) { glb.json["meshes"][1]["primitives"][0]["mode"] = 1; }, "not supported"},
        Damage{"wrong shape", [](Glb& glb) { glb.json["accessors"][0]["type"] = "VEC2"; }, "wrong shape for positions"},
        Damage{"required extension", [](Glb& glb) { glb.json["extensionsRequired"] = {"KHR_draco_mesh_compression"}; },
               "not supported"},
        Damage{"picture that is no picture",
               [](Glb& glb) { glb.json["images"][0]["bufferView"] = glb.View(std::vector<char>(40, 'x')); },
               "picture 0 cannot be read"},
        Damage{"picture beside it that is missing", [](Glb& glb) { glb.json["images"][0] = {{"uri", "Skin.png"}}; },
               "'Skin.png', which is missing"},
        Damage{"not finite", [](Glb& glb) { glb.json["nodes"][1]["translation"] = {0, 1e39, 0}; }, "not finite"},
        Damage{"falling key times",
               [](Glb& glb) { glb.json["animations"][0]["samplers"][0]["input"] = glb.Floats({1, 0}, "SCALAR", 1); },
               "do not rise"},
        Damage{"loop that is no flag", [](Glb& glb) { glb.json["animations"][0]["extras"] = {{"loop", "yes"}}; },
               "clip 'Wave': its \"loop\" is neither true nor false"},
        Damage{"unknown collider", [](Glb& glb) { glb.json["nodes"][3]["extras"] = {{"collider", "sphere"}}; },
               "node 'Prop' has the collider 'sphere'; a collider is \"box\" or \"mesh\""},
        Damage{"collider that is no name", [](Glb& glb) { glb.json["nodes"][3]["extras"] = {{"collider", true}}; },
               "node 'Prop': its \"collider\" is not a name"},
        Damage{"size of two numbers",
               [](Glb& glb) { glb.json["nodes"][3]["extras"] = {{"collider", "box"}, {"size", {1, 2}}}; },
               "node 'Prop' has a size that is not three numbers above 0"},
        Damage{"size of no extent",
               [](Glb& glb) { glb.json["nodes"][3]["extras"] = {{"collider", "box"}, {"size", {1, 0, 2}}}; },
               "not three numbers above 0"},
        Damage{"size without a box", [](Glb& glb) { glb.json["nodes"][3]["extras"] = {{"size", {1, 1, 1}}}; },
               "node 'Prop' has a size but no box collider"},
        Damage{"box of nothing", [](Glb& glb) { glb.json["nodes"][1]["extras"] = {{"collider", "box"}}; },
               "node 'Hips' has a box collider but neither a mesh nor a size"},
        Damage{"mesh collider without a mesh",
               [](Glb& glb) { glb.json["nodes"][1]["extras"] = {{"collider", "mesh"}}; },
               "node 'Hips' has a mesh collider but no mesh"},
        Damage{"trigger without a collider", [](Glb& glb) { glb.json["nodes"][3]["extras"] = {{"trigger", true}}; },
               "node 'Prop' is a trigger without a collider"},
        Damage{"unknown navigation", [](Glb& glb) { glb.json["nodes"][3]["extras"] = {{"navigation", "Water"}}; },
               "node 'Prop' is marked for navigation as 'Water'"},
        Damage{"navigation without a mesh",
               [](Glb& glb) { glb.json["nodes"][1]["extras"] = {{"navigation", "Walkable"}}; },
               "node 'Hips' is marked for navigation but has no mesh"},
        Damage{"navigation on a skinned mesh",
               [](Glb& glb) { glb.json["nodes"][0]["extras"] = {{"navigation", "Obstacle"}}; },
               "node 'Body' is skinned"},
        Damage{"navigation on blend shapes",
               [](Glb& glb) {
                   // Without its skin the body gets past the refusal of skinned meshes, so the
                   // blend shapes are what is left to complain about.
                   glb.json["nodes"][0].erase("skin");
                   glb.json["nodes"][0]["extras"] = {{"navigation", "Walkable"}};
               },
               "node 'Body' has blend shapes"},
        Damage{"render that is no flag", [](Glb& glb) { glb.json["nodes"][3]["extras"] = {{"render", "no"}}; },
               "node 'Prop': its \"render\" is neither true nor false"},
        Damage{"shadows that is no flag", [](Glb& glb) { glb.json["nodes"][3]["extras"] = {{"shadows", "none"}}; },
               "node 'Prop': its \"shadows\" is neither true nor false"},
        Damage{"no shadows of what draws nothing",
               [](Glb& glb) { glb.json["nodes"][1]["extras"] = {{"shadows", false}}; },
               "node 'Hips' casts no shadow but draws nothing that could"},
        Damage{"layer out of range", [](Glb& glb) { glb.json["nodes"][3]["extras"] = {{"layer", 32}}; },
               "node 'Prop' has a layer that is no whole number from 0 to 31"},
        Damage{"layer of no number", [](Glb& glb) { glb.json["nodes"][3]["extras"] = {{"layer", "Roof"}}; },
               "node 'Prop' has a layer that is no whole number from 0 to 31"},
        Damage{"active of 2", [](Glb& glb) { glb.json["nodes"][3]["extras"] = {{"active", 2}}; },
               "node 'Prop': its \"active\" is neither true nor false"},
        Damage{"covers that are no list", [](Glb& glb) { glb.json["nodes"][0]["extras"] = {{"coveredBy", "Prop"}}; },
               "node 'Body': its \"coveredBy\" is not a list"},
        Damage{"cover beyond the triangles",
               [](Glb& glb) {
                   // The body has 2 triangles, one in each part. A run of 2 starting at number 1
                   // would end at 3, one past the last.
                   glb.json["nodes"][0]["extras"] = {{"coveredBy", {{{"first", 1}, {"count", 2}, {"by", {"Prop"}}}}}};
               },
               "node 'Body': run 0 of its \"coveredBy\" goes past its 2 triangles"},
        Damage{"cover of no name",
               [](Glb& glb) {
                   // The list is there but holds a number where a node's name belongs.
                   glb.json["nodes"][0]["extras"] = {{"coveredBy", {{{"first", 0}, {"count", 1}, {"by", {1}}}}}};
               },
               "node 'Body': run 0 of its \"coveredBy\" has no list of names"},
        Damage{"cover that is not there",
               [](Glb& glb) {
                   // The run itself fits the mesh; only the name matches no node.
                   glb.json["nodes"][0]["extras"] = {{"coveredBy", {{{"first", 0}, {"count", 1}, {"by", {"Nobody"}}}}}};
               },
               "node 'Body' is covered by 'Nobody', which is no other node with a mesh"},
        Damage{"empty tag", [](Glb& glb) { glb.json["nodes"][3]["extras"] = {{"tag", ""}}; },
               "node 'Prop': its \"tag\" is not a name"},
        Damage{"unknown light", [](Glb& glb) { glb.json["nodes"][1]["extras"] = {{"light", "spot"}}; },
               "node 'Hips' has the light 'spot'"},
        Damage{"colour that is none",
               [](Glb& glb) { glb.json["nodes"][1]["extras"] = {{"light", "sun"}, {"ambient", "#blue"}}; },
               "node 'Hips' has the ambient '#blue', which is no colour"},
        Damage{"dark light", [](Glb& glb) { glb.json["nodes"][1]["extras"] = {{"light", "sun"}, {"intensity", -1}}; },
               "node 'Hips' has an intensity that is not a number of 0 or more"}),
    [](const testing::TestParamInfo<Damage>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "cut short"
        // runs as cut_short. Names must also differ from each other, so no two rows may match once
        // their other characters are replaced.
        std::string name = info.param.what;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can have.
        std::ranges::replace_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

}  // namespace
}  // namespace Praxim
