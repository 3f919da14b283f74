#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace Praxim {

class DialogCharacter;
struct Dialog;
struct DialogNode;

/// Picks the dialog that an NPC plays: one forced on it, else the best ranked of the registered dialogs written for
/// its archetype, by a random weight, its requirement and how often it was played; ties are drawn at random.
class DialogSelector {
public:
    using CharacterBasedDialogSelector = Delegate<std::shared_ptr<Dialog>(DialogCharacter&)>;

    /// The rank of an exclusive dialog whose requirement does not hold.
    static constexpr int C_ignoreDialog = -100;

    /// Sets the loaded dialog's base weight, and registers it once.
    void AddDialog(std::string_view dialogName, int weight);
    void RemoveDialog(std::string_view dialogName);

    const std::vector<std::shared_ptr<Dialog>>& GetDialogs() const { return dialogs; }
    std::shared_ptr<Dialog> GetDialog(std::string_view name) const;
    std::shared_ptr<Dialog> GetDialog(int id) const;
    std::shared_ptr<DialogNode> GetDialogNode(int dialogId, int nodeId) const;

    const CharacterBasedDialogSelector& DialogSelectionOverride() const { return dialogSelectionOverride; }
    void SetDialogSelectionOverride(CharacterBasedDialogSelector selector);

    /// Starts the dialog chosen for the character; false when none was.
    bool SelectDialogFor(DialogCharacter* character);
    std::shared_ptr<Dialog> GetBestDialogFor(DialogCharacter* character);
    std::shared_ptr<Dialog> GetRandomDialog(bool includeGroupDialogs);
    /// Also writes the dialog's `Weight`. Without a character, the requirement is not asked.
    int RankDialog(Dialog& dialog, DialogCharacter* interactable);

    bool ReuseDialogs() const { return reuseDialogs; }

private:
    std::vector<std::shared_ptr<Dialog>> dialogs;
    CharacterBasedDialogSelector dialogSelectionOverride;
    bool reuseDialogs = false;
};

}  // namespace Praxim
