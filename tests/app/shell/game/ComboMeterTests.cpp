/*
 * Checks the row of three lamps that shows answers in a row. The fixture builds a ComboMeter from
 * markup and sends it ComboMessages over the EventBus, as a game would, then reads the lamps back
 * as a short string. The score system comes from PraximConfig and is looked at again when a
 * LoginEvent::End is published.
 */
#include <fmt/format.h>

#include "app/shell/config/PraximConfig.h"
#include "app/shell/config/PraximProjectConfig.h"
#include "app/shell/game/ComboMessage.h"
#include "app/startup/LoginEvents.h"
#include "engine/markup/Markup.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/bus/EventBus.h"
#include "tests/app/shell/GameTest.h"

namespace Praxim {
namespace {

class ComboMeterTest : public GameEngineTest {
protected:
    void SetUp() override {
        GameEngineTest::SetUp();
        Configure(ScoreSystem::New);
        meter = Markup::Create(R"(
            <Object id="combo">
              <ComboMeter comboParent="@combo" comboCorrectImages="@lamp1/right, @lamp2/right, @lamp3/right"
                          comboIncorrectImages="@lamp1/wrong, @lamp2/wrong, @lamp3/wrong"/>
              <Object id="lamp1" template="game/ComboLamp"/>
              <Object id="lamp2" template="game/ComboLamp"/>
              <Object id="lamp3" template="game/ComboLamp"/>
            </Object>)");
    }

    // The system is written as its number, so a value outside the enumeration can be passed too.
    static void Configure(ScoreSystem system) {
        PraximConfig::InitConfig(fmt::format(R"({{"score_system": {}}})", static_cast<int>(system)));
    }

    /// Each lamp: "+" lit right, "-" lit wrong, "." dark.
    std::string Lamps() const {
        std::string shown;
        for (const Ref<SceneObject>& place : meter->Children()) {
            // A lamp whose "right" part is active counts as right, whatever its "wrong" part
            // shows.
            shown += place->Find("right")->ActiveSelf() ? "+" : place->Find("wrong")->ActiveSelf() ? "-" : ".";
        }
        return shown;
    }

    static void Combo(int count, bool lastFailed = false, bool reset = false) {
        EventBus::Publish<ComboMessage>(count, lastFailed, reset);
    }

    // The object that holds the meter, not the component: its children are the lamps, which Lamps
    // relies on.
    Ref<SceneObject> meter;
};

TEST_F(ComboMeterTest, RightAnswersFillTheRowAndAFullRowOrAFailureShowsForAMoment) {
    EXPECT_EQ(Lamps(), "...");
    Combo(1);
    Combo(2);
    EXPECT_EQ(Lamps(), "++.");
    Combo(3);
    EXPECT_EQ(Lamps(), "+++");
    // The full row has gone dark by itself after 1.6 seconds, without a further message.
    StepSeconds(1.6);
    EXPECT_EQ(Lamps(), "...");

    Combo(1);
    // A failure at count 2 keeps the first lamp right and lights the second as wrong.
    Combo(2, true);
    EXPECT_EQ(Lamps(), "+-.");
    // The next answer does not wait for the failure to go dark.
    Combo(1);
    EXPECT_EQ(Lamps(), "+..");
    Combo(0, false, true);
    EXPECT_EQ(Lamps(), "...");
}

TEST_F(ComboMeterTest, TheLegacyScoreSystemHidesTheMeterAfterSignIn) {
    EXPECT_TRUE(meter->ActiveSelf());
    Configure(ScoreSystem::Legacy);
    // The new configuration alone does not hide the meter; the event makes it look.
    EventBus::Publish<LoginEvent::End>();
    EXPECT_FALSE(meter->ActiveSelf());

    Configure(static_cast<ScoreSystem>(2));
    EventBus::Publish<LoginEvent::End>();
    EXPECT_EQ(log.Take("ArgumentOutOfRangeException: ScoreSystem: 2 is neither Legacy nor New"), 2);
    // An unknown system is logged and leaves the meter as it was, here hidden.
    EXPECT_FALSE(meter->ActiveSelf());
}

}  // namespace
}  // namespace Praxim
