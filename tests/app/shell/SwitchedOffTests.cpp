#include <functional>
#include <utility>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Icon.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Button.h"
#include "framework/styling/cascade/QuorbleElement.h"
#include "framework/styling/cascade/SwitchedOffLook.h"
#include "tests/support/Contrast.h"
#include "tests/support/StyledSceneTest.h"

namespace Praxim {
namespace {

/// Does what a test asks in the next frame's updates, as a tap or an answer from the server does.
class InTheUpdates final : public Component {
public:
    static void Describe(TypeBuilder<InTheUpdates>& type) { type.Base<Component>(); }

    std::function<void()> act;

private:
    void OnUpdate() override {
        if (act) std::exchange(act, nullptr)();
    }
};

class SwitchedOffTest : public StyledSceneTest {
protected:
    /// The contrast of the button's label on its fill as they are drawn over the page.
    static double LabelContrast(const SceneObject& button) {
        const Color page = Color::FromHtml("#F3F5FA").value();
        const Ref<TextGraphic> text = button.GetComponentInChildren<TextGraphic>();
        const float alpha = ShownAlpha(button);
        return Contrast(Over(page, text->GetColor(), alpha),
                        Over(page, button.GetComponent<Image>()->GetColor(), alpha));
    }
};

// A main button that does not answer yet, such as "Select 1 to continue", still says so readably, and takes its own
// colours back when it answers again.
TEST_F(SwitchedOffTest, AMainButtonThatDoesNotAnswerKeepsItsLabelReadable) {
    BootOn(R"(<Object id="main" name="Main" template="widgets/Button" text="Select 1 to continue"/>
              <Object name="Quiet" template="widgets/Button" text="Add" fill="tint" ink="primary-text"/>)");
    for (const char* name : {"Main", "Quiet"}) {
        SCOPED_TRACE(name);
        const Ref<SceneObject> button = Scenes::Find(name);
        const Color fill = button->GetComponent<Image>()->GetColor();
        button->GetComponent<Button>()->SetInteractable(false);
        StepSeconds(0.5);
        EXPECT_GE(LabelContrast(*button), 4.5);
        EXPECT_NE(button->GetComponent<Image>()->GetColor(), fill) << "it looks switched off";

        button->GetComponent<Button>()->SetInteractable(true);
        StepSeconds(0.5);
        EXPECT_EQ(button->GetComponent<Image>()->GetColor(), fill);
        EXPECT_GE(LabelContrast(*button), 4.5);
    }
}

// A page shown in the middle of a frame whose button its binding switches off as it comes, as the privacy page's
// "Continue" is before anything is ticked, is quiet in the first frame that shows it.
TEST_F(SwitchedOffTest, AButtonSwitchedOffAsItsPageComesIsQuietInItsFirstFrame) {
    BootOn(R"(<Object name="Page" active="false">
                <Object name="Continue" template="widgets/Button" text="Continue"/>
              </Object>)");
    const Ref<SceneObject> page = Scenes::Find("Canvas")->Find("Page");
    const Ref<SceneObject> button = page->Find("Continue");
    const Color filled = button->GetComponent<Image>()->GetColor();
    Scenes::Find("Canvas")->AddComponent<InTheUpdates>()->act = [page, button] {
        page->SetActive(true);
        button->GetComponent<Button>()->SetInteractable(false);
    };
    Step();
    EXPECT_EQ(button->GetComponent<QuorbleElement>()->State(), SwitchedOffLook::State);
    Step();
    EXPECT_NE(button->GetComponent<Image>()->GetColor(), filled);
}

// A screen that comes before the application's shell, such as the framework's sign-in, draws its switches in its own
// sheet's colours: an "on" track is not left in no colour at all, which shows only the pin.
TEST_F(SwitchedOffTest, ASwitchBeforeTheShellTakesItsSheetsColours) {
    BootOn(R"(<Object name="On" template="chrome/Switch" text="I have read it" isOn="true"/>
              <Object name="Off" template="chrome/Switch" text="I accept it"/>)");
    StepSeconds(0.5);
    const auto track = [](const char* name) {
        return Scenes::Find(name)->Find("Track")->GetComponent<Image>()->GetColor();
    };
    EXPECT_EQ(track("On"), Color::FromHtml("#2447C6").value());
    EXPECT_EQ(track("Off"), Color::FromHtml("#CBD1E0").value());
}

// The arrows over the map that say there is more to see read against their disc over the map's tint.
TEST_F(SwitchedOffTest, AScrollHintsArrowStandsOutOverTheMap) {
    BootOn(R"(<Object name="Hint" template="navigation/ScrollHint"/>)");
    StepSeconds(0.5);
    const Ref<SceneObject> hint = Scenes::Find("Hint");
    const Color shade = hint->GetComponent<Image>()->GetColor();
    const Color disc = Over(Color::FromHtml("#DCE6FF").value(), shade, shade.a);
    EXPECT_GE(Contrast(hint->GetComponentInChildren<Icon>()->GetColor(), disc), 4.5);
}

// Two buttons side by side, as the wiki's previous and next article: a word too long for its half shrinks the label,
// never to below a caption's size, rather than break in two.
TEST_F(SwitchedOffTest, AButtonsLabelShrinksRatherThanBreakAWord) {
    BootOn(R"(<Object rect="bottom 252"><HorizontalLayout padding="24 48" spacing="24" equalSizes="true"/>
                <Object name="Previous" template="widgets/SecondaryButton" icon="chevron_left" text="Verneutstyr"/>
                <Object name="Next" template="widgets/Button" icon="chevron_right" text="Reoler og hyller"/>
              </Object>)");
    StepSeconds(0.5);
    const Ref<TextGraphic> word = Scenes::Find("Previous")->GetComponentInChildren<TextGraphic>();
    EXPECT_EQ(word->LayOut().LineCount(), 1u);
    EXPECT_GE(word->LayOut().FontSize(), 39);
    const Ref<TextGraphic> words = Scenes::Find("Next")->GetComponentInChildren<TextGraphic>();
    EXPECT_EQ(words->LayOut().FontSize(), 48) << "words that wrap whole keep the button's size";
}

}  // namespace
}  // namespace Praxim
