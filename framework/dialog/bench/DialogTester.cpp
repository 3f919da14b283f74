#include "framework/dialog/bench/DialogTester.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/animation/MotionAnimator.h"
#include "engine/core/Strings.h"
#include "engine/markup/Markup.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Dropdown.h"
#include "framework/backend/user/User.h"
#include "framework/characters/model/CharacterIndex.h"
#include "framework/dialog/DialogReflectionEvent.h"
#include "framework/dialog/bench/BenchCharacter.h"
#include "framework/dialog/bench/RequirementPropertyExposer.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/services/config/App.h"
#include "framework/services/launch/CommandLineUtility.h"
#include "framework/services/resources/ResourceProvider.h"
#include "framework/services/scoring/ScoreEventMessage.h"
#include "framework/ui/effects/FloatyNotification.h"
#include "framework/ui/panels/PanelSupervisor.h"

namespace Praxim {
namespace {

constexpr char LoadingPanel[] = "LoadingPanel";
/// Where the cast's models are, and the animator that they share.
constexpr std::string_view CastFolder = "Models/Characters/";
constexpr char CastAnimator[] = "Animators/Character";
/// Metres between two stand-ins on the stage.
constexpr float StandInSpacing = 1.1f;
constexpr char SelectionPanel[] = "DialogSelectionPanel";

// The dialog name that a topic's requirement gives under the key "dialog"; empty when the topic
// has no requirement or no such key, which callers take as leading nowhere.
std::string DialogOf(const DialogNode& topic) {
    if (topic.Requirement.Value.empty()) return {};
    const auto entries = DialogTester::TopicEntries(topic.Requirement.Value);
    const auto found = entries.find("dialog");
    return found == entries.end() ? std::string() : found->second;
}

}  // namespace

void DialogTester::Describe(TypeBuilder<DialogTester>& type) {
    type.Base<ObservableBehaviour>()
        .Field("accessToken", &DialogTester::accessToken)
        .Field("choiceList", &DialogTester::choiceList)
        .Field("stage", &DialogTester::stage)
        .Property("StartSelectedDialogCommand",
                  [](DialogTester& self) -> CommandBase* { return &self.StartSelectedDialogCommand(); })
        .Method("SelectDialog", &DialogTester::SelectDialog);
}

// Reads "dialog:Intro:2;flag" as dialog = "Intro" and flag = "". A value ends at a second colon,
// and of a repeated key the first entry stays, since try_emplace does not overwrite.
std::map<std::string, std::string, std::less<>> DialogTester::TopicEntries(std::string_view value) {
    std::map<std::string, std::string, std::less<>> entries;
    for (const std::string_view entry : Strings::Words(value, ";")) {
        const size_t colon = entry.find(':');
        if (colon == std::string_view::npos) {
            entries.try_emplace(std::string(entry), "");
            continue;
        }
        // For "dialog:Intro:2" the rest is "Intro:2", cut at its colon to "Intro". Without a
        // second colon, find gives npos and substr keeps the whole rest.
        const std::string_view rest = entry.substr(colon + 1);
        entries.try_emplace(std::string(entry.substr(0, colon)), std::string(rest.substr(0, rest.find(':'))));
    }
    return entries;
}

std::vector<std::shared_ptr<Dialog>> DialogTester::TopicDialogs() {
    std::vector<std::shared_ptr<Dialog>> topics;
    for (const std::shared_ptr<Dialog>& dialog : Dialogs::All()) {
        if (dialog->Name.find("Topics") == std::string::npos) continue;
        // A dialog with no roles at all passes this test and is kept.
        if (std::ranges::any_of(dialog->NPCs, [](const DialogNPC& role) { return role.Name == "Test"; })) continue;
        topics.push_back(dialog);
    }
    return topics;
}

ButtonCommand& DialogTester::StartSelectedDialogCommand() {
    if (!startSelectedDialogCommand) {
        startSelectedDialogCommand = std::make_unique<ButtonCommand>(
            Action(this, &DialogTester::StartSelectedDialog), ButtonCommand::CanExecuteDelegate(this, [this] {
                // The starting index of -1 and an empty list both disable the command. ssize is
                // signed, so the comparison with an int holds for negative values too.
                return selectedDropDownIndex >= 0 && selectedDropDownIndex < std::ssize(availableDialogs);
            }));
    }
    return *startSelectedDialogCommand;
}

void DialogTester::OnCreated() {
    // The bench's own token, else the one that it was started with.
    const std::string token =
        accessToken.empty() ? CommandLineUtility::TryGetArg("accessToken").value_or("") : accessToken;
    User::Initialize(token)
        .Then(
            this,
            [this](const std::shared_ptr<User>&) {
                // Returning the inner promise makes the chain wait for it, so Initialise runs only
                // after both the sign-in and the resources of that moment.
                return ResourceProvider::WhenCompleted(AccessMoment::OnLoggedIn).Then(this, &DialogTester::Initialise);
            })
        .Done();
}

void DialogTester::OnFirstFrame() {
    PanelSupervisor::ShowPanel(LoadingPanel, nullptr);
}

void DialogTester::Initialise() {
    Logger::Info("Logged in, all ready");
    EventBus::Subscribe<DialogEvent::End>({this, &DialogTester::OnDialogEnd});
    EventBus::Subscribe(this, &DialogTester::OnScore);
    // The list has to exist before the dropdown is filled from it, and both before the selection
    // panel appears.
    BuildAvailableDialogs();
    FillChoiceList();
    PanelSupervisor::HidePanel(LoadingPanel, nullptr);
    PanelSupervisor::ShowPanel(SelectionPanel, nullptr);
}

// Rebuilds the list from the roots of the topic dialogs, drops player roots that lead nowhere, and
// sorts by first role.
void DialogTester::BuildAvailableDialogs() {
    availableDialogs.clear();
    for (const std::shared_ptr<Dialog>& topics : TopicDialogs()) {
        for (const std::shared_ptr<DialogNode>& topic : topics->Roots) {
            const std::string name = DialogOf(*topic);
            if (name.empty()) continue;
            // A topic that names an unknown dialog is left out, so the list holds no null
            // pointers.
            if (const std::shared_ptr<Dialog> dialog = Dialogs::GetDialog(name)) availableDialogs.push_back(dialog);
        }
    }
    int pruned = 0;
    for (const std::shared_ptr<Dialog>& dialog : availableDialogs) {
        // This changes the shared Dialog objects themselves, not copies, so StartDialog later
        // plays them without these roots.
        pruned += static_cast<int>(
            std::erase_if(dialog->Roots, [](const auto& root) { return root->IsPlayer && root->Children.empty(); }));
    }
    if (pruned > 0) {
        Logger::Warning(fmt::format("Pruned {} root nodes, because they were Player nodes with no children.", pruned));
    }
    const auto firstRole = [](const std::shared_ptr<Dialog>& dialog) {
        return dialog->NPCs.empty() ? std::string() : dialog->NPCs.front().Name;
    };
    // Dialogs without roles sort first under the empty name. The sort is stable, so those with the
    // same first role keep the order of their topics.
    std::ranges::stable_sort(availableDialogs, std::less<>(), firstRole);
}

void DialogTester::FillChoiceList() {
    if (!choiceList) return;
    std::vector<DropdownOption> options;
    for (const std::shared_ptr<Dialog>& dialog : availableDialogs) {
        const std::string role = dialog->NPCs.empty() ? std::string() : dialog->NPCs.front().Name;
        // One option for each dialog in the same order, so the dropdown's value can serve directly
        // as the index.
        options.push_back({.Label = role + " - " + dialog->Name});
    }
    choiceList->SetOptions(std::move(options));
    choiceList->SetValue(0);
    // The listener is added only below, so the first selection is made by hand. With an empty list
    // the index is 0 of 0 entries, and the command stays disabled.
    SelectDialog(0);
    choiceList->OnValueChanged().AddListener({this, &DialogTester::SelectDialog});
}

void DialogTester::SelectDialog(int index) {
    selectedDropDownIndex = index;
    // The command's condition reads the index, so those showing the command must be told to ask
    // again.
    StartSelectedDialogCommand().RaiseCanExecuteChanged();
}

void DialogTester::StartSelectedDialog() {
    // The range is checked again because this method is public and can be called without the
    // command.
    if (selectedDropDownIndex < 0 || selectedDropDownIndex >= std::ssize(availableDialogs)) return;
    PanelSupervisor::HidePanel(SelectionPanel, nullptr);
    const std::shared_ptr<Dialog> desired = availableDialogs[selectedDropDownIndex];
    // The first child of a topic that leads to the chosen dialog. The search does not stop at a
    // match, so among several such topics the last one with children counts.
    std::shared_ptr<DialogNode> introduction;
    for (const std::shared_ptr<Dialog>& topics : TopicDialogs()) {
        for (const std::shared_ptr<DialogNode>& topic : topics->Roots) {
            if (DialogOf(*topic) == desired->Name && !topic->Children.empty()) introduction = topic->Children.front();
        }
    }
    if (!introduction) return StartDialog(desired);
    // The introduction goes out as a reflection instead of being played as a line of the dialog.
    const auto reflection =
        EventBus::Publish<DialogReflectionEvent>(std::make_shared<TextNodeFrame>(nullptr, introduction));
    // The lambda holds its own pointer to the dialog, so a new selection during the wait does not
    // change what starts.
    Execute::OnCondition({this, [reflection] { return reflection->IsRead(); }},
                         {this, [this, desired] { StartDialog(desired); }});
}

Ref<SceneObject> DialogTester::MakeStandIn(const std::string& role, int place, int count) const {
    if (stage) {
        // The actor's model, else the module's own character of the role, else a cast member of the role's name.
        const std::string actor = CharacterIndex::GetActorFor(role);
        Ref<SceneObject> model;
        const std::string cast(CastFolder);
        // Tried in order, and the first template that loads wins. A role without an actor gives an
        // empty name, which is skipped, as the bare folder is no model.
        for (const std::string& name : {actor.empty() ? std::string() : cast + actor,
                                        App::Info::ModuleName() + "/Characters/" + role, cast + role}) {
            if (!model && !name.empty()) model = Markup::TryLoadTemplate(name);
        }
        if (model) {
            model = Instantiate(model, stage->Object());
            model->SetActive(false);
            model->SetName(role);
            // A model that brings its own animator keeps it; the shared one is for those without.
            if (!model->GetComponent<MotionAnimator>()) {
                model->AddComponent<MotionAnimator>([](MotionAnimator& animator) {
                    animator.SetController(Resources::Load<MotionController>(CastAnimator));
                });
            }
            Transform& placed = model->GetTransform();
            // Centres the row on the stage. Of three, places 0, 1 and 2 stand at x = -1.1, 0 and
            // 1.1; a single one stands at 0.
            placed.SetLocalPosition({(place - (count - 1) * 0.5f) * StandInSpacing, 0, 0});
            // Facing the camera, which looks at the stage down its +z, turned a little towards the middle.
            placed.SetLocalEulerAngles({0, 180 - (place - (count - 1) * 0.5f) * 20, 0});
            return model;
        }
    }
    const Ref<SceneObject> stand = SceneObject::Create(role);
    // Handed over inactive, like the model above, so that the caller can finish it before it is
    // enabled.
    stand->SetActive(false);
    return stand;
}

void DialogTester::StartDialog(const std::shared_ptr<Dialog>& dialog) {
    const int count = static_cast<int>(dialog->NPCs.size());
    for (int place = 0; place < count; ++place) {
        const std::string& role = dialog->NPCs[place].Name;
        const Ref<SceneObject> stand = MakeStandIn(role, place, count);
        // BenchCharacter registers itself in OnEnabled, so the archetype is set first and the
        // object activated after.
        stand->AddComponent<BenchCharacter>()->SetArchetype(role);
        stand->SetActive(true);
    }
    // Runs before the dialog starts, so that the properties its lines test are attached by then.
    // Inactive children are searched as well, and a bench without an exposer goes on without one.
    if (const Ref<RequirementPropertyExposer> exposer =
            Object().GetComponentInChildren<RequirementPropertyExposer>(Inactive::Include)) {
        exposer->GenerateRequirementProperties(*dialog);
    }
    DialogManager::Instance().StartDialog(dialog);
}

void DialogTester::OnDialogEnd() {
    PanelSupervisor::ShowPanel(SelectionPanel, nullptr);
    Execute::Delayed(0.1f, {this, [] {
                                Logger::Warning("Cleaning up characters");
                                for (const Ref<DialogCharacter>& character : DialogCharacter::All()) {
                                    // The list holds every dialog character, so the cast leaves
                                    // those that are not the bench's own alone.
                                    if (const Ref<BenchCharacter> stand = character.As<BenchCharacter>()) {
                                        stand->Object().Destroy();
                                    }
                                }
                            }});
}

void DialogTester::OnScore(ScoreEventMessage& message) {
    // Passes each score on as a floating notification, so that the player's points show on the
    // bench.
    EventBus::Publish<FloatyScoreNotification>(message);
}

}  // namespace Praxim
