/*
 * Runs a panel of immediate-mode controls above an ordinary canvas button that covers the screen,
 * and checks which of the two gets the input. The panel registers itself while enabled, and its
 * drawing callback both shows the controls and records their answers in counters. Tests post taps
 * or keys, step frames so that the callback sees them, and then read the counters, the shown texts
 * or the batches drawn.
 */
#include <algorithm>
#include <string>

#include "engine/immediate/Immediate.h"
#include "engine/immediate/ImmediateGui.h"
#include "engine/platform/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/widgets/Button.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {
namespace {

/// A panel in the top left corner with a button and a field, drawn in every frame.
struct Panel final : Component, IImmediateGui {
    static void Describe(TypeBuilder<Panel>& type) { type.Base<Component>(); }

    // Paired with the Remove in OnDisabled, so that the panel is drawn only while it is enabled.
    void OnEnabled() override { ImmediateGui::Current().Add(*this); }
    void OnDisabled() override { ImmediateGui::Current().Remove(*this); }

    void OnImmediateGui() override {
        Immediate::Box({0, 0, 300, 200}, "Tools");
        if (Immediate::Button({20, 40, 120, 30}, "Press me")) ++clicks;
        // Applies to the control that follows, so it has to stand directly before the text field.
        // The flag is cleared afterwards, which makes it a single request.
        if (focus) Immediate::FocusNext();
        focus = false;
        // The field edits line in place and takes 8 characters at most. Submitted adds one for
        // each frame that reports it.
        submitted += Immediate::TextField("Line", {20, 100, 200, 30}, line, 8, false).Submitted;
    }

    int clicks = 0;
    int submitted = 0;
    bool focus = false;
    std::string line;
};

class ImmediateGuiTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterTypes<Panel>();
        // A button of the interface beneath, over the whole screen.
        Show(R"(<Object name="Beneath" rect="stretch"><Image/><Button/></Object>)");
        // Counts the presses that get through to the canvas, so a test can tell that the panel
        // kept one to itself.
        Get<Button>("Beneath")->OnClick().AddListener({this, [this] { ++clicksBeneath; }});
        panel = Add<Panel>("Panel");
        Step();
    }

    Ref<Panel> panel;
    int clicksBeneath = 0;
};

TEST_F(ImmediateGuiTest, ControlsAnswerTheMouseAndKeepItFromTheInterfaceBeneath) {
    // The panel measures down from the top and taps are measured up from the bottom. A tap at
    // height - 55 is therefore 55 from the top, within the button's 40 to 70.
    const float height = CanvasSystem::Current().ScreenSize().y;
    user.TapAt({80, height - 55});
    Step(2);
    EXPECT_EQ(panel->clicks, 1);
    EXPECT_EQ(clicksBeneath, 0) << "the press was the panel's";

    // 400 across and 600 down lies outside the 300 by 200 box, so the canvas button gets this tap.
    user.TapAt({400, height - 600});
    Step(2);
    EXPECT_EQ(clicksBeneath, 1) << "beyond the panel the interface has it";
    EXPECT_EQ(panel->clicks, 1);
}

TEST_F(ImmediateGuiTest, TypedTextGoesIntoTheFieldUpToItsLength) {
    panel->focus = true;
    Step(2);
    ASSERT_TRUE(Input::Current().TextEntryArea()) << "a person sees where to type";
    // Fourteen characters are sent to a field of eight, which leaves "forklift".
    Input::Current().Post(TypedText{"forklift truck"});
    Step();
    // Press and release fall in separate frames, and the two together must submit just once.
    Input::Current().Post(KeyStroke{Key::Return});
    Step();
    Input::Current().Post(KeyStroke{Key::Return, false});
    Step();
    EXPECT_EQ(panel->line, "forklift");
    EXPECT_EQ(panel->submitted, 1);
}

TEST_F(ImmediateGuiTest, DrawsOverTheCanvasesAndTellsWhatItShows) {
    const auto& shown = ImmediateGui::Current().ShownTexts();
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::ranges::any_of(shown, [](const auto& text) { return text.Text == "Press me"; }));
    const DrawList& frame = CanvasSystem::Current().Frame();
    ASSERT_FALSE(frame.Batches().empty());
    EXPECT_EQ(frame.Batches().back().Texture->Name(), "Immediate-mode font") << "drawn last, so on top";

    // Deactivating the object disables the panel, which takes it off the list; after a step its
    // texts are gone.
    panel->Object().SetActive(false);
    Step();
    EXPECT_TRUE(ImmediateGui::Current().ShownTexts().empty());
    const auto batches = CanvasSystem::Current().Frame().Batches();
    // A remaining batch may have no texture, so that is tested before its name is read.
    EXPECT_TRUE(batches.empty() || !batches.back().Texture || batches.back().Texture->Name() != "Immediate-mode font");
}

}  // namespace
}  // namespace Praxim
