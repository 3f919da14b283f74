/*
 * Shows a running dialog to the learner: the NPC's line in one panel and the answers to choose
 * from in another, both driven by messages on the event bus. Start and Resume open the dialog
 * panel, Pause and End close it, and a selection request fills the list of answers. The chosen
 * answer goes back out as a NodeSelected message, so the panels need no direct tie to whoever runs
 * the dialog.
 */
#include "framework/dialog/panels/DialogPanel.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/dialog/feedback/FeedbackHandlerPanel.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/dialog/runtime/DialogCharacter.h"
#include "framework/dialog/runtime/NodeFrames.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/services/texts/Texts.h"
#include "framework/ui/panels/PanelSupervisor.h"

namespace Praxim {
namespace {

/// Who speaks, as the learner reads it: the texts' name for the archetype ("npc_" and its name) where they have one,
/// so that it follows the language, else the archetype's own name.
std::string ShownNameOf(const Ref<DialogCharacter>& npc) {
    if (!npc) return {};
    const std::string& archetype = npc->ArchetypeName();
    return Texts::TryGet("npc_" + archetype).value_or(archetype);
}

}  // namespace

void SelectableDialogNodeAlternative::Describe(TypeBuilder<SelectableDialogNodeAlternative>& type) {
    type.Base<SelectableListAlternative>().Field("SelectionIndex", &SelectableDialogNodeAlternative::SelectionIndex);
}

// The -1 stands for an item with no place in the list yet; SetAlternatives gives the real index
// while populating.
void SelectableDialogNodeAlternative::OnInitialize() {
    SelectionIndex = -1;
    SelectableListAlternativeOf::OnInitialize();
}

void DialogAlternativeSelectionView::Describe(TypeBuilder<DialogAlternativeSelectionView>& type) {
    type.Base<SelectableItemsViewPanel>();
}

void NPCDialogPanel::Describe(TypeBuilder<NPCDialogPanel>& type) {
    type.Base<ObservablePanel>()
        .Property("Name", &NPCDialogPanel::Name, &NPCDialogPanel::SetName)
        .Property("Text", &NPCDialogPanel::Text, &NPCDialogPanel::SetText);
}

void NPCDialogPanel::OnCreated() {
    ObservablePanel::OnCreated();
    EventBus::Subscribe(this, &NPCDialogPanel::OnText);
    if (const Ref<ISupervisedPanel> panel = Supervised()) {
        // Clearing waits until the hide is complete, so the line does not vanish while the panel
        // is still on its way out.
        panel->Events().OnHideComplete.AddListener({this, [this] { SetText(""); }});
    }
}

void NPCDialogPanel::OnDestroyed() {
    EventBus::Unsubscribe(this, &NPCDialogPanel::OnText);
    ObservablePanel::OnDestroyed();
}

void NPCDialogPanel::OnText(DialogTextEvent& message) {
    SetText(message.Text());
    Show();
}

void DialogPanel::Describe(TypeBuilder<DialogPanel>& type) {
    type.Base<Component>()
        .Field("playerAlternativeView", &DialogPanel::playerAlternativeView)
        .Field("npcPanel", &DialogPanel::npcPanel)
        .Field("feedbackPanel", &DialogPanel::feedbackPanel);
}

void DialogPanel::OnCreated() {
    if (!Enabled()) return;
    EventBus::Subscribe(this, &DialogPanel::OnStart);
    EventBus::Subscribe(this, &DialogPanel::OnResume);
    // HidePanel takes no message, so the event type cannot be inferred from it and is written out,
    // here and in Unsubscribe, which has to match this list of subscriptions.
    EventBus::Subscribe<DialogEvent::Pause>({this, &DialogPanel::HidePanel});
    EventBus::Subscribe<DialogEvent::End>({this, &DialogPanel::HidePanel});
    EventBus::Subscribe(this, &DialogPanel::OnSelectionRequired);
    if (playerAlternativeView) {
        playerAlternativeView->OnAlternativeSelected().AddListener({this, &DialogPanel::OnAlternativeSelected});
    }
}

void DialogPanel::OnDestroyed() {
    Unsubscribe();
}

void DialogPanel::Unsubscribe() {
    EventBus::Unsubscribe(this, &DialogPanel::OnStart);
    EventBus::Unsubscribe(this, &DialogPanel::OnResume);
    EventBus::Unsubscribe<DialogEvent::Pause>({this, &DialogPanel::HidePanel});
    EventBus::Unsubscribe<DialogEvent::End>({this, &DialogPanel::HidePanel});
    EventBus::Unsubscribe(this, &DialogPanel::OnSelectionRequired);
}

void DialogPanel::OnStart(DialogEvent::Start& message) {
    // This is what sets Start apart from Resume: npcPanel is hidden first, so that the last line
    // of an earlier dialog does not stand under the new name.
    if (npcPanel) npcPanel->Hide(true);
    StartDialog(ShownNameOf(message.CurrentNpc));
}

void DialogPanel::OnResume(DialogEvent::Resume& message) {
    StartDialog(ShownNameOf(message.CurrentNpc));
}

void DialogPanel::StartDialog(const std::string& npcName) {
    // The supervisor is addressed by the scene object's name, here and in HidePanel, so that name
    // decides which panel is shown.
    PanelSupervisor::ShowPanel(Object().Name(), nullptr);
    if (npcPanel) npcPanel->SetName(npcName);
    if (playerAlternativeView) playerAlternativeView->Hide();
    if (feedbackPanel) feedbackPanel->Hide(true);
}

void DialogPanel::HidePanel() {
    if (npcPanel) npcPanel->Hide(true);
    if (playerAlternativeView) playerAlternativeView->Hide();
    PanelSupervisor::HidePanel(Object().Name(), nullptr);
}

void DialogPanel::OnSelectionRequired(DialogEvent::NodeSelectionRequired& message) {
    SetAlternatives(message.Alternatives());
}

void DialogPanel::SetAlternatives(const std::vector<std::shared_ptr<DialogNode>>& alternatives) {
    if (!playerAlternativeView) return;
    // A request that is still waiting is dropped, otherwise its older answers would be filled in
    // as well once the list is hidden.
    if (deferredAlternativePopulation && !deferredAlternativePopulation->HasExecuted()) {
        deferredAlternativePopulation->Cancel();
    }
    const Ref<ISupervisedPanel> list = playerAlternativeView->Supervised();
    if (list && list->IsShownOrInShowTransision()) playerAlternativeView->Hide();
    // Refilling waits until the list is fully hidden, so the answers do not change in view;
    // without a supervised panel there is nothing to wait for. The answers are captured by value
    // below because the caller's vector may be gone by then.
    const auto isHidden = [list] { return !list || list->State() == TransitionState::Hidden; };
    deferredAlternativePopulation = Execute::OnCondition(
        {this, isHidden}, {this, [this, alternatives] {
                               // Captured by reference below, which relies on Populate calling
                               // back before it returns. Three answers get 0, 1 and 2 in the order
                               // they are filled in.
                               int index = 0;
                               playerAlternativeView->Populate(
                                   alternatives,
                                   [](const std::shared_ptr<DialogNode>& node) {
                                       return NodeFrame::RemoveBrackets(node->GetPhrase(), BracketType::SquareBrackets,
                                                                        true);
                                   },
                                   [&index](SelectableDialogNodeAlternative& item, const std::shared_ptr<DialogNode>&) {
                                       item.SelectionIndex = index++;
                                   });
                               playerAlternativeView->Show();
                           }});
}

void DialogPanel::OnAlternativeSelected(SelectableListAlternative& selected) {
    // The cast relies on the view holding items of this type alone. The view itself is set, since
    // this listener is added only when it is.
    auto& item = static_cast<SelectableDialogNodeAlternative&>(selected);
    // The other answers are locked before the choice is published, so that no second one can be
    // picked while the list is still shown.
    playerAlternativeView->ModifyItems([&item](SelectableDialogNodeAlternative& other) {
        if (&other == &item) return;
        other.SetIsInteractable(false);
        other.SetIsResponsive(false);
    });
    EventBus::Publish<DialogEvent::NodeSelected>(item.Data(), item.SelectionIndex);
}

}  // namespace Praxim
