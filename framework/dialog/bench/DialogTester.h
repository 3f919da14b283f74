#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/commands/Command.h"
#include "framework/foundation/components/ObservableBehaviour.h"

namespace Praxim {

class Dropdown;
class ScoreEventMessage;
struct Dialog;
struct DialogNode;

/// The dialog bench: signs in, lists the dialogs that the topics lead to, and plays the chosen one with stand-ins for
/// its roles, after the topic's introduction. At its end the list is back and the stand-ins go.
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
    void OnDialogEnd();
    void OnScore(ScoreEventMessage& message);

    std::string accessToken;
    Ref<Dropdown> choiceList;
    int selectedDropDownIndex = -1;
    std::vector<std::shared_ptr<Dialog>> availableDialogs;
    std::unique_ptr<ButtonCommand> startSelectedDialogCommand;
};

}  // namespace Praxim
