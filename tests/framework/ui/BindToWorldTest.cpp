/*
 * Checks where a UI element lands when it is bound to an object or a fixed point in the world. The
 * fixture creates a camera, a crate and a bound pin; each test moves or rebinds something, steps
 * so that the binding updates, and compares positions. On the screen canvas the expected place
 * comes from the camera's own projection, while on a canvas in the world it is worked out in the
 * parent's units.
 */
#include <cmath>

#include "engine/markup/Markup.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Camera.h"
#include "framework/Framework.h"
#include "framework/ui/world/BindUIElementToWorldObject.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {

namespace {

class BindToWorldTest : public ScreenTest {
protected:
    BindToWorldTest() : ScreenTest(&RegisterFramework) {}

    void SetUp() override {
        ScreenTest::SetUp();
        camera = Add<Camera>("Eye");
        // The tagged camera and the crate exist before the pin is shown and given its target.
        camera->Object().SetTag("MainCamera");
        crate = SceneObject::Create("Crate");
        crate->GetTransform().SetPosition({1, 0.5f, 6});
        Show("<Object name='Pin' rect='center 100 40'><Image/><BindUIElementToWorldObject/></Object>");
        bind = Get<BindUIElementToWorldObject>("Pin");
        bind->SetTarget(crate);
    }

    Vector2 PinAt() { return Vector2(bind->GetTransform().Position()); }
    Vector2 CrateOnScreen() { return Vector2(camera->WorldToScreenPoint(crate->GetTransform().Position())); }

    Ref<Camera> camera;
    Ref<SceneObject> crate;
    Ref<BindUIElementToWorldObject> bind;
};

TEST_F(BindToWorldTest, AnElementFollowsItsThingWithItsOffset) {
    bind->SetUiOffset({0, 30, 0});
    Step();
    // The offset is in canvas units and the positions are in screen pixels, hence the scale
    // factor.
    const Vector2 expected = CrateOnScreen() + Vector2(0, 30 * bind->ScaleFactor());
    EXPECT_NEAR(PinAt().x, expected.x, 0.5);
    EXPECT_NEAR(PinAt().y, expected.y, 0.5);

    bind->SetDontObscureObject(true);
    Step();
    // The push runs along the diagonal, so each axis gets sqrt(0.5) of its length: 110 units give
    // about 77.8 per axis before scaling. The offset of 30 set above does not enter this
    // expectation.
    const float push = (10 + 100) * bind->ScaleFactor() * std::sqrt(0.5f);
    EXPECT_NEAR(PinAt().x, CrateOnScreen().x + push, 0.5);
    EXPECT_NEAR(PinAt().y, CrateOnScreen().y + push, 0.5);
}

TEST_F(BindToWorldTest, AThingOutOfViewKeepsTheElementOnTheEdgeOfTheView) {
    crate->GetTransform().SetPosition({40, 0.2f, 6});
    Step();
    EXPECT_NEAR(PinAt().x, 540, 1);
    EXPECT_GT(PinAt().y, 0);
    EXPECT_LT(PinAt().y, 960);
}

TEST_F(BindToWorldTest, AnAnchoredElementFollowsItsPlaceWithoutTheUiOffset) {
    bind->SetUiOffset({0, 30, 0});
    bind->SetWorldOffset({0, 1, 0});
    // Anchoring clears the target. The world offset still counts, turning (-1, 0, 6) into (-1, 1,
    // 6), but the UI offset does not.
    bind->AnchorToWorldPosition({-1, 0, 6});
    EXPECT_FALSE(bind->Target());
    Step();
    const Vector2 expected(camera->WorldToScreenPoint({-1, 1, 6}));
    EXPECT_NEAR(PinAt().x, expected.x, 0.5);
    EXPECT_NEAR(PinAt().y, expected.y, 0.5);
}

TEST_F(BindToWorldTest, OnACanvasInTheWorldTheElementLiesInItsParentAndStaysInsideIt) {
    // A sign of 4 by 2 metres facing the eye, at a centimetre a unit, with a label lifted off its face.
    const Ref<SceneObject> sign = Markup::Create(R"(<Object><Canvas renderMode="WorldSpace"/>
          <Object rect="center 40 20"><BindUIElementToWorldObject/></Object></Object>)");
    sign->GetRectTransform().SetPlacement({.sizeDelta = {400, 200}});
    sign->GetTransform().SetPosition({0, 0, 6});
    sign->GetTransform().SetLocalScale(Vector3(0.01f));
    RectTransform& label = sign->Child(0).GetRectTransform();
    label.SetLocalPosition({0, 0, 0.25f});
    const Ref<BindUIElementToWorldObject> onSign = sign->Child(0).GetComponent<BindUIElementToWorldObject>();
    onSign->SetTarget(crate);
    Step();
    // The crate is 1 and 0.5 metres from the sign's centre, which at 0.01 per unit makes 100 and
    // 50.
    EXPECT_NEAR(label.AnchoredPosition().x, 100, 0.01f);
    EXPECT_NEAR(label.AnchoredPosition().y, 50, 0.01f);
    EXPECT_NEAR(label.LocalPosition().z, 0, 1e-4f) << "in the sign's plane";

    crate->GetTransform().SetPosition({40, 0.2f, 6});
    Step();
    EXPECT_NEAR(label.AnchoredPosition().x, 200, 0.01f) << "on the right edge, towards the crate";
    // In the sign's units the crate is now at (4000, 20). Pulling it towards the centre until x
    // meets the half width of 200 scales both by 0.05, so y becomes 1.
    EXPECT_NEAR(label.AnchoredPosition().y, 200 * 20 / 4000.0f, 0.01f);
}

}  // namespace

}  // namespace Praxim
