/*
 * Tests the components that dress a dialogue scene: the backdrop that is scaled to fill a camera's
 * view, the filters on the shared dialog voice, and the randomisers that pick a model's garments
 * and colours. Each test builds a small scene by hand and reads the outcome from the transforms,
 * filters or materials. The backdrop and the voice filter do their work as frames pass, so their
 * tests step the engine before looking. The randomisers and the clean-up act at once when called,
 * and are checked without a step.
 */
#include <cmath>

#include "app/Application.h"
#include "app/dialogue/DialogueDressing.h"
#include "app/dialogue/ObjectSelector.h"
#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics3d/Colliders.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/world/Material.h"
#include "engine/world/Renderers.h"
#include "framework/scene/audio/AudioManager.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

class DressingTest : public EngineTest {
protected:
    DressingTest() : EngineTest(&RegisterApplication) {}
};

/// A camera looking down +z at a square plane, with a box collider of the plane's size or none, fitted when it
/// starts. The camera's view is `width` by `height` pixels.
class BackdropTest : public DressingTest {
protected:
    // The side of the plane goes into the collider alone, so without a collider `planeSide` has no
    // effect. The component's fields are set in the callback that adds it, so they are in place
    // before the steps in which it starts.
    Ref<DynamicDialogBackground> Fit(DynamicDialogBackground::Scalers scaler, float planeSide, bool collider,
                                     int width = 540, int height = 960) {
        camera = Add<Camera>("Camera");
        camera->SetTargetTexture(std::make_shared<RenderTexture>(width, height));
        camera->SetFieldOfView(60);
        const Ref<SceneObject> plane = SceneObject::Create("Wall");
        plane->GetTransform().SetLocalPosition({0, 0, 5});
        if (collider) {
            plane->AddComponent<BoxCollider>([&](BoxCollider& box) { box.SetSize({planeSide, planeSide, 0.01f}); });
        }
        background = &plane->GetTransform();
        const Ref<DynamicDialogBackground> fitter =
            camera->Object().AddComponent<DynamicDialogBackground>([&](DynamicDialogBackground& added) {
                added.Scaler = scaler;
                added.Camera = camera;
                added.Background = background;
            });
        Step(2);
        return fitter;
    }

    Ref<Camera> camera;
    Ref<Transform> background;
};

TEST_F(BackdropTest, AUniformFitGrowsBothSidesAlikeUntilTheEdgesOfTheViewAreCovered) {
    Fit(DynamicDialogBackground::Scalers::Uniform, 1, true);
    const Vector3 scale = background->LocalScale();
    EXPECT_FLOAT_EQ(scale.x, scale.y);
    // The fit leaves the depth at the small scale from which all the growing starts.
    EXPECT_FLOAT_EQ(scale.z, 0.01f);
    // The top edge is the farthest from the middle of a tall view: half its height at 5 m is 5 tan 30°.
    const float needed = 2 * 5 * std::tan(glm::radians(30.0f));
    EXPECT_GE(scale.y, needed);
    // Each step multiplies the scale by 1.1, so the fit overshoots by less than one step. With a
    // side of 1 the scale is the side itself: 5.77 is needed, 66 steps give about 5.39 and 67 give
    // about 5.93, below the limit of 6.35.
    EXPECT_LT(scale.y, needed * 1.1f);
}

TEST_F(BackdropTest, APerAxisFitOfAWideViewEndsWiderThanHigh) {
    Fit(DynamicDialogBackground::Scalers::PerAxis, 1, true, 1200, 540);
    // The view is 1200 / 540, about 2.2 times as wide as high. The factor of 1.5 leaves room for
    // either axis to overshoot by a step.
    EXPECT_GT(background->LocalScale().x, background->LocalScale().y * 1.5f);
}

TEST_F(BackdropTest, APlaneThatCoversTheViewAtOnceStopsAfterTheFirstStep) {
    Fit(DynamicDialogBackground::Scalers::Uniform, 2000, true);
    // At the starting scale of 0.01 the plane is already 20 wide, far more than the view at that
    // distance. One step is taken all the same, and 0.01 * 1.1 is 0.011.
    EXPECT_FLOAT_EQ(background->LocalScale().x, 0.011f);
}

TEST_F(BackdropTest, APlaneWithoutAColliderGrowsForEveryStep) {
    Fit(DynamicDialogBackground::Scalers::Uniform, 1, false);
    // With no collider to tell that the view is covered, the growing ends at its limit of 100
    // steps, at about 137.8. The tolerance of 1 absorbs the rounding of so many float
    // multiplications.
    EXPECT_NEAR(background->LocalScale().x, 0.01f * std::pow(1.1f, 100.0f), 1);
}

TEST_F(BackdropTest, WithoutACameraItSaysSoAndScalesNothing) {
    const Ref<SceneObject> plane = SceneObject::Create("Wall");
    plane->AddComponent<DynamicDialogBackground>(
        [&](DynamicDialogBackground& added) { added.Background = &plane->GetTransform(); });
    Step(2);
    EXPECT_EQ(log.Take("Needs to supply a camera"), 1);
    // Not even the small starting scale is applied when the camera is missing.
    EXPECT_EQ(plane->GetTransform().LocalScale(), Vector3(1));
}

TEST_F(DressingTest, TheVoiceFilterKeepsTheDialogVoiceMuffledAndLetsGoWhenItGoes) {
    const AudioSource& voice = AudioManager::Instance().GetDialogAudioSource();
    const Ref<AudioLowPassFilter> lowPass = voice.GetComponent<AudioLowPassFilter>();
    const Ref<AudioDistortionFilter> distortion = voice.GetComponent<AudioDistortionFilter>();
    // The filters belong to the shared voice and exist before the component is added, which sits
    // on an object of its own.
    ASSERT_TRUE(lowPass && distortion);
    const Ref<AddAudioFilter> filter = Add<AddAudioFilter>("Radio");
    Step(2);
    EXPECT_TRUE(lowPass->Enabled());
    EXPECT_TRUE(distortion->Enabled());

    // Stands for other code that switches the shared filter off while the component lives.
    lowPass->SetEnabled(false);
    Step();
    EXPECT_TRUE(lowPass->Enabled()) << "switched on again the next frame";

    filter->Object().Destroy();
    Step();
    EXPECT_FALSE(lowPass->Enabled()) << "the shared voice speaks plainly after the scene";
    EXPECT_FALSE(distortion->Enabled());
}

/// A model with every garment as a child, each with a renderer and a material of its own.
class OutfitTest : public DressingTest {
protected:
    void SetUp() override {
        DressingTest::SetUp();
        model = SceneObject::Create("Model");
    }
    Ref<SceneObject> Garment(const std::string& name) {
        const Ref<SceneObject> child = SceneObject::Create(name, model);
        // The material carries the garment's name, so a garment that still answers with its own
        // name has not been recoloured.
        child->AddComponent<MeshRenderer>()->SetMaterial(Colour(name));
        return child;
    }
    static std::shared_ptr<Material> Colour(const std::string& name) {
        auto material = std::make_shared<Material>();
        material->SetName(name);
        return material;
    }
    static std::string MaterialOf(const Ref<SceneObject>& child) {
        return child->GetComponent<MeshRenderer>()->SharedMaterial()->Name();
    }

    Ref<SceneObject> model;
};

TEST_F(OutfitTest, AThirdPairOfShoesKeepsItsOwnColourAndOnlyTheBodyTakesTheSkin) {
    const Ref<ObjectSelector> selector = model->AddComponent<ObjectSelector>();
    // Body, hair and eyes are not handed to the selector, which has to find them among the model's
    // children.
    const Ref<SceneObject> body = Garment("Body");
    const Ref<SceneObject> hair = Garment("Hair");
    const Ref<SceneObject> eyes = Garment("Eyes");
    selector->shoes = {Garment("Boots"), Garment("Trainers"), Garment("Smart")};
    selector->tops = {Garment("Shirt"), Garment("Polo")};
    selector->bottoms = {Garment("Trousers")};
    selector->dresses = {Garment("Dress")};
    selector->glasses = Garment("Glasses");
    for (const char* part : {"Temples", "Lens"}) {
        SceneObject::Create(part, selector->glasses)->AddComponent<MeshRenderer>();
    }
    for (auto* list :
         {&selector->pants, &selector->topcolors1, &selector->topcolors2, &selector->shoecolors1,
          &selector->shoecolors2, &selector->dresscolors, &selector->haircolors, &selector->glassoptions}) {
        // With a single entry in each list, the name is the same whatever the draw.
        list->push_back(Colour("drawn"));
    }
    selector->skin = selector->skin_transp = selector->tanskin = selector->tanskin_transp = Colour("skin");
    selector->eyes_default = selector->eyes_alternative = Colour("eyes");
    bool thirdShoesSeen = false;
    // If each pair is equally likely, 60 runs miss the third one with a chance of (2/3)^60, about
    // 3 in 100 billion.
    for (int run = 0; run < 60; ++run) {
        selector->Randomize();
        EXPECT_EQ(MaterialOf(body), "skin");
        EXPECT_EQ(MaterialOf(hair), "drawn");
        EXPECT_EQ(MaterialOf(eyes), "eyes");
        int shown = 0;
        for (const Ref<SceneObject>& shoes : selector->shoes) shown += shoes->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        if (selector->shoes[2]->ActiveSelf()) {
            thirdShoesSeen = true;
            // There are colour lists for the first two pairs only, so the third is left with the
            // material it came with.
            EXPECT_EQ(MaterialOf(selector->shoes[2]), "Smart");
        }
        // The two sides must differ, so this also fails when the model wears neither a dress nor a
        // top.
        EXPECT_NE(selector->dresses[0]->ActiveSelf(),
                  selector->tops[0]->ActiveSelf() || selector->tops[1]->ActiveSelf())
            << "a dress or a top, never both";
    }
    EXPECT_TRUE(thirdShoesSeen);
}

TEST_F(OutfitTest, APaskModelWithOneBottomAlwaysWearsIt) {
    const Ref<ObjectSelector_pask> selector = model->AddComponent<ObjectSelector_pask>();
    selector->tops = {Garment("Shirt"), Garment("Polo"), Garment("Jumper")};
    selector->bottoms = {Garment("Trousers")};
    selector->shoes = {Garment("Boots")};
    for (auto* list : {&selector->topcolors1, &selector->topcolors2, &selector->topcolors3, &selector->pantcolors1,
                       &selector->pantcolors2, &selector->shoecolors1, &selector->shoecolors2, &selector->haircolors}) {
        list->push_back(Colour("drawn"));
    }
    // Repeated because the outfit is drawn at random: a draw that could leave the only bottom off
    // would show up in one of the runs.
    for (int run = 0; run < 20; ++run) {
        selector->Randomize();
        EXPECT_TRUE(selector->bottoms[0]->ActiveSelf());
        EXPECT_EQ(MaterialOf(selector->bottoms[0]), "drawn");
    }
}

TEST_F(OutfitTest, CleaningUpKeepsTheChosenGarmentsOfAHiddenModelAndTheVariantRandomisers) {
    model->AddComponent<ObjectSelector>();
    model->AddComponent<ObjectSelector_tolvin>();
    const Ref<Clean> clean = model->AddComponent<Clean>();
    const Ref<SceneObject> worn = Garment("Shirt");
    Garment("Dress")->SetActive(false);
    // With the model hidden, no child is active in the hierarchy. The clean-up must therefore go
    // by each child's own flag, or it would throw the shirt away along with the dress.
    model->SetActive(false);
    clean->Cleanup();
    // No frame is stepped in between, so the unworn garment has to leave the list of children
    // within the call.
    ASSERT_EQ(model->Children().size(), 1u);
    EXPECT_EQ(model->Children()[0], worn);
    EXPECT_FALSE(model->GetComponent<ObjectSelector>());
    EXPECT_TRUE(model->GetComponent<ObjectSelector_tolvin>());
}

}  // namespace
}  // namespace Praxim
