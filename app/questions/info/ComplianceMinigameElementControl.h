#pragma once

#include <memory>

#include "app/questions/panels/MediaQuestionPanel.h"

namespace Praxim {

class Button;
class Toggle;
struct InfoMinigameElement;

/// A text that the learner confirms with a check box and accepts, or declines. Either ends the whole scenario at
/// once, as completed or not; the questions after it are not played. A text accepted before is only shown again,
/// with the box ticked and a way back.
class ComplianceMinigameElementControl final : public MediaQuestionPanel {
public:
    static void Describe(TypeBuilder<ComplianceMinigameElementControl>& type);

    void BeginShowMinigame() override;

    /// Accept can be tapped exactly while the box is ticked.
    void OnToggleInteraction();
    /// Earns the points of a right answer, which are not shown, and ends the scenario as completed.
    void Accept();
    void Decline() { EndGame(false); }
    /// Offered only for a text accepted before; leaves the scenario as the way out of the questions does.
    void Back() { EndGame(false); }

    /// None when the panel was given another kind of element.
    const std::shared_ptr<const InfoMinigameElement>& Element() const { return element; }
    bool WasAcceptedBefore() const { return wasAcceptedBefore; }

private:
    void OnMinigameSet() override;
    void OnUnload() override;
    void HideTopBar();
    void EndGame(bool completed);
    /// Points of a suppressed answer still count; they only fly nowhere.
    static void SuppressScorePopups(bool suppress);

    std::shared_ptr<const InfoMinigameElement> element;
    Ref<Toggle> toggle;
    Ref<Button> acceptButton;
    Ref<Button> declineButton;
    Ref<Button> backButton;
    bool wasAcceptedBefore = false;
    bool hasEnded = false;
};

}  // namespace Praxim
