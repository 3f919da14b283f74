#include "app/questions/bubbles/BubblesPanel.h"

#include <algorithm>

#include "app/questions/bubbles/QuizBubblesButton.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "framework/foundation/collections/MoreEnumerable.h"
#include "framework/foundation/collections/RandomHelper.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/ui/animations/PunchTween.h"

namespace Praxim {

namespace {

/// How long a right pick's text stays after its punch.
constexpr float PositiveTextSeconds = 1.2f;

}  // namespace

void BubblesPanel::Describe(TypeBuilder<BubblesPanel>& type) {
    type.Base<MediaQuestionPanel>()
        .Field("bubbleAnswersButtonTemplate", &BubblesPanel::bubbleAnswersButtonTemplate)
        .Field("buttonsContainer", &BubblesPanel::buttonsContainer)
        .Field("positiveTextTemplate", &BubblesPanel::positiveTextTemplate)
        .Field("positiveTextParent", &BubblesPanel::positiveTextParent)
        .Field("footerText", &BubblesPanel::footerText);
}

int BubblesPanel::NumberOfCorrect() const {
    if (!element) return 0;
    return static_cast<int>(
        std::ranges::count_if(element->Answers, [](const auto& answer) { return answer && answer->IsCorrect; }));
}

bool BubblesPanel::IsCorectAll() const {
    return std::ranges::all_of(picks, &QuestionAnswer::IsCorrect);
}

void BubblesPanel::OnMinigameSet() {
    element = std::dynamic_pointer_cast<const BubblesMinigameElement>(Minigame());
    if (!element) {
        Log::Write(this, "Unable to parse the Element from a Minigame to an BubblesTextMinigameElement",
                   LogKind::Error);
        return;
    }
    ShowQuestion(element->Question);

    buttons.clear();
    picks.clear();
    for (const Ref<SceneObject>& child : buttonsContainer->Object().Children()) {
        if (child) child->DestroyImmediate();
    }
    ClearLeftovers();
    const Ref<RectTransform> area = SpawnArea();
    const Vector2 centre = area ? area->GetRect().Center() : Vector2(0);
    Random& random = RandomHelper::Shared();
    for (const auto& answer : MoreEnumerable::Randomized(element->Answers)) {
        if (!answer) continue;
        const Ref<QuizBubblesButton> bubble =
            Instantiate(bubbleAnswersButtonTemplate)->GetComponent<QuizBubblesButton>();
        bubble->Object().SetParent(buttonsContainer->Object(), Keep::LocalPlacement);
        bubble->Object().SetName(answer->ResourceId);
        bubble->SetOwner(this);
        bubble->AnswerSelected.AddListener({this, &BubblesPanel::OnAnswerSelected});
        bubble->SetQuestionAnswer(QuestionAnswer::Of(answer));
        buttons.push_back(bubble);
        const Vector2 offset(static_cast<float>(random.Range(-SpawnSpread, SpawnSpread)),
                             static_cast<float>(random.Range(-SpawnSpread, SpawnSpread)));
        bubble->GetRectTransform().SetAnchoredPosition(centre + offset);
        OnBubbleCreated(*bubble);
    }
}

void BubblesPanel::BeginShowMinigame() {
    MediaQuestionPanel::BeginShowMinigame();
    ShowRemaining(0);
}

void BubblesPanel::ShowRemaining(int picked) {
    const int required = NumberOfRequired();
    const LabelWording remaining =
        required == 1 || picked >= required ? Unworded("") : RemainingAnswersWording(picked, required, true);
    ShowFooter(footerText, remaining);
    UpdateContinueButton(false, remaining);
}

void BubblesPanel::OnAnswerSelected(QuizButton& button) {
    picks.push_back(button.Answer());
    button.ShowFeedback();
    OnPicked(button.IsAnswerCorrect());
    if (NumberOfRequired() > 1) {
        ShowRemaining(NumberOfSelected());
        HandleEndOfGame(button);
        return;
    }
    ShowCorrectHintAll();
    PublishPick(GetScoringDefinition(button), EventLocation::Screen(GetEventPosition(button)), button.IsAnswerCorrect(),
                true, std::vector<std::string>{button.Answer().AnswerResourceId});
    QuestionComplete.Invoke();
}

void BubblesPanel::HandleEndOfGame(QuizButton& button) {
    const EventLocation location = EventLocation::Screen(GetEventPosition(button));
    if (NumberOfSelected() < NumberOfRequired()) {
        PublishPick(GetScoringDefinition(button), location, button.IsAnswerCorrect(), false, std::nullopt);
        return;
    }
    ShowCorrectHintAll();
    // The question counts as answered right only when every pick was right, not only the last one.
    const bool allCorrect = IsCorectAll();
    std::vector<std::string> ids;
    for (const QuestionAnswer& picked : picks) ids.push_back(picked.AnswerResourceId);
    PublishPick(GetScoringDefinition(button), location, allCorrect, true, std::move(ids),
                allCorrect ? "CorrectDouble" : "");
    QuestionComplete.Invoke();
}

void BubblesPanel::ShowCorrectHintAll() {
    ShowCorrectHints(buttons);
}

void BubblesPanel::AddPositiveText(const std::string& text) {
    if (!positiveTextTemplate || !positiveTextParent) return;
    const Ref<SceneObject> shown = Instantiate(positiveTextTemplate, positiveTextParent);
    if (const Ref<TextGraphic> label = shown->GetComponentInChildren<TextGraphic>()) label->SetText(text);
    if (const Ref<PunchTweenBehaviour> punch = shown->GetComponent<PunchTweenBehaviour>()) punch->Play();
    shown->Destroy(PositiveTextSeconds);
}

std::string BubblesPanel::GetWikiWords() const {
    return element ? WikiWordsWith(element->Answers) : QuestionText();
}

}  // namespace Praxim
