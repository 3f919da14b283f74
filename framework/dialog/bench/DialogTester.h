#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/commands/Command.h"
#include "framework/foundation/components/ObservableBehaviour.h"

namespace Praxim {

class Dropdown;
class Transform;
class ScoreEventMessage;
struct Dialog;
struct DialogNode;

/// The dialog bench: signs in, lists the dialogs that the topics lead to, and plays the chosen one with stand-ins for
/// its roles, after the topic's introduction. At its end the list is back and the stand-ins go. With a stage, each
/// stand-in is the model of its role's actor (or of a cast member of the role's name) standing on it, side by side.
class DialogTester final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<DialogTester>& type);

    /// A topic's requirement text read as "key:value;key" entries.
    static std::map<std::string, std::string, std::less<>> TopicEntries(std::string_view value);
    /// Dialogs whose name holds "Topics" and that have no role "Test".
    static std::vector<std::shared_ptr<Dialog>> TopicDialogs();

    ButtonCommand& StartSelectedDialogCommand();
    void StartSelectedDialog();
    void SelectDialog(int index);

    const std::vector<std::shared_ptr<Dialog>>& AvailableDialogs() const { return availableDialogs; }
    int SelectedIndex() const { return selectedDropDownIndex; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    void Initialise();
    void BuildAvailableDialogs();
    void FillChoiceList();
    void StartDialog(const std::shared_ptr<Dialog>& dialog);
    /// A stand-in for the role: on the stage, its actor's model at its place among `count`; else an empty object.
    Ref<SceneObject> MakeStandIn(const std::string& role, int place, int count) const;
    void OnDialogEnd();
    void OnScore(ScoreEventMessage& message);

    std::string accessToken;
    Ref<Dropdown> choiceList;
    Ref<Transform> stage;
    int selectedDropDownIndex = -1;
    std::vector<std::shared_ptr<Dialog>> availableDialogs;
    std::unique_ptr<ButtonCommand> startSelectedDialogCommand;
};

}  // namespace Praxim
