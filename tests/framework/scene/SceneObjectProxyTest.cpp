/*
 * Checks how a SceneObjectProxy ties its own object to a subject, in place and in active state, on
 * small trees built from markup. Positions are read after a Step, as the proxy carries them over
 * while frames run. Active states are read straight after SetEnabled, without a frame between.
 */
#include <string>
#include <vector>

#include "engine/markup/Markup.h"
#include "engine/scene/Transform.h"
#include "framework/scene/objects/SceneObjectProxy.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

class SceneObjectProxyTest : public FrameworkTest {
protected:
    std::vector<std::string> heard;
};

TEST_F(SceneObjectProxyTest, TheFollowerTakesTheLeadersPlaceWithItsAxesAndOffsetOnlyWhenEitherMoves) {
    const auto yard = Markup::Create(R"(
        <Object name="Yard">
          <Object id="crate" name="Crate" localPosition="5 5 5"/>
          <Object name="Hook" localPosition="1 2 3" rotation="0 90 0">
            <SceneObjectProxy subject="@crate" bind="SubjectToProxy" syncAxis="1 0 1" positionOffset="0 0 1"/></Object>
        </Object>)");
    const auto crate = yard->Find("Crate");
    const auto hook = yard->Find("Hook")->GetComponent<SceneObjectProxy>();
    Step();
    const Vector3 placed = crate->GetTransform().Position();
    // The hook stands at (1, 2, 3), and its quarter turn about y points the offset (0, 0, 1) along
    // +x, which gives (2, 2, 3). The axis mask 1 0 1 then makes y 0; the crate keeps neither its
    // own 5 nor the hook's 2.
    EXPECT_NEAR(placed.x, 2, 1e-4);
    EXPECT_NEAR(placed.y, 0, 1e-4);
    EXPECT_NEAR(placed.z, 3, 1e-4);

    // The crate follows the hook as it moves; with the binding flipped the hook follows the crate.
    hook->GetTransform().SetPosition({4, 0, 0});
    Step();
    // 4 from the hook and 1 from the turned offset.
    EXPECT_NEAR(crate->GetTransform().Position().x, 5, 1e-4);
    hook->SetBindingProxyToSubject();
    crate->GetTransform().SetPosition({7, 1, 0});
    Step();
    EXPECT_NEAR(hook->GetTransform().Position().x, 8, 1e-4);  // the offset, in the crate's turned directions
    EXPECT_NEAR(hook->GetTransform().Position().y, 0, 1e-4);
}

TEST_F(SceneObjectProxyTest, TheSubjectFollowsTheProxysActivityAndSiblingsFollowEachOther) {
    const auto yard = Markup::Create(R"(
        <Object name="Yard">
          <Object name="Gate light"/><Object name="Gate sign"/>
          <Object name="Gate">
            <SceneObjectProxy fallbackObjectName="Gate light" activeStateSyncingMode="OnProxyActiveStateChanged"/>
            <SceneObjectProxy fallbackObjectName="Gate sign" syncWithSiblingProxies="true" syncActiveStateAsOpposite="true"/>
          </Object>
        </Object>)");
    // Neither proxy names a subject in the markup, so each searches by name and logs it once.
    EXPECT_EQ(log.Take("Reference missing, attempting to find object by name using fallback."), 2);
    const auto gate = yard->Find("Gate");
    const auto light = yard->Find("Gate light");
    const auto sign = yard->Find("Gate sign");
    const auto proxies = gate->GetComponents<SceneObjectProxy>();
    proxies[0]->activationEvents.onBecameInactive.AddListener({this, [&] { heard.push_back("light off"); }});

    proxies[0]->SetEnabled(false);
    EXPECT_FALSE(light->ActiveSelf());
    // The sign's proxy is reached through its sibling and goes the same way as the light, even
    // with its opposite flag set.
    EXPECT_FALSE(sign->ActiveSelf());
    EXPECT_EQ(heard, std::vector<std::string>{"light off"});
    proxies[0]->SetEnabled(true);
    EXPECT_TRUE(light->ActiveSelf());
    EXPECT_TRUE(sign->ActiveSelf());
}

}  // namespace
}  // namespace Praxim
