#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Button.h"
#include "tests/support/Contrast.h"
#include "tests/support/StyledSceneTest.h"

namespace Praxim {
namespace {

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

}  // namespace
}  // namespace Praxim
