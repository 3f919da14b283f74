/*
 * Plays a person's taps, strokes and key presses against a button, a toggle group, a slider and a
 * dropdown, and compares what their listeners record. The recorded lists are checked for content
 * and order, so a missing or additional event fails a test as much as a wrong value does.
 */
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using WidgetTest = ScreenTest;

TEST_F(WidgetTest, AButtonAnswersAtOnceUnlessItOrItsGroupIsSwitchedOff) {
    Show(
        R"(<Object name="group"><CanvasGroup/><Object name="ok"><Image/><Button colors.disabled="#808080"/></Object></Object>)");
    const auto button = Get<Button>("ok");
    int clicks = 0;
    button->OnClick().AddListener({this, [&] { ++clicks; }});

    user.Down({100, 100});
    EXPECT_EQ(button->TargetGraphic()->Tint(), button->Colors().Pressed);
    user.Up({100, 100});
    // Tapping does not leave the button selected, so Return has nothing to act on and the count
    // stays at 1 until Select is called.
    user.Press(Key::Return);
    EXPECT_EQ(clicks, 1);

    button->Select();
    user.Press(Key::Return);
    EXPECT_EQ(clicks, 2);

    Get<CanvasGroup>("group")->SetInteractable(false);
    user.TapAt({100, 100});
    user.Press(Key::Return);
    user.Sleep(0.2);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->TargetGraphic()->Tint(), button->Colors().Disabled);
}

TEST_F(WidgetTest, AGroupKeepsOneToggleOn) {
    Show(R"(<Object id="group"><ToggleGroup/>
              <Object name="a" rect="top 100"><Image/><Toggle group="@group" isOn="true"/></Object>
              <Object name="b" rect="bottom 100"><Image/><Toggle group="@group"/></Object>
            </Object>)");
    std::vector<std::string> changes;
    for (const std::string name : {"a", "b"}) {
        // Each listener copies its name, since the loop variable is gone by the time it runs, and
        // shares the one list by reference.
        Get<Toggle>(name)->OnValueChanged().AddListener(
            {this, [&changes, name](bool isOn) { changes.push_back(name + (isOn ? " on" : " off")); }});
    }

    user.Tap("@b");
    // The second tap changes nothing, as the group does not let its last toggle go off.
    user.Tap("@b");
    EXPECT_THAT(std::exchange(changes, {}), ElementsAre("a off", "b on"));

    // The group still switches b off, but neither change is recorded.
    Get<Toggle>("a")->SetIsOnSilently(true);
    EXPECT_FALSE(Get<Toggle>("b")->IsOn());
    Get<ToggleGroup>("group")->SetAllowSwitchOff(true);
    Get<Toggle>("a")->SetIsOn(false);
    EXPECT_THAT(changes, ElementsAre("a off"));
    EXPECT_FALSE(Get<ToggleGroup>("group")->ActiveToggle());
}

TEST_F(WidgetTest, ASliderFollowsTapsAndSidewaysDragsAndLeavesTheRestToThePage) {
    Show(R"(<Object><ScrollView/><Object rect="top 3000">
              <Object name="slider" rect="top 100"><HitArea/>
                <Slider minValue="10" maxValue="20" wholeNumbers="true" handle="@handle"/>
                <Object rect="stretch 0 20"><Object id="handle" rect="center 40 40"/></Object>
              </Object>
            </Object></Object>)");
    const auto slider = Get<Slider>("slider");
    std::vector<float> values;
    slider->OnValueChanged().AddListener({this, [&](float value) { values.push_back(value); }});

    // The track runs from 20 to 520, 50 for each whole value. At 175 the value is 10 + 155 / 50 =
    // 13.1, rounded to 13, whose handle stands at 20 + 3 * 50 = 170.
    user.TapAt({175, 900});
    EXPECT_FLOAT_EQ(Scenes::Find("handle")->GetRectTransform().WorldRect().Center().x, 170);
    user.Stroke({175, 900}, {900, 700}, 1, 0);
    // Going straight up, this stroke belongs to the page; like the NaN after it, it leaves no
    // value in the list. Lowering the maximum then pulls 20 down to 15, which is reported.
    user.Stroke({100, 870}, {100, 950}, 4, 8);
    slider->SetValue(std::nanf(""));
    slider->SetMaxValue(15);
    EXPECT_THAT(values, ElementsAre(13, 20, 15));
}

TEST_F(WidgetTest, ADropdownOpensWhereThereIsRoomOnItsChoiceAndLeavesNothingBehind) {
    Show(R"(<Object name="pick" template="gallery/Dropdown" rect="bottom 144" placeholder="Pick"
                    options="a, b, c, d, e, f, g, h, i, j"/>)");
    const auto dropdown = Get<Dropdown>("pick");
    std::vector<int> values;
    dropdown->OnValueChanged().AddListener({this, [&](int value) { values.push_back(value); }});
    const size_t objects = Scenes::ObjectCount();

    user.Tap("Pick");
    user.Tap("a");
    dropdown->SetValue(9);
    user.Tap("@pick");
    EXPECT_TRUE(Person::Sees("i"));
    user.TapAt({270, 70});
    EXPECT_FALSE(dropdown->IsOpen());

    // Ten options end at index 9, so 10 becomes None and the placeholder is back to be tapped.
    dropdown->SetValue(10);
    user.Tap("Pick");
    dropdown->Object().SetActive(false);
    Step(2);
    EXPECT_THAT(values, ElementsAre(0, 9, Dropdown::None));
    EXPECT_EQ(Scenes::ObjectCount(), objects);
}

}  // namespace
}  // namespace Praxim
