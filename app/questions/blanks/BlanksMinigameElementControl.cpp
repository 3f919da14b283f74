#include "app/questions/blanks/BlanksMinigameElementControl.h"

#include <algorithm>

#include "app/questions/blanks/BlanksPlaceholder.h"
#include "app/questions/blanks/BlanksPlaceholderData.h"
#include "app/questions/blanks/BlanksTextButton.h"
#include "app/questions/blanks/DynamicText.h"
#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Button.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

namespace {

/// Before the first slot is judged.
constexpr float ResolveStartSeconds = 0.16f;

}  // namespace

void BlanksMinigameElementControl::Describe(TypeBuilder<BlanksMinigameElementControl>& type) {
    using Self = BlanksMinigameElementControl;
    type.Base<MediaQuestionPanel>()
        .Field("expandedScale", &Self::expandedScale)
        .Field("returnSpeed", &Self::returnSpeed)
        .Field("placeholderResolveInterval", &Self::placeholderResolveInterval)
        .Field("wordTemplate", &Self::wordTemplate)
        .Field("placeholderTemplate", &Self::placeholderTemplate)
        .Field("buttonTemplate", &Self::buttonTemplate)
        .Field("buttonOverlayTemplate", &Self::buttonOverlayTemplate)
        .Field("headerParent", &Self::headerParent)
        .Field("buttonsParent", &Self::buttonsParent)
        .Field("overlayParent", &Self::overlayParent)
        .Field("answerButton", &Self::answerButton)
        .Field("hintText", &Self::hintText);
}

void BlanksMinigameElementControl::OnMinigameSet() {
    blanks = std::dynamic_pointer_cast<const BlanksMinigameElement>(Minigame());
    MediaElement media;
    if (blanks) {
        media.Image = blanks->Image;
    } else {
        Log::Write(this, "BlanksMinigameElementControl created without the correct data", LogKind::Error);
    }
    ShowQuestion(media);
    if (answerButton) answerButton->OnClick().AddListener({this, &BlanksMinigameElementControl::Commit});
}

void BlanksMinigameElementControl::BeginShowMinigame() {
    MediaQuestionPanel::BeginShowMinigame();
    for (const Ref<RectTransform>& parent : {headerParent, buttonsParent, overlayParent}) {
        if (!parent) continue;
        for (const Ref<SceneObject>& child : parent->Object().Children()) child->DestroyImmediate();
    }
    buttons.clear();
    indexedPlaceholders.clear();
    if (!blanks) {
        CompleteUnplayable("No blanks question to show");
        return;
    }

    std::vector<std::string> correctWords;
    for (const auto& [type, text] : BlanksPlaceholderData::CreateQuestion(blanks->Statement.Value())) {
        if (type == BlanksPlaceholderData::DataType::Placeholder) {
            CreatePlaceholder(static_cast<int>(correctWords.size()), text);
            correctWords.push_back(text);
        } else {
            CreateWord(text);
        }
    }
    if (correctWords.empty() && blanks->IncorrectAnswers.empty()) {
        if (answerButton) answerButton->Object().SetActive(false);
        if (hintText) hintText->SetActive(false);
        UpdateContinueButton(true, Texts::Get("btn_next_task"));
        CompleteUnplayable("No blanks alternatives!");
        return;
    }
    std::vector<std::string> wrongWords;
    for (const LocalizedString& wrong : blanks->IncorrectAnswers) wrongWords.push_back(wrong.Value());
    std::ranges::shuffle(wrongWords, Engine::Current().State<Random>());
    CreateAnswerButtons(correctWords, wrongWords);

    EvaluateSentence();
    UpdateContinueButton(false, Texts::Get("btn_next_task"));
    gameStartTime = static_cast<float>(Time::UnscaledNow());
}

void BlanksMinigameElementControl::CreateWord(const std::string& text) {
    if (!headerParent) return;
    const Ref<DynamicTextWord> word =
        Instantiate(wordTemplate, headerParent->Object())->GetComponent<DynamicTextWord>();
    if (word) word->Init(nullptr, text, Color::White());
}

void BlanksMinigameElementControl::CreatePlaceholder(int position, const std::string& text) {
    if (!headerParent) return;
    const Ref<BlanksPlaceholder> placeholder =
        Instantiate(placeholderTemplate, headerParent->Object())->GetComponent<BlanksPlaceholder>();
    if (!placeholder) return;
    placeholder->Init(*this, text);
    // Counted from 1, so that they can be told apart on screen.
    placeholder->Object().SetName("Slot" + std::to_string(position + 1));
    indexedPlaceholders[position] = placeholder;
}

void BlanksMinigameElementControl::CreateAnswerButtons(const std::vector<std::string>& correctWords,
                                                       const std::vector<std::string>& wrongWords) {
    if (!buttonsParent) return;
    std::vector<std::string> words = wrongWords;
    words.insert(words.end(), correctWords.begin(), correctWords.end());
    // Their places in the pool are shuffled, so that the missing words do not come last.
    std::vector<std::string> shown = words;
    std::ranges::shuffle(shown, Engine::Current().State<Random>());
    for (const std::string& word : words) {
        const Ref<BlanksTextButton> button =
            Instantiate(buttonTemplate, buttonsParent->Object())->GetComponent<BlanksTextButton>();
        if (!button) continue;
        button->Init(*this, word);
        buttons.push_back(button);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto place = std::ranges::find(shown, buttons[i]->Word());
        buttons[i]->Object().SetSiblingIndex(static_cast<int>(place - shown.begin()));
        *place = {};
    }
}

std::string BlanksMinigameElementControl::GetWikiWords() const {
    if (!blanks) return {};
    std::string words;
    for (const auto& [type, text] : BlanksPlaceholderData::CreateQuestion(blanks->Statement.Value())) words += text;
    return words;
}

bool BlanksMinigameElementControl::CanDrag() const {
    return !isCommitted && !selectedButton;
}

void BlanksMinigameElementControl::BeginDrag(BlanksTextButton& button, Vector2 position) {
    if (!CanDrag()) return;
    selectedButton = button;
    AudioManager::Instance().PlayClipByName("BlanksExtract");
    if (button.Overlay()) button.Overlay()->Follow(position);
    EvaluateSentence();
}

void BlanksMinigameElementControl::DragTo(Vector2 position) {
    if (!selectedButton) return;
    if (selectedButton->Overlay()) selectedButton->Overlay()->SetTarget(position);
    const Ref<BlanksPlaceholder> under = PlaceholderAt(position);
    if (under == hovered) return;
    if (hovered) hovered->SetHovering(false);
    hovered = under;
    if (hovered) hovered->SetHovering(true);
}

void BlanksMinigameElementControl::Drop(Vector2 position) {
    const Ref<BlanksTextButton> button = std::exchange(selectedButton, nullptr);
    if (!button) return;
    if (hovered) hovered->SetHovering(false);
    hovered = nullptr;
    const Ref<BlanksPlaceholder> placeholder = PlaceholderAt(position);
    if (placeholder && !isCommitted) {
        AudioManager::Instance().PlayClipByName("BlanksInsert");
        placeholder->SetButton(button);
    } else {
        button->ResetState(true);
    }
    // The word glides from the finger to where it now rests, and the pool or the slot shows it from then on.
    if (button->Overlay()) {
        const SceneElement& rest =
            placeholder && !isCommitted ? static_cast<const SceneElement&>(*placeholder) : *button;
        button->Overlay()->Settle(RectTransformExtensions::GetScreenRect(rest.GetRectTransform()).Center());
    }
    EvaluateSentence();
}

Ref<BlanksPlaceholder> BlanksMinigameElementControl::PlaceholderAt(Vector2 position) const {
    for (const auto& [index, placeholder] : indexedPlaceholders) {
        if (placeholder && RectTransformExtensions::GetScreenRect(placeholder->GetRectTransform()).Contains(position)) {
            return placeholder;
        }
    }
    return nullptr;
}

bool BlanksMinigameElementControl::IsPlaceholdersFilled() const {
    return std::ranges::all_of(indexedPlaceholders,
                               [](const auto& entry) { return entry.second && entry.second->DelegatedButton(); });
}

void BlanksMinigameElementControl::EvaluateSentence() {
    const bool filled = IsPlaceholdersFilled() && !selectedButton && !isCommitted && !buttons.empty();
    if (answerButton) answerButton->Object().SetActive(filled);
    if (hintText) hintText->SetActive(!filled && !isCommitted);
}

void BlanksMinigameElementControl::Commit() {
    if (isCommitted || !IsPlaceholdersFilled() || selectedButton) return;
    isCommitted = true;
    EvaluateSentence();
    resolveIndex = 0;
    resolveEndTime = static_cast<float>(Time::UnscaledNow());
    resolveTimer = Execute::Delayed(ResolveStartSeconds, {this, &BlanksMinigameElementControl::ResolveNext});
}

void BlanksMinigameElementControl::ResolveNext() {
    const int count = static_cast<int>(indexedPlaceholders.size());
    if (resolveIndex >= count) {
        for (const Ref<BlanksTextButton>& button : buttons) {
            if (button && !button->CurrentPlaceholder()) button->EnableIndicator(false, 0);
        }
        resolveTimer =
            Execute::Delayed(placeholderResolveInterval, {this, &BlanksMinigameElementControl::FinishResolution});
        return;
    }
    const Ref<BlanksPlaceholder>& placeholder = indexedPlaceholders.at(resolveIndex);
    ScoreUpTo(resolveIndex + 1);
    ++resolveIndex;
    if (placeholder) {
        placeholder->ShowVerdict();
        if (const Ref<BlanksTextButton>& button = placeholder->DelegatedButton()) {
            button->EnableIndicator(placeholder->IsCurrentWordCorrect(), 1);
        }
        AudioManager::Instance().PlayClipByName(placeholder->IsCurrentWordCorrect() ? "Correct" : "Incorrect");
    }
    resolveTimer = Execute::Delayed(placeholderResolveInterval, {this, &BlanksMinigameElementControl::ResolveNext});
}

void BlanksMinigameElementControl::FinishResolution() {
    isResolved = true;
    if (hintText) hintText->SetActive(false);
    QuestionComplete.Invoke();
}

void BlanksMinigameElementControl::ScoreUpTo(int count) {
    if (scoredCount >= count) return;
    BlanksPlaceholder::ScoreInformation score;
    score.Perfect = true;
    for (const auto& [index, placeholder] : indexedPlaceholders) {
        if (!placeholder) continue;
        score.Perfect = score.Perfect && placeholder->IsCurrentWordCorrect();
        const Ref<BlanksTextButton>& button = placeholder->DelegatedButton();
        score.SelectedWords.push_back(button ? button->Word() : std::string());
    }
    score.StartTime = gameStartTime;
    score.EndTime = resolveEndTime;
    score.GameResourceId = blanks ? blanks->ResourceId : std::string();
    const int total = static_cast<int>(indexedPlaceholders.size());
    for (; scoredCount < count && scoredCount < total; ++scoredCount) {
        score.Final = scoredCount == total - 1;
        if (const Ref<BlanksPlaceholder>& placeholder = indexedPlaceholders.at(scoredCount)) {
            placeholder->HandleScoring(score);
        }
    }
}

void BlanksMinigameElementControl::StopMinigame() {
    // A learner who leaves while the slots are being judged keeps the points of all of them.
    if (isCommitted) ScoreUpTo(static_cast<int>(indexedPlaceholders.size()));
    MediaQuestionPanel::StopMinigame();
}

void BlanksMinigameElementControl::OnUnload() {
    if (isCommitted) ScoreUpTo(static_cast<int>(indexedPlaceholders.size()));
    if (resolveTimer) resolveTimer->Cancel();
    MediaQuestionPanel::OnUnload();
}

}  // namespace Praxim
