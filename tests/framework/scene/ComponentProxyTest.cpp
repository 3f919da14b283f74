/*
 * Checks which component a ComponentProxy stands for: first by its preference setting, then after
 * the chosen component has been destroyed. Objects are built from markup, and the order of the
 * components in it decides what counts as first.
 */
#include <string>

#include "engine/markup/Markup.h"
#include "engine/physics3d/Colliders.h"
#include "engine/reflection/Type.h"
#include "engine/scene/Transform.h"
#include "framework/scene/objects/ComponentProxy.h"
#include "framework/scene/objects/Rotator.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

class ComponentProxyTest : public FrameworkTest {};

TEST_F(ComponentProxyTest, EachPreferenceChoosesItsObjectAndComponent) {
    const struct {
        std::string preference;
        std::string object;
        std::string component;
    } cases[] = {
        {"Transform", "Forklift", "Transform"},
        {"ChildTransform", "Fork", "Transform"},
        {"FirstNonTransform", "Forklift", "ComponentProxy"},
        {"FirstNonTransformChild", "Fork", "PointerInteractable"},
        {"FirstNonTransformChildDeep", "Fork", "BoxCollider"},
    };
    // Each case builds a new forklift. FirstNonTransform yields the proxy itself, because it is
    // listed before the Rotator. Among the fork's two components the plain child preference takes
    // the first and the deep one the collider.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.preference);
        const auto forklift = Markup::Create(R"(<Object name="Forklift"><ComponentProxy
            fallbackComponentAssignmentPreference=")" +
                                             each.preference + R"("/><Rotator/>
            <Object name="Fork"><PointerInteractable/><BoxCollider/></Object></Object>)");
        const auto proxy = forklift->GetComponent<ComponentProxy>();
        EXPECT_EQ(proxy->ComponentSource()->Name(), each.object);
        const Component& chosen = *proxy->ProxyComponent();
        // A transform is recognised by being its own GetTransform(); the type registry is asked
        // only for the others.
        EXPECT_EQ(&chosen == &chosen.GetTransform() ? "Transform" : Type::Find(typeid(chosen))->Name(), each.component);
    }
}

TEST_F(ComponentProxyTest, AWrapperTakesOnlyItsOwnClassAndALostComponentIsChosenAgain) {
    const auto lift = Markup::Create(R"(<Object name="Lift"><Rotator/><ComponentProxy/></Object>)");
    const auto proxy = lift->GetComponent<ComponentProxy>();
    // Rotator is listed before the proxy here, so it is the first choice and the wrapper fits.
    const auto wrapper = proxy->GetComponentWrapper<Rotator>();
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(Ref<Rotator>(*wrapper), lift->GetComponent<Rotator>());
    // Asking the proxy for the wrong class gives an empty result, while building the wrapper
    // directly throws.
    EXPECT_FALSE(proxy->GetComponentWrapper<Collider>());
    EXPECT_THROW(ProxyComponentWrapper<Collider>(proxy->ProxyComponent()), InvalidCastException);

    // After the destruction the proxy is the only component left besides the transform, so the
    // next access chooses the proxy itself and logs that once.
    lift->GetComponent<Rotator>()->Destroy();
    Step();
    EXPECT_EQ(proxy->ProxyComponent(), Ref<Component>(proxy));
    EXPECT_EQ(log.Take("Initializing from access"), 1);
}

}  // namespace
}  // namespace Praxim
