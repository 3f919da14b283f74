/*
 * Builds the tutorial's slides on the first frame and steps through them with a single button.
 * Templates come from the module's folder or, if that has none, from the default list, and
 * AddSlide turns each into a hidden panel in the slideshow. Next then moves on, and the
 * slideshow's own position decides whether a press advances or finishes.
 */
#include "app/shell/settings/TutorialPage.h"

#include "engine/markup/Markup.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "framework/foundation/log/Log.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"
#include "framework/ui/panels/FullscreenPanelSlideshow.h"
#include "framework/ui/panels/PanelSupervisor.h"

namespace Praxim {

void TutorialPage::Describe(TypeBuilder<TutorialPage>& type) {
    type.Base<QuizPage>()
        .Field("defaultTutorial", &TutorialPage::defaultTutorial)
        .Field("slideshow", &TutorialPage::slideshow)
        .Field("tutorialContainer", &TutorialPage::tutorialContainer)
        .Property("ButtonText", &TutorialPage::ButtonText)
        .Method("Next", &TutorialPage::Next);
}

void TutorialPage::OnFirstFrame() {
    // Whatever the container holds from the scene is removed at once, before the slides are added
    // to it.
    for (const Ref<SceneObject>& child : tutorialContainer->Object().Children()) {
        if (child) child->DestroyImmediate();
    }
    buttonText.Set("next");

    const std::string folder = App::Info::ModuleName() + "/Tutorial/";
    const std::vector<std::string> names = Resources::List(folder, ".xml");
    if (names.empty()) {
        Log::Write(this, "Using default tutorial since no tutorial was found under: " + folder);
        for (const Ref<SceneObject>& slide : defaultTutorial) AddSlide(slide);
    } else {
        for (const std::string& name : names) AddSlide(Markup::LoadTemplate(name));
    }
    // All slides were added hidden, so the first has to be brought up here.
    if (!slideshow->Slides().empty()) slideshow->NextSlide();
}

void TutorialPage::AddSlide(const Ref<SceneObject>& slideTemplate) {
    const Ref<SceneObject> slide = Instantiate(slideTemplate, tutorialContainer->Object());
    const Ref<FullscreenPanel> panel = slide->GetComponent<FullscreenPanel>();
    // The slideshow holds panels only, so a slide without one is logged and its new object
    // destroyed; the other slides still load.
    if (!panel) {
        Log::Write(this, "A tutorial slide without a FullscreenPanel is left out: " + slide->Name(), LogKind::Error);
        slide->Destroy();
        return;
    }
    PanelSupervisor::AddPanel(*panel);
    panel->Init();
    panel->Hide(nullptr, PanelTiming::Instant());
    slideshow->Slides().push_back(panel);
}

// With three slides, the first press shows the second, the next shows the third and changes the
// button to "done_button", and the last press finishes.
void TutorialPage::Next() {
    if (slideshow->OnLastSlide()) {
        // The page is back at its start before the callback runs, so the callback finds it ready
        // for another showing.
        slideshow->GoToSlide(0, true);
        buttonText.Set("next");
        if (FinishedCallback) FinishedCallback();
        return;
    }
    slideshow->NextSlide();
    if (slideshow->OnLastSlide()) buttonText.Set("done_button");
}

}  // namespace Praxim
