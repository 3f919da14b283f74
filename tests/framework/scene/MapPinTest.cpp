#include "engine/markup/Markup.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/world/Mesh3D.h"
#include "engine/world/Renderers.h"
#include "framework/scene/pins/MapPin.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

class MapPinTest : public FrameworkTest {
protected:
    /// A label of 200 by 80 pixels whose lower left corner is at that screen point, and a pin at the world origin.
    void Build(Vector2 labelCorner, const std::string& pinAttributes) {
        const auto root = Markup::Create(R"(<Object name="Stage">
              <Object name="Eye" tag="MainCamera" localPosition="0 0 -10"><Camera fieldOfView="60"/></Object>
              <Object id="target" name="Target"/>
              <Object name="Labels"><Canvas/><Object id="label" name="Label" rect="bottom-left 200 80"/></Object>
              <Object name="Pin" localPosition="3 1 0"><MeshFilter/><MeshRenderer/>
                <MapPin _rectTarget="@label" _pinPoint="@target" _attemptOverrideCamera="true" )" +
                                         pinAttributes + "/></Object></Object>");
        label = root->Find("Labels/Label");
        target = root->Find("Target");
        label->GetRectTransform().SetPosition({labelCorner.x, labelCorner.y, 0});
        pin = root->Find("Pin")->GetComponent<MapPin>();
        Step();
    }

    /// The vertices as the camera sees them, in pixels.
    std::vector<Vector2> OnScreen() const {
        std::vector<Vector2> points;
        for (const Vector3& vertex : pin->Vertices()) points.emplace_back(Camera::Main()->WorldToScreenPoint(vertex));
        return points;
    }

    Ref<MapPin> pin;
    Ref<SceneObject> label;
    Ref<SceneObject> target;
};

TEST_F(MapPinTest, TheBaseSitsOnTheSideThatFacesThePoint) {
    // The screen's middle is (270, 480); the label lies up and to the right of it, wider than tall.
    Build({330, 700}, "_endWidth='4'");
    const auto points = OnScreen();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(points[0].x, 268, 0.05f);
    EXPECT_NEAR(points[1].x, 272, 0.05f);
    EXPECT_NEAR(points[0].y, 480, 0.05f);
    // Along the bottom side, one pixel in from the lower left corner.
    EXPECT_NEAR(points[2].x, 529, 0.05f);
    EXPECT_NEAR(points[3].x, 331, 0.05f);
    EXPECT_NEAR(points[3].y, 701, 0.05f);
    EXPECT_NEAR(points[2].y, 701, 0.05f);
}

TEST_F(MapPinTest, AForcedSideAWidthAndAnOffsetMoveTheBase) {
    Build({330, 700}, "_forcedSide='LeftOrRight' _widthPercentage='50' _offset='100'");
    const auto points = OnScreen();
    // The left side from (331, 701) to (330, 779), its upper half.
    EXPECT_NEAR(points[2].x, 330, 0.3f);
    EXPECT_NEAR(points[3].y, 740, 0.05f);
    EXPECT_NEAR(points[2].y, 779, 0.05f);
}

TEST_F(MapPinTest, TheWedgeFollowsItsInputsAndItsLabel) {
    Build({330, 700}, "");
    const auto mesh = pin->GetComponent<MeshFilter>()->SharedMesh();
    ASSERT_TRUE(mesh);
    // Written as the pin object's own points, so that it shows where it was worked out.
    EXPECT_NEAR(glm::distance(pin->GetTransform().TransformPoint(mesh->Vertices()[3]), pin->Vertices()[3]), 0, 1e-4f);

    pin->SetIsWorldSpacePinPoint(false);
    pin->SetPinPointScreenPos({0.5f, 0.25f});
    Step();
    EXPECT_NEAR(OnScreen()[0].y, 240, 0.05f) << "a pin on the screen moves by its place alone";

    label->SetActive(false);
    Step();
    EXPECT_FALSE(pin->GetComponent<MeshRenderer>()->Enabled());
    label->SetActive(true);
    Step();
    EXPECT_TRUE(pin->GetComponent<MeshRenderer>()->Enabled());
}

TEST_F(MapPinTest, APointOutOfViewGetsAShortWedgeThatPointsTheWay) {
    Build({330, 700}, "_guiMode='CameraFPS'");
    EXPECT_NEAR(OnScreen()[0].y, 480, 0.5f) << "in view, the wedge reaches the point";

    // Behind the camera and to its left: the wedge leaves the label's lower left corner towards the left edge.
    target->GetTransform().SetPosition({-8, -1, -12});
    Step();
    const auto points = OnScreen();
    const Vector2 end = (points[0] + points[1]) / 2.0f;
    EXPECT_LT(end.x, 330);
    EXPECT_LT(end.y, 700);
    EXPECT_NEAR(glm::distance(end, Vector2(331, 701)), 96, 1.5f) << "a tenth of the screen's height, not to its edge";

    // Just out of view to the right, nearer than that: the wedge reaches the edge of the screen.
    label->GetRectTransform().SetPosition({300, 440, 0});
    target->GetTransform().SetPosition({9, 0, 0});
    Step();
    EXPECT_NEAR(OnScreen()[0].x, 540, 2.5f);
}

TEST_F(MapPinTest, WithoutItsTargetItSaysSoAndDrawsNothingNew) {
    Build({330, 700}, "");
    log.Allow("Cannot render without referencer to both camera and a target.");
    label->Destroy();
    Step(2);
    EXPECT_GE(log.Take("Cannot render without referencer"), 1);
}

}  // namespace
}  // namespace Praxim
