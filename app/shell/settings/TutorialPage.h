#pragma once

#include <string>
#include <vector>

#include "app/shell/router/QuizPage.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class FullscreenPanelSlideshow;
class RectTransform;
class SceneObject;

/// The slides that introduce the application: the module's own, else the default ones. The last one's button says
/// "done", and pressing it starts over for the next time and calls back.
class TutorialPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<TutorialPage>& type);

    /// Bound to the page's button.
    void Next();

    /// The localized "next", or "done_button" on the last slide.
    const std::string& ButtonText() const { return buttonText; }
    Action FinishedCallback;

private:
    void OnFirstFrame() override;
    void AddSlide(const Ref<SceneObject>& slideTemplate);

    std::vector<Ref<SceneObject>> defaultTutorial;
    Ref<FullscreenPanelSlideshow> slideshow;
    Ref<RectTransform> tutorialContainer;
    StringObservable buttonText{this, "ButtonText"};
};

}  // namespace Praxim
