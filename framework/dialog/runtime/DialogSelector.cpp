/*
 * Keeps a list of registered dialogs and chooses from it by rank. SelectDialogFor asks the
 * selection override first, then GetBestDialogFor, and hands the result to DialogManager. Both
 * GetBestDialogFor and GetRandomDialog rank their candidates with RankDialog, group them by rank
 * in a sorted map and draw one from the top group. A rank can differ between calls, since a base
 * weight above 1 is rolled anew each time.
 */
#include "framework/dialog/runtime/DialogSelector.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/dialog/requirements/NpcRequirementsHelper.h"
#include "framework/dialog/runtime/DialogCharacter.h"
#include "framework/dialog/runtime/DialogManager.h"

namespace Praxim {
namespace {

Random& Dice() {
    return Engine::Current().State<Random>();
}

}  // namespace

void DialogSelector::AddDialog(std::string_view dialogName, int weight) {
    if (dialogName.empty()) {
        Logger::Error("Dialog name is empty!");
        return;
    }
    const std::shared_ptr<Dialog> dialog = Dialogs::GetDialog(dialogName);
    if (!dialog) {
        Logger::Error(std::string(dialogName) + " not found in cache");
        return;
    }
    // Set before the duplicate check, so adding a dialog again still changes its weight although
    // the list stays as it is.
    dialog->BaseWeight = weight;
    if (GetDialog(dialog->Name)) {
        Logger::Warning(fmt::format("Dialog {} already present.", dialog->Name));
        return;
    }
    dialogs.push_back(dialog);
}

void DialogSelector::RemoveDialog(std::string_view dialogName) {
    // An empty name throws here, while AddDialog only logs it; a name that is not registered is
    // silently ignored.
    if (dialogName.empty()) throw ArgumentNullException("dialogName");
    const auto found = std::ranges::find(dialogs, dialogName, [](const auto& dialog) { return dialog->Name; });
    if (found != dialogs.end()) dialogs.erase(found);
}

std::shared_ptr<Dialog> DialogSelector::GetDialog(std::string_view name) const {
    const auto found = std::ranges::find(dialogs, name, [](const auto& dialog) { return dialog->Name; });
    return found == dialogs.end() ? nullptr : *found;
}

std::shared_ptr<Dialog> DialogSelector::GetDialog(int id) const {
    const auto found = std::ranges::find(dialogs, id, [](const auto& dialog) { return dialog->Id; });
    return found == dialogs.end() ? nullptr : *found;
}

std::shared_ptr<DialogNode> DialogSelector::GetDialogNode(int dialogId, int nodeId) const {
    const std::shared_ptr<Dialog> dialog = GetDialog(dialogId);
    if (!dialog) return nullptr;
    for (const std::shared_ptr<DialogNode>& node : dialog->GetAllNodes()) {
        if (node->Id == nodeId) return node;
    }
    return nullptr;
}

void DialogSelector::SetDialogSelectionOverride(CharacterBasedDialogSelector selector) {
    // Both states are read before the move below, which may leave the argument unset.
    const bool had = dialogSelectionOverride.IsSet();
    const bool has = selector.IsSet();
    if (!had && has) Logger::Warning("Setting DialogSelectionOverride");
    if (had && has) Logger::Warning("Modifying DialogSelectionOverride");
    if (had && !has) Logger::Warning("Clearing DialogSelectionOverride");
    dialogSelectionOverride = std::move(selector);
}

bool DialogSelector::SelectDialogFor(DialogCharacter* character) {
    if (character && dialogSelectionOverride.IsSet()) {
        // An override that returns null does not end the search; the ranking below then decides.
        if (const std::shared_ptr<Dialog> forced = dialogSelectionOverride(*character)) {
            Logger::Info("Starting dialog: " + forced->Name);
            return DialogManager::Instance().StartDialog(forced);
        }
    }
    if (const std::shared_ptr<Dialog> best = GetBestDialogFor(character)) {
        Logger::Info("Starting dialog: " + best->Name);
        return DialogManager::Instance().StartDialog(best);
    }
    Logger::Warning("Failed to select dialog for : " + (character ? character->ArchetypeName() : std::string("null")));
    return false;
}

std::shared_ptr<Dialog> DialogSelector::GetBestDialogFor(DialogCharacter* character) {
    if (!character) return nullptr;
    if (std::shared_ptr<Dialog> forced = character->DialogForOverride()) return forced;
    std::map<int, std::vector<std::shared_ptr<Dialog>>> byRank;
    const std::string archetype = character->ArchetypeName();
    for (const std::shared_ptr<Dialog>& dialog : dialogs) {
        // Dialogs for several NPCs are skipped here, so only GetRandomDialog can return them.
        if (dialog->NPCs.size() != 1 || dialog->NPCs.front().Name != archetype) continue;
        byRank[RankDialog(*dialog, character)].push_back(dialog);
    }
    // The map is sorted, so its last key is the highest rank. A top rank below 0 counts as nothing
    // to play, while 0 is still accepted.
    const int best = byRank.empty() ? -1 : std::max(-1, byRank.rbegin()->first);
    if (best < 0) {
        Logger::Info("No appropriate dialogs for selection");
        return nullptr;
    }
    const std::vector<std::shared_ptr<Dialog>>& group = byRank.at(best);
    const std::shared_ptr<Dialog>& chosen = group[Dice().Range(0, static_cast<int>(group.size()))];
    Logger::Info(fmt::format("Dialog selected for interaction: {} #{}", chosen->Name, chosen->TimesStartedCount));
    return chosen;
}

std::shared_ptr<Dialog> DialogSelector::GetRandomDialog(bool includeGroupDialogs) {
    std::map<int, std::vector<std::shared_ptr<Dialog>>> byRank;
    for (const std::shared_ptr<Dialog>& dialog : dialogs) {
        if (!includeGroupDialogs && dialog->NPCs.size() != 1) continue;
        // No character is passed, so requirements play no part. Negative ranks are not cut off
        // either: a dialog that was played often can still be drawn if nothing ranks higher.
        byRank[RankDialog(*dialog, nullptr)].push_back(dialog);
    }
    if (byRank.empty()) return nullptr;
    const std::vector<std::shared_ptr<Dialog>>& group = byRank.rbegin()->second;
    return group[Dice().Range(0, static_cast<int>(group.size()))];
}

int DialogSelector::RankDialog(Dialog& dialog, DialogCharacter* interactable) {
    // The upper bound is exclusive, as the index draws above rely on, so a base weight of 5 gives
    // 1 to 5.
    int weight = dialog.BaseWeight > 1 ? Dice().Range(1, dialog.BaseWeight + 1) : 1;
    dialog.Weight = weight;
    // Each start costs 10. With base weight 5, one start leaves at most 5 - 10 = -5, or -4 with a
    // met requirement, which GetBestDialogFor rejects.
    const int played = 10 * dialog.TimesStartedCount;
    if (interactable && !dialog.Requirement.Value.empty()) {
        NpcRequirementsHelper::SetCurrentNpc(Ref<DialogCharacter>(interactable));
        bool met = false;
        try {
            met = Requirement::Compile(Requirement::Functions::Default(), dialog.Requirement.Value)->Evaluate();
        } catch (...) {
            NpcRequirementsHelper::SetCurrentNpc(nullptr);
            throw;
        }
        NpcRequirementsHelper::SetCurrentNpc(nullptr);
        // An exclusive dialog ignores the roll: met and started 3 times, it ranks 100 - 30 = 70.
        // An unmet requirement that is not exclusive only misses the bonus of 1 below.
        if (dialog.Requirement.Exclusive) return met ? 100 - played : C_ignoreDialog;
        if (met) ++weight;
    }
    return weight - played;
}

}  // namespace Praxim
