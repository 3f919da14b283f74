/*
 * Exercises small scene helpers one by one, from object filters to the camera tracker. Objects
 * come from markup or from Add, and results are read back from the components. Where a helper
 * reports through events, a listener writes them to a list, and comparing the whole list catches
 * missing, extra and misordered notices alike.
 */
#include <string>
#include <vector>

#include "engine/markup/Markup.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "framework/scene/objects/ObjectUtilities.h"
#include "framework/scene/objects/SceneObjectFilter.h"
#include "framework/ui/world/CameraTracker.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

class ObjectUtilitiesTest : public FrameworkTest {};

TEST_F(ObjectUtilitiesTest, AnEmptyBlacklistLetsEverythingThroughAndAnEmptyWhitelistNothing) {
    const auto visitor = SceneObject::Create("Visitor");
    SerializableSceneObjectFilter filter;
    EXPECT_TRUE(filter.Allows(*visitor));
    filter.Add(*visitor);
    // Adding the same object again leaves one entry, so the single Remove further down is enough
    // to empty the list.
    filter.Add(*visitor);
    EXPECT_EQ(filter.filterList.size(), 1u);
    EXPECT_FALSE(filter.Allows(*visitor));
    filter.filteringMode = ObjectFilterMode::Whitelisting;
    EXPECT_TRUE(filter.Allows(*visitor));
    filter.Remove(*visitor);
    EXPECT_FALSE(filter.Allows(*visitor));
}

TEST_F(ObjectUtilitiesTest, ATogglerTellsOfEachFlipOnly) {
    const auto toggler = Markup::Create("<Object><BoolPropertyToggler fireEventsOnInit='true'/></Object>")
                             ->GetComponent<BoolPropertyToggler>();
    std::vector<std::string> heard;
    toggler->Events().onFlipped.AddListener({this, [&](bool value) { heard.push_back(value ? "on" : "off"); }});
    toggler->Events().onBecameTrue.AddListener({this, [&] { heard.push_back("true"); }});
    // The value starts as false, so this changes nothing and stays silent. Toggle turns it to
    // true, telling onFlipped before onBecameTrue, and the last call repeats true and is silent
    // too.
    toggler->SetValue(false);
    toggler->Toggle();
    toggler->SetValue(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"on", "true"}));
}

TEST_F(ObjectUtilitiesTest, APlatformSwitchKeepsItsObjectOnlyWhereItIsListed) {
    // The desktop counts as Windows.
    const auto desktop = Markup::Create("<Object><PlatformDependent supportedPlatforms='1'/></Object>");
    const auto phone = Markup::Create("<Object><PlatformDependent supportedPlatforms='4'/></Object>");
    EXPECT_TRUE(desktop->ActiveSelf());
    EXPECT_FALSE(phone->ActiveSelf());
}

TEST_F(ObjectUtilitiesTest, AnEnveloperTakesTheBoxRoundTheRenderers) {
    const auto shelf = Markup::Create(R"(<Object name="Shelf" localPosition="2 0 0" rotation="0 90 0">
          <Object localPosition="0 1 0"><MeshFilter primitive="Box" size="2 1 1"/><MeshRenderer/></Object>
        </Object>)");
    const auto box = Add<Enveloper>("Box");
    box->Envelop(shelf->GetTransform());
    // The box holds the shelf's own foot too: from the floor to the top of the board.
    EXPECT_NEAR(glm::distance(box->GetTransform().Position(), Vector3(2, 0.75f, 0)), 0, 1e-4f);
    // The board reaches from 0.5 to 1.5 in height; with the foot at 0 that makes a box 1.5 high,
    // centred at 0.75. Width 2 and depth 1 follow the shelf's own axes, since the quarter turn
    // would swap them along the world's.
    EXPECT_NEAR(glm::distance(box->GetTransform().LocalScale(), Vector3(2, 1.5f, 1)), 0, 1e-4f);
    EXPECT_NEAR(box->GetTransform().EulerAngles().y, 90, 0.01f);
    EXPECT_NEAR(shelf->GetTransform().EulerAngles().y, 90, 0.01f) << "the measured object keeps its turn";
}

TEST_F(ObjectUtilitiesTest, RandomizingMovesPlaceTurnAndSizeTogether) {
    const auto room = Markup::Create(R"(<Object name="Room">
          <Object id="a" name="A" localPosition="1 0 0" rotation="0 30 0" scale="2"/>
          <Object id="b" name="B" localPosition="-1 0 0"/>
          <SceneObjectRandomizer parametersToRandomize="All" objectsToRandomize="@a, @b"/>
        </Object>)");
    const auto a = room->Find("A");
    int swaps = 0;
    for (int round = 0; round < 12; ++round) {
        room->GetComponent<SceneObjectRandomizer>()->Randomize();
        // A's side of the room tells whose place it holds: at 1 it must have its own scale 2 and
        // turn 30, at -1 B's scale 1 and turn 0. A mixture of the two fails the checks below.
        const bool swapped = a->GetTransform().Position().x < 0;
        swaps += swapped;
        EXPECT_NEAR(a->GetTransform().LocalScale().x, swapped ? 1 : 2, 1e-5f);
        EXPECT_NEAR(a->GetTransform().EulerAngles().y, swapped ? 0 : 30, 0.01f);
    }
    // Both arrangements have to turn up within the twelve rounds, so a randomizer stuck in either
    // one fails.
    EXPECT_GT(swaps, 0);
    EXPECT_LT(swaps, 12);
}

TEST_F(ObjectUtilitiesTest, TheTransformExposerAnnouncesOnlyItsNamedValues) {
    const auto exposer = Add<TransformPropertyExposer>("Crate");
    std::vector<std::string> told;
    exposer->PropertyChanged().AddListener(
        {this, [&](EngineObject&, const PropertyChangedEventArgs& notice) { told.push_back(notice.PropertyName); }});
    exposer->SetScaleX(2);
    // Setting the value it already has brings no second notice. The rotation and the paired scale
    // below do change the transform but are not announced.
    exposer->SetScaleX(2);
    exposer->SetRotationY(45);
    exposer->SetLocalPositionZ(3);
    exposer->SetUniformScaleXZ(4);
    EXPECT_EQ(told, (std::vector<std::string>{"ScaleX", "LocalPositionZ"}));
    EXPECT_EQ(exposer->LocalScale(), Vector3(4, 1, 4));
    EXPECT_NEAR(exposer->RotationY(), 45, 0.01f);
    exposer->SetUniformScaleXYZ(3);
    EXPECT_FLOAT_EQ(exposer->UniformScaleXYZ(), 3);

    // What a binding sets by name: each pair of components, the third kept.
    const std::tuple<const char*, float, Vector3> pairs[] = {
        {"UniformScaleXY", 5, {5, 5, 3}}, {"UniformScaleXZ", 6, {6, 5, 6}}, {"UniformScaleYZ", 7, {6, 7, 7}}};
    // The rows build on one another, starting from 3 on each axis: 5, 5, 3, then 6, 5, 6, then 6,
    // 7, 7. Reordering them changes the expected scales.
    for (const auto& [name, value, scale] : pairs) {
        const Member* member = TypeOf<TransformPropertyExposer>().FindMember(name);
        ASSERT_TRUE(member && member->CanWrite()) << name;
        member->Set(Instance::Of(*exposer), Value(value));
        EXPECT_EQ(exposer->LocalScale(), scale) << name;
    }
}

// A controller whose camera and notices the test sets separately, so what the tracker reads can be
// told apart from what it passes on.
struct Director : Component, ICameraController {
    Ref<Camera> CurrentCamera() const override { return camera; }
    IEngineEventOf<Ref<Camera>>& OnCurrentCameraChanged() override { return changed; }
    Ref<Camera> camera;
    InterfacedEngineEventOf<Ref<Camera>> changed;
};

TEST_F(ObjectUtilitiesTest, TheCameraTrackerHearsEveryControllerButAsksTheFirst) {
    const auto first = Add<Director>("First"), second = Add<Director>("Second");
    first->camera = Add<Camera>("Eye");
    std::vector<std::string> heard;
    CameraTracker::OnCurrentCameraChanged().AddListener(
        {this, [&](Ref<Camera> camera) { heard.push_back(camera ? camera->Object().Name() : "none"); }});
    CameraTracker::Register(*first);
    CameraTracker::Register(*second);
    EXPECT_EQ(log.Take("Another camera controller already registered"), 1);
    EXPECT_EQ(CameraTracker::Current(), first->camera);
    // The second controller does not decide the current camera, yet its notice still gets through.
    // As this is the one entry in the list, registering itself told the listener nothing.
    second->changed.Invoke(nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"none"});
    CameraTracker::Unregister(*second);
    EXPECT_EQ(log.Take("Camera controller wasn't registered"), 1);
    CameraTracker::Unregister(*first);
    EXPECT_EQ(CameraTracker::Current(), nullptr);
}

}  // namespace
}  // namespace Praxim
