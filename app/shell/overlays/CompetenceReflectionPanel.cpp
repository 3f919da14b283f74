/*
 * Puts a dialogue's reflection on an overlay and answers the dialogue once it has been read.
 * OnReflection keeps the event and passes its node to ShowReflection, which fills the observables
 * that the view is bound to and asks for a picture, delivered later through OnImage. The learner
 * leaves in one of three ways: HideReflection marks the event as read, while ExitScenario and
 * RestartScenario work through the questions page and the scenario of the running game.
 */
#include "app/shell/overlays/CompetenceReflectionPanel.h"

#include "app/questions/QuestionsPage.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/core/Strings.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/dialog/DialogReflectionEvent.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/services/content/VersionedResource.h"

namespace Praxim {
namespace {

constexpr std::string_view ImageTag = "image:";

// Null when no game is running; callers check for that, and the panel then has an empty module
// name.
std::shared_ptr<Scenario> CurrentScenario() {
    const Ref<QuizGame> game = QuizMaster::Instance().CurrentGame;
    return game ? game->Scenario() : nullptr;
}

/// The scenario's own picture, unless the node names another with a tag "image:name".
std::string ImageName(const DialogNode& node, const std::shared_ptr<Scenario>& scenario) {
    // The first matching tag wins. The prefix is compared without regard to case but the name is
    // kept as written, so "Image:Harbor" gives "Harbor". A bare "image:" gives an empty name, and
    // then no picture is asked for at all, not even the scenario's.
    for (const DialogTag& dialogTag : node.Tags) {
        const std::string& tag = dialogTag.Name;
        if (tag.size() >= ImageTag.size() &&
            Strings::EqualsIgnoringAsciiCase(tag.substr(0, ImageTag.size()), ImageTag)) {
            return tag.substr(ImageTag.size());
        }
    }
    return scenario ? scenario->Image : std::string();
}

Ref<QuestionsPage> Page() {
    return QuizGUI::Instance().GetPage<QuestionsPage>();
}

}  // namespace

void CompetenceReflectionPanel::Describe(TypeBuilder<CompetenceReflectionPanel>& type) {
    type.Base<OverlayPanel>()
        .Property("ReflectionText", &CompetenceReflectionPanel::ReflectionText)
        .Property("HeaderText", &CompetenceReflectionPanel::HeaderText)
        .Property("ModuleImage", &CompetenceReflectionPanel::ModuleImage)
        .Property("ModuleName", &CompetenceReflectionPanel::ModuleName)
        .Property("ShowHeader", &CompetenceReflectionPanel::ShowHeader)
        .Property("ShouldExit", &CompetenceReflectionPanel::ShouldExit)
        .Method("HideReflection", &CompetenceReflectionPanel::HideReflection)
        .Method("ExitScenario", &CompetenceReflectionPanel::ExitScenario)
        .Method("RestartScenario", &CompetenceReflectionPanel::RestartScenario);
}

void CompetenceReflectionPanel::OnInitialize() {
    EventBus::Subscribe(this, &CompetenceReflectionPanel::OnReflection);
}

void CompetenceReflectionPanel::OnReflection(DialogReflectionEvent& message) {
    // The handler gets only a reference, so shared ownership is taken to keep the event alive
    // until HideReflection can mark it read. This needs the event to be owned by a shared pointer
    // already.
    reflectionEvent = std::static_pointer_cast<DialogReflectionEvent>(message.shared_from_this());
    ShowReflection(message.Node());
}

void CompetenceReflectionPanel::ShowReflection(const DialogNode& node) {
    hasReadReflection = false;
    reflectionText.Set(node.GetPhrase());
    const std::string feedback = node.GetFeedback();
    headerText.Set(feedback);
    // A node without feedback has no header, so the empty text is not given a place on screen.
    showHeader.Set(!feedback.empty());
    // A reflection that replaces one on screen keeps the overlay as it stands.
    if (!IsShowing()) Show();
    const std::shared_ptr<Scenario> scenario = CurrentScenario();
    moduleName.Set(scenario ? scenario->GetName() : std::string());
    // Tells the view whether this node ends the scenario, as marked by its tag.
    shouldExit.Set(node.HasTag("scenario_exit", false));
    const std::string image = ImageName(node, scenario);
    // A picture that is missing leaves the one shown before.
    if (!image.empty()) VersionedSprite::Get(image, {this, &CompetenceReflectionPanel::OnImage});
}

void CompetenceReflectionPanel::OnImage(const std::shared_ptr<Sprite>& sprite) {
    if (sprite) moduleImage.Set(sprite);
}

void CompetenceReflectionPanel::HideReflection() {
    hasReadReflection = true;
    Hide();
    // Marking comes after hasReadReflection is set and the overlay told to hide, so whatever the
    // event sets going finds the panel already dismissed. A reflection shown without any event has
    // nothing to mark.
    if (reflectionEvent) reflectionEvent->MarkRead();
}

// Leaves the event unmarked and hasReadReflection as it was, since the scenario is being left
// rather than the dialogue continued.
void CompetenceReflectionPanel::ExitScenario() {
    if (const Ref<QuestionsPage> page = Page()) page->ExitScenario();
    Hide();
}

void CompetenceReflectionPanel::RestartScenario() {
    // The scenario is taken before the page cleans up, because it is looked up through the current
    // game, which may be gone afterwards. The shared pointer keeps it alive for the new start;
    // without a scenario the page is still left, but nothing is started.
    const std::shared_ptr<Scenario> scenario = CurrentScenario();
    if (const Ref<QuestionsPage> page = Page()) page->CleanUpAndExit();
    if (scenario) QuizGUI::Instance().StartScenario(scenario);
    Hide();
}

}  // namespace Praxim
