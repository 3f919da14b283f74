#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/backend/analytics/Analytics.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/dialog/model/Dialog.h"

namespace Praxim {

/// Reports every alternative that the player picks, with its scores and colour, the choice before it, and the best
/// scoring alternative that was there to pick.
class DialogNodeSelectionTracking {
public:
    static constexpr char C_analyticsEventName[] = "DialogNodeSelection";

    struct DialogNodeSelectionEventData : Analytics::EventData {
        static void Describe(TypeBuilder<DialogNodeSelectionEventData>& type);

        std::string NodeId;
        /// The previous choice of the dialog; none for its first.
        std::optional<std::string> ParentNodeId;
        std::string Color;
        std::vector<DialogScore> Scores;
        std::string BestSiblingId;
        std::vector<DialogScore> BestSiblingScores;
    };

    /// Once at start-up: on when the dialog analytics settings ask for it.
    static void AutoInit();
    static void SetActive(bool active);
    static void OnDialogNodeSelected(DialogEvent::NodeSelected& message);
    /// The data of a choice, before the previous one is remembered.
    static DialogNodeSelectionEventData DataFor(const DialogNode& chosen);
};

}  // namespace Praxim
