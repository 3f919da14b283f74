/*
 * Checks two helpers for groups of controls: the index that IndexedToggleGroup keeps in step with
 * its toggles, and the keyboard path that TabNavigationGroup lays through a form. Both tests build
 * their controls from markup, then mix direct calls with taps or key presses and compare the
 * selection after each stage.
 */
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/Framework.h"
#include "framework/ui/components/IndexedToggleGroup.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {
namespace {

class ToggleGroupTest : public ScreenTest {
protected:
    ToggleGroupTest() : ScreenTest(&RegisterFramework) {}
    void SetUp() override { Boot(); }
};

TEST_F(ToggleGroupTest, TheIndexFollowsTheToggleThatIsOnAndSaysWhenAskedTo) {
    Show(R"(<Object id="Row"><ToggleGroup/><IndexedToggleGroup/><HorizontalLayout/>
              <Object name="A"><Image/><Toggle group="@Row"/><LayoutElement flexibleWidth="1"/></Object><Object name="B"><Image/><Toggle isOn="true" group="@Row"/><LayoutElement flexibleWidth="1"/></Object>
              <Object name="C"><Image/><Toggle group="@Row"/><LayoutElement flexibleWidth="1"/></Object>
            </Object>)");
    const Ref<IndexedToggleGroup> row = Get<IndexedToggleGroup>("Row");
    std::vector<int> heard;
    row->SelectionChanged().AddListener({this, [&](int index) { heard.push_back(index); }});
    EXPECT_EQ(row->SelectedIndex(), 1);

    row->SetActiveToggle(2, true);
    EXPECT_TRUE(Get<Toggle>("C")->IsOn());
    EXPECT_FALSE(Get<Toggle>("B")->IsOn());
    row->SetActiveToggle(2, true);
    // Passing false changes the selection without telling the listener, so no 0 turns up in what
    // was heard.
    row->SetActiveToggle(0, false);
    EXPECT_EQ(row->SelectedIndex(), 0);
    // The toggles share the row's width equally, so this point falls on the third.
    user.TapAt({450, 480});
    EXPECT_EQ(row->SelectedIndex(), 2);
    row->TurnOffAllToggles(true);
    EXPECT_FALSE(Get<Toggle>("C")->IsOn());
    // Turning everything off is reported as -1, the index for no selection.
    EXPECT_THAT(heard, testing::ElementsAre(2, 2, -1));
}

TEST_F(ToggleGroupTest, TabGoesThroughAFormInReadingOrderAndReturnPressesTheNextMember) {
    // The xml delimiter is needed because the onClick value contains a bracket followed by a
    // quote, which would end a plain raw string.
    Show(R"xml(<Object name="Form"><TabNavigationGroup selectables="@First, @Send, @Second"/><VerticalLayout/>
              <Object id="First"><Image/><Button/><LayoutElement height="100"/></Object>
              <Object id="Second"><Image/><Button/><LayoutElement height="100"/></Object>
              <Object id="Send"><Image/><Button onClick="@Send.name('Sent')"/><LayoutElement height="100"/></Object>
            </Object>)xml");
    EventSystem& events = EventSystem::Current();
    events.Select(Scenes::Find("First"));
    user.Press({.Key = Key::Tab, .Shift = true});
    // Going back from the first member wraps to the last one on screen. The attribute lists Second
    // last, so its order does not count.
    EXPECT_EQ(events.Selected()->Name(), "Send");
    user.Press(Key::Tab);
    EXPECT_EQ(events.Selected()->Name(), "First");
    user.Press(Key::Tab);
    user.Press(Key::Return);
    // Return on Second moved to Send and clicked it, and the click renamed the object.
    EXPECT_EQ(events.Selected()->Name(), "Sent");
    user.Press(Key::Return);
    EXPECT_EQ(events.Selected()->Name(), "Sent");
}

}  // namespace
}  // namespace Praxim
