#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/dialog/events/DialogEvents.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/execution/IDeferredExecution.h"
#include "framework/services/launch/AutoInitializer.h"
#include "framework/ui/components/SelectableItemsViewPanel.h"
#include "framework/ui/panels/ObservablePanel.h"

namespace Praxim {

class DialogTextEvent;
class FeedbackHandlerPanel;

/// A reply that the player can pick; `SelectionIndex` is its place in the alternatives offered.
class SelectableDialogNodeAlternative final : public SelectableListAlternativeOf<std::shared_ptr<DialogNode>> {
public:
    static void Describe(TypeBuilder<SelectableDialogNodeAlternative>& type);
    int SelectionIndex = -1;

protected:
    void OnInitialize() override;
};

/// The player's replies.
class DialogAlternativeSelectionView final
    : public SelectableItemsViewPanel<std::shared_ptr<DialogNode>, SelectableDialogNodeAlternative> {
public:
    static void Describe(TypeBuilder<DialogAlternativeSelectionView>& type);
};

/// The NPC's line: who speaks, and what they say without the stage directions.
class NPCDialogPanel final : public ObservablePanel, public IInitializable {
public:
    static void Describe(TypeBuilder<NPCDialogPanel>& type);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name.Set(std::move(value)); }
    const std::string& Text() const { return text; }
    void SetText(std::string value) { text.Set(std::move(value)); }

    void Initialize() override { Hide(true); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnText(DialogTextEvent& message);

    StringObservable name{this, "Name"};
    StringObservable text{this, "Text"};
};

/// Shows a dialog while it runs: the line, the player's replies and the feedback. A click on a reply is the
/// player's choice, which goes to the dialog on the bus.
class DialogPanel final : public Component {
public:
    static void Describe(TypeBuilder<DialogPanel>& type);

    void StartDialog(const std::string& npcName);
    void SetAlternatives(const std::vector<std::shared_ptr<DialogNode>>& alternatives);
    void HidePanel();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnStart(DialogEvent::Start& message);
    void OnResume(DialogEvent::Resume& message);
    void OnSelectionRequired(DialogEvent::NodeSelectionRequired& message);
    void OnAlternativeSelected(SelectableListAlternative& item);
    void Unsubscribe();

    Ref<DialogAlternativeSelectionView> playerAlternativeView;
    Ref<NPCDialogPanel> npcPanel;
    Ref<FeedbackHandlerPanel> feedbackPanel;
    ExecutionHandle deferredAlternativePopulation;
};

}  // namespace Praxim
