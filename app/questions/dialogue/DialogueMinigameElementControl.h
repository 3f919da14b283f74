#pragma once

#include <memory>
#include <vector>

#include "app/questions/panels/QuestionPanel.h"
#include "engine/scene/Routine.h"
#include "engine/ui/text/Icon.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

struct DialogNode;
struct DialogueMinigameElement;
class DialogTextEvent;
class FadeButtonGroup;
class FeedbackEventMessage;
class RawImage;
class RectTransform;
class TextNodeFrame;

/// A conversation with 3D characters as a question: the stage renders the characters into the panel, the dialog
/// plays line by line, and at each choice the panel offers the learner's replies as buttons. Each reply is scored as
/// an answer of its own, and the question is complete when the conversation ends.
class DialogueMinigameElementControl final : public QuestionPanel {
public:
    static void Describe(TypeBuilder<DialogueMinigameElementControl>& type);

    /// The replies' text size for the longest reply, in characters.
    static int GetFontSize(int maxCharacters);
    /// The points of one reply: its score definitions, else its dialog scores, else what its colour says.
    static int GetScore(const DialogNode& node);

    void BeginShowMinigame() override;
    /// Lets the line on screen go on at once; the skip button's.
    void SkipNode();

    const std::shared_ptr<const DialogueMinigameElement>& Dialogue() const { return dialogue; }
    const std::vector<Ref<QuizButton>>& Buttons() const { return buttons; }
    bool IsInDialogue() const { return isInDialogue; }
    bool IsFadingAnswers() const { return isFadingAnswers; }
    const std::string& QuestionText() const { return questionText; }
    bool ShowSkipButton() const { return showSkipButton; }
    bool ShowBubble() const { return showBubble; }
    /// The colour of the reply last chosen, which the note that tells what it led to is marked with.
    const Color& ReplyColor() const { return replyColor; }
    /// The icon of that note: what the reply last chosen was, as its button marks it, so that right and wrong differ
    /// by more than the colour; a bulb while no reply was chosen yet.
    const IconName& ReplyMark() const { return replyMark; }

    /// With the position of the chosen reply.
    EngineEvent<int> AlternativeSelected;

protected:
    void OnMinigameSet() override;
    void OnUnload() override;

private:
    void OnUpdate() override { FitTheScreen(); }
    /// On a canvas shorter than a phone's, as a tablet's held upright, the line and the replies lie closer together,
    /// so that three replies of two lines show under the stage, which is lower there too.
    void FitTheScreen();
    /// Waits until the stage has a width, then stages the dialogue; nothing once the panel is gone.
    static Routine StartWhenPlaced(Ref<DialogueMinigameElementControl> self);
    Routine PlaceAndStart();
    void EndDialogue();
    void SubscribeToDialog(bool subscribed);
    void DialogTextEventHandler(DialogTextEvent& message);
    void DialogSelectionHandler(DialogEvent::NodeSelectionRequired& message);
    void DialogEndHandler(DialogEvent::End& message);
    void FeedbackHandler(FeedbackEventMessage& message);
    void ShowAlternatives();
    void MakeButtons(const std::vector<std::shared_ptr<DialogNode>>& alternatives);
    void OnAnswerSelected(QuizButton& button);
    void OnAnswersFaded();

    Ref<SceneObject> dialogButtonTemplate;
    Ref<RectTransform> buttonsContainer;
    Ref<RawImage> characterImage;
    std::vector<Ref<QuizButton>> buttons;
    std::vector<std::shared_ptr<DialogNode>> dialogAlternatives;
    bool isInDialogue = false;
    StringObservable questionText{this, "QuestionText"};
    BoolObservable showSkipButton{this, "ShowSkipButton"};
    BoolObservable showBubble{this, "ShowBubble"};
    ColorObservable replyColor{this, "ReplyColor", Color(0, 0, 0, 0)};
    Observable<IconName> replyMark{this, "ReplyMark", IconName("lightbulb")};
    std::shared_ptr<TextNodeFrame> currentNodeFrame;
    bool isFadingAnswers = false;
    bool shouldShowSkipButton = false;
    bool shouldForceNext = false;
    std::shared_ptr<TextNodeFrame> forceNextNode;
    std::shared_ptr<FadeButtonGroup> currentFadeGroup;
    std::vector<std::shared_ptr<DialogNode>> currentAlternatives;
    std::shared_ptr<const DialogueMinigameElement> dialogue;
    /// The canvas height that the spacing was last fitted for.
    float fittedFor = -1;
    /// The spacing of the column and of the replies as the template gives them, for a tall canvas.
    float columnSpacing = 0, replySpacing = 0;
};

}  // namespace Praxim
