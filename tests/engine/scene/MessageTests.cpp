/*
 * Checks that a message sent by name calls the reflected method of that name on components that
 * are active, and returns how many took it. Portrait receives the calls and keeps the last text
 * for the test to look at.
 */
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

class Portrait final : public Component {
public:
    static void Describe(TypeBuilder<Portrait>& type) {
        // The name given here is the one that SendMessage looks for.
        type.Base<Component>().Method("SetPortraitText", &Portrait::SetPortraitText);
    }
    void SetPortraitText(std::string text) { shown = std::move(text); }
    std::string shown;
};

struct MessageTest : EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTypes<Portrait>();
    }
};

TEST_F(MessageTest, AMessageReachesTheActiveReceiversOfItsNameAndARequiredOneIsMissedAloud) {
    const auto npc = SceneObject::Create("Npc");
    const auto own = npc->AddComponent<Portrait>();
    const auto child = SceneObject::Create("Badge", npc);
    const auto below = child->AddComponent<Portrait>();
    const Value text("Foreman");
    EXPECT_EQ(SendMessage(*npc, "SetPortraitText", std::span(&text, 1)), 1);
    EXPECT_EQ(own->shown, "Foreman");
    EXPECT_EQ(SendMessage(*npc, "SetPortraitText", std::span(&text, 1), MessageReach::Descendants), 2);
    EXPECT_EQ(below->shown, "Foreman");

    // The badge is left out while inactive, so of two receivers one remains.
    child->SetActive(false);
    EXPECT_EQ(SendMessage(*npc, "SetPortraitText", std::span(&text, 1), MessageReach::Descendants), 1);
    EXPECT_EQ(SendMessage(*npc, "SetPortraitText"), 0) << "too few arguments";
    EXPECT_EQ(SendMessage(*npc, "Wave", {}, MessageReach::Self, MessageReceiver::Required), 0);
    // Portrait describes no Wave, so the required receiver is missing and one line is logged.
    EXPECT_EQ(log.Take("SendMessage Wave has no receiver on Npc"), 1);
}

}  // namespace
}  // namespace Praxim
