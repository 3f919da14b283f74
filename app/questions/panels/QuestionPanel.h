#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/EngineEvent.h"
#include "framework/events/binding/Observable.h"
#include "framework/events/relays/EventLocation.h"
#include "framework/foundation/components/ObservableBehaviour.h"
#include "framework/services/scoring/ScoringDefinition.h"
#include "framework/services/texts/LocalizedString.h"

namespace Praxim {

class MinigameElementBase;
namespace Quiz {
class LoadingCircle;
}
class QuestionsPage;
class QuizButton;
class RichText;

/// How a label reads in the language of the moment: whoever shows it words it again when the language changes.
using LabelWording = Delegate<std::string()>;

/// What a question wants of the page's continue button.
struct ContinueButtonUpdate {
    ContinueButtonUpdate(bool isEnabled, LabelWording wording)
        : Wording(std::move(wording)), Text(Wording()), IsEnabled(isEnabled) {}

    LabelWording Wording;
    std::string Text;
    bool IsEnabled;
};

using ContinueButtonUpdateEvent = EngineEvent<const ContinueButtonUpdate&>;

/// The base of every question kind's panel. The questions page makes one from the kind's template, hands it its element
/// while the previous question is still on screen, and then calls, in this order: `BeginShowMinigame` as it slides in,
/// `EndShowMinigame` once it is in place, `Continue` on each click of the continue button, `StopMinigame` when the
/// next question shows, and `Unload` before it destroys the panel. The kind answers through score messages on the bus,
/// `ContinueButtonUpdate` and, once its answer is final, `QuestionComplete`.
class QuestionPanel : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<QuestionPanel>& type);

    /// Keeps the element, reads whether the page is to continue by itself, and lets the kind build its view.
    void SetMinigame(std::shared_ptr<MinigameElementBase> minigame);
    /// Drops every listener of the panel's events, then lets the kind let go of what it holds.
    void Unload();
    /// Asks the page to change its continue button, whose label follows the language from then on.
    void UpdateContinueButton(bool isEnabled, LabelWording wording);

    /// "Select n to continue" for the answers still to pick; empty for a single one when `blankOnOneTotal`.
    static std::string GetRemainingAnswersText(int currentAnswers, int totalAnswers, bool blankOnOneTotal);
    static LabelWording RemainingAnswersWording(int currentAnswers, int totalAnswers, bool blankOnOneTotal);
    /// A token's text, in whichever language is chosen when it is read.
    static LabelWording Worded(std::string token);
    /// A label of figures only, the same in every language.
    static LabelWording Unworded(std::string text);
    /// The answer's own definition, else the one that the score handler gives its verdict.
    ScoringDefinition GetScoringDefinition(const QuizButton& button) const;
    /// Where a score popup for the button starts, in screen pixels: the middle of its top edge.
    Vector2 GetEventPosition(const QuizButton& button) const;

    virtual void BeginShowMinigame();
    virtual void EndShowMinigame();
    virtual void StopMinigame();
    virtual int GetNumAnswers() const { return 4; }
    /// What the page looks the wiki up with.
    virtual std::string GetWikiWords() const { return {}; }
    /// True when the kind took the click itself; false lets the page move on.
    virtual bool Continue(QuestionsPage& /*questionsPage*/) { return false; }

    const std::shared_ptr<MinigameElementBase>& Minigame() const { return minigame; }
    float HeightAvailable() const { return heightAvailable; }
    void SetHeightAvailable(float value) { heightAvailable = value; }
    /// A kind whose template brings its own buttons to end it, so that the page's continue button has no use.
    bool HasOwnButtons() const { return hasOwnButtons; }
    bool ShouldAutoContinue() const { return shouldAutoContinue; }
    void SetShouldAutoContinue(bool value) { shouldAutoContinue = value; }
    bool IsImageLoading() const { return isImageLoading; }
    bool IsVideoLoading() const { return isVideoLoading; }
    bool IsPanelActive() const { return isPanelActive; }
    bool HasStarted() const { return hasStarted; }
    /// The game's seconds at which it came into place, which answer times are measured from; they stand still while a
    /// prompt holds the question.
    double QuestionStartTime() const { return questionStartTime; }

    /// Free for a kind or a template of its own; the page neither writes nor reads them.
    std::string BottomText;
    bool AnsweredCorrect = false;

    EngineEvent<> AnswersCreated;
    EngineEvent<> QuestionComplete;
    ContinueButtonUpdateEvent ContinueButtonUpdate;

protected:
    /// The kind builds its view from `Minigame` here.
    virtual void OnMinigameSet() {}
    /// The kind lets go of media, listeners and dialogs here.
    virtual void OnUnload() {}
    /// The language has changed: the kind words again what it put together from texts and numbers.
    virtual void Reword() {}
    /// Shows the wording in the kind's footer, and words it again whenever the language changes.
    void ShowFooter(const Ref<RichText>& footer, LabelWording wording);
    /// Shows the question's own text in `shown`, in the language chosen now and in each one chosen while it shows.
    void ShowQuestionText(StringObservable& shown, const LocalizedString& text);

    /// What every kind does when its answer is final: hints on the buttons that were not picked, which then turn off.
    static void ShowCorrectHints(std::span<const Ref<QuizButton>> buttons);
    /// Publishes the score of picking an answer; `answers` go to analytics. The sound can be left to the handler.
    static void PublishPick(const std::optional<ScoringDefinition>& definition, std::optional<EventLocation> location,
                            bool isCorrect, bool countsTowardsPercentage,
                            std::optional<std::vector<std::string>> answers, std::string overrideSound = {});

    /// For content that cannot be played as it stands: logs why, and lets the learner go on without an answer.
    void CompleteUnplayable(std::string_view reason);

    void SetIsImageLoading(bool value) { isImageLoading = value; }
    void SetIsVideoLoading(bool value) { isVideoLoading = value; }

private:
    void OnLanguageChanged(const std::string& language);
    /// Shows the footer's wording, and the footer only when it has one.
    void WordFooter();
    void ShowLoadingCircle();
    void HideLoadingCircle();

    /// Spins while the panel's picture or video is still on its way; a template may leave it out.
    Ref<Quiz::LoadingCircle> videoImageLoadingCircle;
    Ref<RichText> footer;
    LabelWording footerWording;
    StringObservable* questionShownIn = nullptr;
    LocalizedString questionText;
    float heightAvailable = 0;
    bool shouldAutoContinue = false;
    std::shared_ptr<MinigameElementBase> minigame;
    bool isImageLoading = false;
    bool isVideoLoading = false;
    bool isPanelActive = false;
    bool hasOwnButtons = false;
    double questionStartTime = 0;
    bool hasStarted = false;
};

}  // namespace Praxim
