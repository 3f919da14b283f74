/*
 * Packs a character model and its picture into an asset bundle in memory, then loads, shares,
 * unloads and damages it. Loaded bundles are found by name, so a second load of a name gives the
 * first bundle until that one is unloaded. Live counts of meshes, textures and materials, taken
 * before and after, show whether everything made from a bundle is freed. Reading may happen on
 * another thread, and Adopt then makes the result known by name.
 */
#include <thread>

#include "engine/core/Exceptions.h"
#include "engine/model/AssetBundle.h"
#include "engine/render/Texture.h"
#include "engine/world/Renderers.h"
#include "engine/world/SkinnedMeshRenderer.h"
#include "tests/engine/model/Glb.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class BundleTest : public EngineTest {
protected:
    /// The actor's model names its skin picture beside itself, as an exporter that keeps pictures apart does.
    static std::string Foreman() {
        Glb glb = Glb::Character();
        // Replaces the first image with a path, which has to be found as another entry of the same
        // bundle.
        glb.json["images"][0] = {{"uri", "Textures/Skin.png"}};
        return AssetBundle::Pack(std::vector<std::pair<std::string, std::string>>{
            {"Foreman.glb", glb.Build()},
            {"Textures/Skin.png", PictureFiles::EncodePng(Bitmap(4, 4, Color32(9, 9, 9)))}});
    }
};

TEST_F(BundleTest, GivesItsFirstAssetAsATemplateAndUnloadsWithEverythingMadeFromIt) {
    // Taken before anything is loaded, so that the comparison at the end shows anything left over.
    const size_t meshes = Mesh3D::LiveCount(), textures = Texture::LiveCount(), materials = Material::LiveCount();
    std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromMemory("Foreman", Foreman());
    EXPECT_EQ(bundle->Name(), "Foreman");
    EXPECT_THAT(bundle->GetAllAssetNames(), ElementsAre("Foreman.glb", "Textures/Skin.png"));

    const Ref<SceneObject> actor = bundle->LoadAsset(bundle->GetAllAssetNames()[0]);
    ASSERT_TRUE(actor);
    EXPECT_EQ(bundle->LoadAsset("Foreman.glb"), actor);
    // A picture cannot serve as a template. The answer is an empty reference, the same as for an
    // unknown name, and not an exception.
    EXPECT_FALSE(bundle->LoadAsset("Textures/Skin.png"));
    EXPECT_FALSE(bundle->LoadAsset("Nothing.glb"));
    const Ref<SceneObject> placed = Instantiate(actor);
    const Ref<SkinnedMeshRenderer> body = placed->Find("Body")->GetComponent<SkinnedMeshRenderer>();
    // The packed picture is 4 by 4, so a width of 4 shows that the path led to it.
    EXPECT_EQ(body->SharedMaterials()[0]->MainTexture()->Width(), 4);
    body->GetMaterial()->SetMainColor(Color(0, 1, 0));  // a copy of its own
    const Ref<SceneObject> kept = Instantiate(actor);
    EXPECT_GT(Mesh3D::LiveCount(), meshes);
    EXPECT_GT(Texture::LiveCount(), textures);

    // This instance goes first, together with its own material. The other stays in the scene to
    // show what unloading does to it.
    placed->DestroyImmediate();
    // With true, the template and the meshes go as well, even while an instance still refers to
    // them.
    bundle->Unload(true);
    EXPECT_FALSE(actor);
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_THROW(bundle->LoadAsset("Foreman.glb"), InvalidOperationException);
    // The instance left in the scene draws nothing of the bundle any more.
    EXPECT_TRUE(kept);
    EXPECT_FALSE(kept->Find("Body")->GetComponent<SkinnedMeshRenderer>()->SharedMesh());
    EXPECT_FALSE(kept->Find("Prop")->GetComponent<MeshFilter>()->SharedMesh());
    // The last handle is dropped and a step taken before counting, so that nothing held by the
    // bundle or waiting for destruction is counted.
    bundle.reset();
    Step();
    EXPECT_EQ(Mesh3D::LiveCount(), meshes);
    EXPECT_EQ(Texture::LiveCount(), textures);
    EXPECT_EQ(Material::LiveCount(), materials);
}

TEST_F(BundleTest, IsSharedWhileLoadedAndReadAgainOnceUnloaded) {
    const std::string bytes = Foreman();
    const std::shared_ptr<AssetBundle> first = AssetBundle::LoadFromMemory("Foreman", bytes);
    // The same name gives back the same bundle for as long as it is loaded.
    EXPECT_EQ(AssetBundle::LoadFromMemory("Foreman", bytes), first);
    EXPECT_EQ(AssetBundle::FindLoaded("Foreman"), first);
    const Ref<SceneObject> actor = first->LoadAsset("Foreman.glb");

    // With false the name is freed, but the template already handed out stays valid.
    first->Unload(false);
    EXPECT_TRUE(actor) << "what was loaded stays";
    EXPECT_FALSE(AssetBundle::FindLoaded("Foreman"));
    const std::shared_ptr<AssetBundle> second = AssetBundle::LoadFromMemory("Foreman", bytes);
    // first is still held here, so the new bundle cannot have the same address by chance.
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->LoadTexture("Textures/Skin.png"));
    // Packing the same entries twice must give identical bytes.
    EXPECT_EQ(AssetBundle::Pack(std::vector<std::pair<std::string, std::string>>{{"a.txt", "x"}}),
              AssetBundle::Pack(std::vector<std::pair<std::string, std::string>>{{"a.txt", "x"}}));
}

TEST_F(BundleTest, IsReadOnAWorkerAndLoadedOnTheMainThread) {
    const std::string bytes = Foreman();
    std::shared_ptr<AssetBundle> read;
    // Joined at once, so read is set before it is used. Reading alone does not make the bundle
    // findable by name.
    std::thread([&] { read = AssetBundle::Read("Foreman", bytes); }).join();
    EXPECT_FALSE(AssetBundle::FindLoaded("Foreman"));
    // Adopting a bundle whose name is free returns that same object.
    const std::shared_ptr<AssetBundle> loaded = AssetBundle::Adopt(read);
    EXPECT_EQ(loaded, read);
    EXPECT_EQ(AssetBundle::Adopt(AssetBundle::Read("Foreman", bytes)), loaded) << "a second read is given the first";
    EXPECT_TRUE(loaded->LoadAsset("Foreman.glb")->Find("Hips/Spine"));
}

TEST_F(BundleTest, RefusesDamagedArchivesAndPathsThatClimbOut) {
    // Returns the error message, or "read" if loading succeeds. Another kind of exception is not
    // caught and fails the test.
    const auto refused = [](std::string_view bytes) {
        try {
            AssetBundle::LoadFromMemory("Driver", bytes);
        } catch (const FormatException& error) {
            return std::string(error.what());
        }
        return std::string("read");
    };
    EXPECT_THAT(refused("not an archive"), HasSubstr("'Driver' cannot be read"));
    std::string archive =
        AssetBundle::Pack(std::vector<std::pair<std::string, std::string>>{{"Driver.glb", Glb::Character().Build()}});
    EXPECT_THAT(refused(archive.substr(0, archive.size() / 2)), HasSubstr("'Driver' cannot be read"));
    // Flips four bits of one byte. Wherever the damage is noticed, the message has to name the
    // bundle.
    archive[archive.size() / 3] ^= 0x55;
    EXPECT_THAT(refused(archive), HasSubstr("Driver"));

    // Refused when packing, so no archive is made with a path that leaves its folder.
    EXPECT_THROW(AssetBundle::Pack(std::vector<std::pair<std::string, std::string>>{{"../x.glb", ""}}),
                 ArgumentException);
    EXPECT_THROW(AssetBundle::Pack(std::vector<std::pair<std::string, std::string>>{{"assets.txt", ""}}),
                 ArgumentException);

    // This archive is intact and its model is not, so the message names the entry as well as the
    // bundle.
    EXPECT_THAT(
        refused(AssetBundle::Pack(std::vector<std::pair<std::string, std::string>>{{"Driver.glb", "glTF but not"}})),
        HasSubstr("Driver/Driver.glb: "));
    // None of the failed loads may leave a bundle registered under the name.
    EXPECT_FALSE(AssetBundle::FindLoaded("Driver"));
}

}  // namespace
}  // namespace Praxim
