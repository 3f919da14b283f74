#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "framework/dialog/runtime/DialogParser.h"
#include "framework/dialog/runtime/DialogSelector.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

/// The one way in which dialogs between the player and NPCs are started, paused, held and ended. It owns the
/// parser, which runs the dialog and advances it late in each frame, and the selector, which picks an NPC's dialog.
class DialogManager final : public Highlander<DialogManager> {
public:
    static void Describe(TypeBuilder<DialogManager>& type);

    /// False, with an error, for a name that is empty or names no loaded dialog.
    bool StartDialog(std::string_view dialogName, const std::vector<Ref<DialogCharacter>>* participants = nullptr);
    /// Participants that do not play the dialog's roles are replaced by the registered characters of its roles.
    bool StartDialog(const std::shared_ptr<Dialog>& dialog,
                     const std::vector<Ref<DialogCharacter>>* participants = nullptr);
    void EndDialog() { Parser().EndDialog(); }
    void PauseDialog() { Parser().PauseDialog(); }
    void HoldDialog(bool hold) { Parser().HoldDialog = hold; }
    void ForceTagForNPC(std::string_view tagName) { Parser().ForceTagForNPC(tagName); }
    /// Runs the parser's frame step once more.
    void ForceUpdate() { Parser().Update(); }
    /// Warns of every NPC line whose voice the content does not have.
    void CheckSounds();

    bool IsInDialog() const { return parser && parser->IsInDialog(); }
    bool FastDialogs() const { return parser && parser->IsFastDialogsEnabled; }
    void SetFastDialogs(bool value) { Parser().IsFastDialogsEnabled = value; }
    DialogSelector& Selector() { return *selector; }
    DialogParser& Parser() { return *parser; }

private:
    void OnAwake() override;
    /// Gives the developer console "CheckSounds" and "tag:yourTag".
    void OnStart() override;
    bool TagCommand(std::string_view tag);
    void OnLateUpdate() override;
    void OnNodeSelected(DialogEvent::NodeSelected& message);

    Ref<DialogTimelineDriver> timelineDriver;
    std::unique_ptr<DialogSelector> selector;
    std::unique_ptr<DialogParser> parser;
};

}  // namespace Praxim
