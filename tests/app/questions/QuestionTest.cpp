/*
 * Provides the shared ground of the question tests: it starts the styled scene, turns short XML
 * into elements and puts a panel on screen with listeners that record what it does. The usual path
 * is `Read`, then `ShowPanel` for a panel alone or `Play` for one on the questions page. Both
 * count the panel's completions in `completions`, while score messages arrive over the event bus.
 */
#include "tests/app/questions/QuestionTest.h"

#include <fmt/format.h>

#include "app/questions/QuestionsPage.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "engine/markup/Markup.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameContainer.h"

namespace Praxim {

// `SceneObjects` is virtual, so a derived fixture adds to the scene before it starts. The canvas
// is looked up after the start and becomes the parent of the panels shown later.
void QuestionTest::SetUp() {
    BootOn(SceneObjects());
    screen = Scenes::Find("Canvas");
    EventBus::Subscribe(this, &QuestionTest::Record);
}

void PageQuestionTest::SetUp() {
    QuestionTest::SetUp();
    log.Allow("Unable to find startpage");
    page = Scenes::FindComponent<QuestionsPage>();
}

// The element goes to the score handler first and is moved into the page second; the other way
// round the handler would get an empty pointer. Completions are counted from one second on, so an
// earlier one is missed. The result is null when the page shows no panel.
Ref<QuestionPanel> PageQuestionTest::Play(std::shared_ptr<MinigameElementBase> element) {
    PraximScoreHandler::Instance().StartMinigame(element);
    page->PlayMinigameElement(std::move(element));
    StepSeconds(1);
    const Ref<QuestionPanel> panel = page->CurrentQuestionPanel();
    if (panel) panel->QuestionComplete.AddListener({this, [this] { ++completions; }});
    return panel;
}

// `ChoiceAnswers(1, 2)` gives "right 1", "wrong 1" and "wrong 2". The Norwegian text is the same
// name with "svar " in front, so the two languages can be told apart on screen.
std::string ChoiceAnswers(int right, int wrong) {
    std::string answers;
    for (int i = 1; i <= right + wrong; ++i) {
        const bool isRight = i <= right;
        const std::string name = fmt::format("{} {}", isRight ? "right" : "wrong", isRight ? i : i - right);
        answers += fmt::format(
            "<MultipleChoiceAnswer><ResourceId>{0}</ResourceId><Alternative><Text>{1}</Text></Alternative>"
            "<IsCorrect>{2}</IsCorrect></MultipleChoiceAnswer>",
            name, Localized(name, "svar " + name), isRight);
    }
    return answers;
}

// An empty Norwegian text repeats the English one. The texts go into the XML as they are, so a
// caller must escape characters such as `&` and `<`.
std::string Localized(std::string_view english, std::string_view norwegian) {
    return fmt::format(
        "<Elements><Element><Language>english</Language><Value>{}</Value></Element>"
        "<Element><Language>norwegian</Language><Value>{}</Value></Element></Elements>",
        english, norwegian.empty() ? english : norwegian);
}

std::vector<std::shared_ptr<MinigameElementBase>> QuestionTest::Read(std::string_view elements) {
    const auto container = MinigameContainer::Deserialize(
        fmt::format("<MinigameContainer><ResourceId>test</ResourceId><Elements>{}</Elements></MinigameContainer>",
                    elements),
        MinigameContainer::ElementTable::Standard);
    // Returned by value, so the shared pointers keep the elements alive after the container is
    // gone.
    return container->Elements();
}

Ref<QuestionPanel> QuestionTest::ShowPanel(std::string_view panelTemplate,
                                           std::shared_ptr<MinigameElementBase> element) {
    const Ref<QuestionPanel> panel = Instantiate(Markup::LoadTemplate(panelTemplate))->GetComponent<QuestionPanel>();
    panel->SetHeightAvailable(960);
    // Attached before the element is set, so that button updates sent while the panel takes its
    // element are recorded too. The completion listener follows the element, which leaves out
    // whatever is raised during that call.
    panel->ContinueButtonUpdate.AddListener(
        {this, [this](const ContinueButtonUpdate& update) { continueUpdates.push_back(update); }});
    panel->SetMinigame(std::move(element));
    panel->QuestionComplete.AddListener({this, [this] { ++completions; }});
    panel->Object().SetParent(screen, Keep::LocalPlacement);
    RectTransformExtensions::FillParent(panel->GetRectTransform());
    panel->BeginShowMinigame();
    panel->EndShowMinigame();
    Step(2);
    return panel;
}

}  // namespace Praxim
