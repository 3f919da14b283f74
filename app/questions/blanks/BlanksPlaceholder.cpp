#include "app/questions/blanks/BlanksPlaceholder.h"

#include <limits>

#include "app/questions/blanks/BlanksMinigameElementControl.h"
#include "app/questions/blanks/BlanksTextButton.h"
#include "app/questions/blanks/DynamicText.h"
#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/startup/FeatureToggles.h"
#include "engine/core/Unicode.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/text/Text.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"

namespace Praxim {

void BlanksPlaceholder::Describe(TypeBuilder<BlanksPlaceholder>& type) {
    type.Base<QuizButton>()
        .Field("wordTemplate", &BlanksPlaceholder::wordTemplate)
        .Field("container", &BlanksPlaceholder::container)
        .Field("emptyLine", &BlanksPlaceholder::emptyLine)
        .Field("hoverFrame", &BlanksPlaceholder::hoverFrame);
}

void BlanksPlaceholder::Init(BlanksMinigameElementControl& panel, std::string word) {
    owner = panel;
    correctWord = std::move(word);
    SetHovering(false);
    ClearWord();
}

void BlanksPlaceholder::SetButton(Ref<BlanksTextButton> button) {
    if (delegatedButton && delegatedButton != button) delegatedButton->SetPlaceholder(nullptr);
    delegatedButton = std::move(button);
    if (!delegatedButton) {
        ClearWord();
        return;
    }
    delegatedButton->SetPlaceholder(this);
    CreateWord(delegatedButton->Word());
    SetHovering(false);
}

void BlanksPlaceholder::ResetState() {
    ClearWord();
    delegatedButton = nullptr;
}

void BlanksPlaceholder::SetHovering(bool value) {
    if (hoverFrame) hoverFrame->SetActive(value);
}

void BlanksPlaceholder::CreateWord(const std::string& text) {
    ClearWord();
    if (!container || !wordTemplate) return;
    const Ref<DynamicTextWord> word = Instantiate(wordTemplate, container->Object())->GetComponent<DynamicTextWord>();
    if (!word) return;
    word->Init(nullptr, text, Color::White());
    placedWords.push_back(word);
    if (emptyLine) emptyLine->SetActive(false);
}

void BlanksPlaceholder::ClearWord() {
    placedWords.clear();
    if (container) {
        for (const Ref<SceneObject>& child : container->Object().Children()) child->DestroyImmediate();
    }
    if (emptyLine) emptyLine->SetActive(true);
}

void BlanksPlaceholder::ShowVerdict() {
    const Color color = ScoreColor();
    if (!IsCurrentWordCorrect()) CreateWord(correctWord);
    for (const Ref<DynamicTextWord>& word : placedWords) {
        if (!word) continue;
        for (const Ref<DynamicTextKey>& key : word->Keys()) {
            if (key && key->Text()) key->Text()->SetColor(color);
        }
    }
    if (emptyLine) {
        emptyLine->SetActive(true);
        if (const Ref<Graphic> line = emptyLine->GetComponent<Graphic>()) line->SetColor(color);
    }
}

void BlanksPlaceholder::HandleScoring(const ScoreInformation& score) {
    std::optional<int> timeBonus;
    if (score.Final && score.Perfect && owner) {
        if (const auto& element = owner->Minigame())
            timeBonus = element->GetTimeBonus(score.EndTime - score.StartTime, 20);
    }
    const Rect rect = RectTransformExtensions::GetScreenRect(GetRectTransform());
    // The slot's own points only: the score handler adds no time bonus of its own.
    EventBus::Publish(PraximScoreEventMessage(
        GetScoringDefinition(), EventLocation::Screen(rect.Center().x, rect.Max().y), IsCurrentWordCorrect(), true,
        std::nullopt, std::numeric_limits<float>::infinity(), timeBonus));
}

bool BlanksPlaceholder::WantsDrag(const PointerData&) const {
    return owner && owner->CanDrag() && delegatedButton;
}

void BlanksPlaceholder::OnBeginDrag(const PointerData& pointer) {
    if (!owner || !WantsDrag(pointer)) return;
    const Ref<BlanksTextButton> button = delegatedButton;
    ResetState();
    owner->BeginDrag(*button, pointer.Position);
}

void BlanksPlaceholder::OnDrag(const PointerData& pointer) {
    if (owner && owner->SelectedButton()) owner->DragTo(pointer.Position);
}

void BlanksPlaceholder::OnEndDrag(const PointerData& pointer) {
    if (owner && owner->SelectedButton()) owner->Drop(pointer.Position);
}

bool BlanksPlaceholder::IsCurrentWordCorrect() const {
    return delegatedButton && delegatedButton->Word() == correctWord;
}

Color BlanksPlaceholder::ScoreColor() const {
    return IsCurrentWordCorrect() ? ThemeColors::Current().Positive : ThemeColors::Current().Negative;
}

ScoringDefinition BlanksPlaceholder::GetScoringDefinition() const {
    return PraximScoreHandler::Instance().GetScoringDefinition(IsCurrentWordCorrect());
}

std::string BlanksPlaceholder::ToString() const {
    return "Correct: " + correctWord + ", Current: " + (delegatedButton ? delegatedButton->Word() : "None");
}

}  // namespace Praxim
