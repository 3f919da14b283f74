/*
 * Keeps two things apart: the word button a slot holds, which decides the verdict, and the letters
 * it shows, which are only a picture and can be swapped for a preview or for the right word. Init
 * ties the slot to its panel and has to come first, as dragging goes through that panel. A drag
 * starts here, but the panel carries the word from then on. In the resolution AdjustBarSize moves
 * a fill target letter by letter and OnUpdate eases the bar towards it, while HandleScoring
 * publishes the points.
 */
#include "app/questions/blanks/BlanksPlaceholder.h"

#include <algorithm>
#include <limits>

#include "app/navigation/util/Util.h"
#include "app/questions/blanks/BlanksMinigameElementControl.h"
#include "app/questions/blanks/BlanksTextButton.h"
#include "app/questions/blanks/DynamicText.h"
#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/shell/game/PraximAnalytics.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/startup/FeatureToggles.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Unicode.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/styling/cascade/QuorbleElement.h"
#include "framework/ui/animations/PunchTween.h"

namespace Praxim {

namespace {

/// How long a letter takes to punch away.
constexpr float KeyFadeSeconds = 0.3f;

// Cuts by whole characters rather than bytes, so a letter of several bytes still fills a single
// key. Empty text gives an empty list.
std::vector<std::string> CharactersOf(const std::string& text) {
    std::vector<std::string> characters;
    size_t offset = 0;
    while (offset < text.size()) {
        const size_t begin = offset;
        Unicode::Next(text, offset);
        characters.push_back(text.substr(begin, offset - begin));
    }
    return characters;
}

}  // namespace

void BlanksPlaceholder::Describe(TypeBuilder<BlanksPlaceholder>& type) {
    using Self = BlanksPlaceholder;
    type.Base<QuizButton>()
        .Field("fillSpeed", &Self::fillSpeed)
        .Field("lineFillImage", &Self::lineFillImage)
        .Field("positiveParticleSystem", &Self::positiveParticleSystem)
        .Field("effectParent", &Self::effectParent)
        .Field("wordTemplate", &Self::wordTemplate)
        .Field("container", &Self::container)
        .Field("hoverFrame", &Self::hoverFrame)
        .Field("correctIndicator", &Self::correctIndicator)
        .Field("incorrectIndicator", &Self::incorrectIndicator);
}

void BlanksPlaceholder::OnCreated() {
    QuizButton::OnCreated();
    audioSource = Object().GetComponentInChildren<Praxim::AudioSource>();
}

// Leaves isScored as it is: nothing clears that flag, so a slot publishes its points once in its
// life, even if it were initialised again. The verdict icons stay hidden until EndBar.
void BlanksPlaceholder::Init(BlanksMinigameElementControl& panel, std::string word) {
    owner = panel;
    correctWord = std::move(word);
    SetHovering(false);
    ClearWord();
    if (lineFillImage) lineFillImage->SetFillAmount(0);
    for (const Ref<SceneObject>& indicator : {correctIndicator, incorrectIndicator}) {
        if (indicator) indicator->SetActive(false);
    }
}

// Setting the word that is already here must not send it back to the pool, so only a different one
// is reset. Null empties the slot and resets the button that was there, unlike ResetState, which
// leaves that button alone.
void BlanksPlaceholder::SetButton(Ref<BlanksTextButton> button) {
    if (delegatedButton && delegatedButton != button) {
        delegatedButton->ResetState(false);
    }
    delegatedButton = std::move(button);
    if (!delegatedButton) {
        ClearWord();
        return;
    }
    delegatedButton->SetPlaceholder(this);
    CreateWord(delegatedButton->Word());
    SetHovering(false);
}

// Does not tell the button. A drag out of the slot needs it so: the word is about to follow the
// finger, not to go home.
void BlanksPlaceholder::ResetState() {
    ClearWord();
    delegatedButton = nullptr;
}

// Changes the letters only. delegatedButton stays, so the verdict and EndPreview still go by the
// slot's own word.
void BlanksPlaceholder::Preview(const BlanksTextButton& button) {
    CreateWord(button.Word());
}

void BlanksPlaceholder::EndPreview(bool overrideDelegateButton) {
    if (overrideDelegateButton || !delegatedButton) {
        ClearWord();
    } else {
        CreateWord(delegatedButton->Word());
    }
}

void BlanksPlaceholder::SetHovering(bool value) {
    isHovering = value;
    if (hoverFrame) hoverFrame->SetActive(value);
}

// Clears first, so placedWords holds one word at most. AnimateWrongWord relies on that when it
// counts the keys of the whole list but indexes into its first word.
void BlanksPlaceholder::CreateWord(const std::string& text) {
    ClearWord();
    if (!container || !wordTemplate) return;
    const Ref<DynamicTextWord> word = Instantiate(wordTemplate, container->Object())->GetComponent<DynamicTextWord>();
    if (!word) return;
    word->Init(nullptr, text, DefaultKeyColor());
    placedWords.push_back(word);
    // The layout element is on only while the slot is empty; ClearWord turns it back on.
    if (const Ref<LayoutElement> element = container->GetComponent<LayoutElement>()) element->SetEnabled(false);
}

void BlanksPlaceholder::ClearWord() {
    placedWords.clear();
    if (!container) return;
    // At once, so the old letters are gone before CreateWord puts a new word into the same
    // container.
    for (const Ref<SceneObject>& child : container->Object().Children()) child->DestroyImmediate();
    if (const Ref<LayoutElement> element = container->GetComponent<LayoutElement>()) element->SetEnabled(true);
}

Ref<DynamicTextKey> BlanksPlaceholder::AddKey(const std::string& character) {
    if (placedWords.empty() || !placedWords.back()) return nullptr;
    return placedWords.back()->AddKey(nullptr, character, DefaultKeyColor());
}

int BlanksPlaceholder::GetKeyAmount(const std::vector<Ref<DynamicTextWord>>& words) {
    int count = 0;
    for (const Ref<DynamicTextWord>& word : words) {
        if (word) count += static_cast<int>(word->Keys().size());
    }
    return count;
}

// Has to come before AdjustBarSize, which holds isAnimatingWord until its bar is full and punches
// the same keys itself.
void BlanksPlaceholder::FadeOutText() {
    if (isAnimatingWord) {
        Log::Write(this, "Cannot fade out text, since it is currently animating", LogKind::Error);
        return;
    }
    for (const Ref<DynamicTextWord>& word : placedWords) {
        if (!word) continue;
        for (const Ref<DynamicTextKey>& key : word->Keys()) {
            if (key) TransformKey(*key);
        }
    }
}

void BlanksPlaceholder::TransformKey(DynamicTextKey& key) {
    if (const Ref<PunchTweenBehaviour> punch = key.Object().GetComponent<PunchTweenBehaviour>()) punch->Play();
    // Through the tint, which the style sheet leaves alone.
    if (const Ref<RichText>& text = key.Text()) text->FadeTint(Color(1, 1, 1, 0), KeyFadeSeconds);
}

void BlanksPlaceholder::StartBar() {
    targetFill = 0;
    isFillingBar = true;
    if (!lineFillImage) return;
    lineFillImage->SetFillAmount(0);
    // The style sheet's verdict colours, where the bar takes classes; the theme's otherwise.
    if (const Ref<QuorbleElement> style = lineFillImage->Object().GetComponent<QuorbleElement>()) {
        style->SetState(IsCurrentWordCorrect() ? "positive-score" : "negative-score");
    } else {
        lineFillImage->SetColor(ScoreColor());
    }
}

// Jumps to full, because the easing only nears its target and the last target set by the letter
// loops is still short of 1. With isFillingBar off, OnUpdate then leaves the bar alone.
void BlanksPlaceholder::EndBar() {
    targetFill = 1;
    isFillingBar = false;
    if (lineFillImage) lineFillImage->SetFillAmount(1);
    const bool correct = IsCurrentWordCorrect();
    if (correctIndicator) correctIndicator->SetActive(correct);
    if (incorrectIndicator) incorrectIndicator->SetActive(!correct);
}

// The flag stays up across the waits in between. A slot without a word takes the wrong branch.
Routine BlanksPlaceholder::AdjustBarSize(float duration) {
    isAnimatingWord = true;
    if (IsCurrentWordCorrect()) {
        co_await AnimateCorrectWord(duration);
    } else {
        co_await AnimateWrongWord(duration);
    }
    isAnimatingWord = false;
}

Routine BlanksPlaceholder::AnimateCorrectWord(float duration) {
    StartBar();
    std::vector<Ref<DynamicTextKey>> keys;
    for (const Ref<DynamicTextWord>& word : placedWords) {
        if (word) keys.insert(keys.end(), word->Keys().begin(), word->Keys().end());
    }
    const int total = static_cast<int>(keys.size());
    // Four letters over 0.16 seconds wait 0.04 each and aim the bar at 0, 0.25, 0.5 and 0.75.
    // Without letters the loop is skipped, and the division by zero with it.
    for (int i = 0; i < total; ++i) {
        if (keys[i]) TransformKey(*keys[i]);
        targetFill = Util::Normalize(static_cast<float>(i), 0, static_cast<float>(total));
        co_await WaitForSeconds(duration / static_cast<float>(total));
    }
    EndBar();
}

// Rewrites the learner's letters in place. With "cats" where "dog" belongs there are four rounds:
// three keys turn into d, o and g, and the fourth becomes surplus. With "at" where "cart" belongs,
// two keys turn into c and a, and AddKey appends r and t. An empty slot first gets a blank word to
// hold the new keys.
Routine BlanksPlaceholder::AnimateWrongWord(float duration) {
    StartBar();
    if (placedWords.empty()) CreateWord({});
    const Ref<DynamicTextWord> word = placedWords.empty() ? nullptr : placedWords.front();
    const std::vector<std::string> characters = CharactersOf(correctWord);
    const int existing = GetKeyAmount(placedWords);
    const int iterations = std::max(existing, static_cast<int>(characters.size()));
    // Past the right word's end the learner's letters go; they are destroyed together once the bar is full.
    std::vector<Ref<DynamicTextKey>> surplus;
    // A slot that cannot show a word skips the letters, but its bar still ends full.
    for (int i = 0; i < iterations && word; ++i) {
        Ref<DynamicTextKey> key;
        if (i < existing) {
            key = word->Keys()[static_cast<size_t>(i)];
            if (i < static_cast<int>(characters.size())) {
                if (key && key->Text()) key->Text()->SetText(characters[static_cast<size_t>(i)]);
            } else {
                surplus.push_back(key);
            }
        } else {
            // In range: i is at least existing here and below iterations, which can then only be
            // the right word's length.
            key = AddKey(characters[static_cast<size_t>(i)]);
        }
        if (key) TransformKey(*key);
        targetFill = Util::Normalize(static_cast<float>(i), 0, static_cast<float>(iterations));
        co_await WaitForSeconds(duration / static_cast<float>(iterations));
    }
    if (word) {
        // Surplus keys leave the word's list before their objects are destroyed, so the list keeps
        // no key that is gone.
        std::erase_if(word->Keys(),
                      [&](const Ref<DynamicTextKey>& key) { return std::ranges::find(surplus, key) != surplus.end(); });
        word->SetWord(correctWord);
    }
    for (const Ref<DynamicTextKey>& key : surplus) {
        if (key) key->Object().Destroy();
    }
    EndBar();
}

void BlanksPlaceholder::OnUpdate() {
    if (!isFillingBar || !lineFillImage) return;
    // Covers a share of the remaining gap each frame: 20 percent at a fillSpeed of 10 and a frame
    // of 0.02 seconds. The clamp keeps a frame longer than 0.1 seconds from overshooting.
    lineFillImage->SetFillAmount(Lerp(lineFillImage->FillAmount(), targetFill, Clamp01(fillSpeed * Time::DeltaTime())));
}

// The flag is set before anything is published, so a second call only logs. Points go by the word
// the learner left here, whatever letters the slot shows by now.
void BlanksPlaceholder::HandleScoring(const ScoreInformation& score) {
    if (std::exchange(isScored, true)) {
        Log::Write(this, "Already scored: " + ToString(), LogKind::Error);
        return;
    }
    std::optional<int> timeBonus;
    // Needs both flags, so a slot in mid-sentence, or any slot of a sentence with a wrong word,
    // publishes without a time bonus.
    if (score.Final && score.Perfect && owner) {
        if (const auto& element = owner->Minigame())
            timeBonus = element->GetTimeBonus(score.EndTime - score.StartTime, 20);
        // The whole sentence is one answer; it is reported with the slot that ends it.
        PraximAnalytics::Answer(score.GameResourceId, score.EndTime - score.StartTime, score.SelectedWords, true);
    }
    const Rect rect = RectTransformExtensions::GetScreenRect(GetRectTransform());
    const bool correct = IsCurrentWordCorrect();
    // The slot's own points only: the score handler adds no time bonus of its own.
    EventBus::Publish(PraximScoreEventMessage(GetScoringDefinition(),
                                              EventLocation::Screen(rect.Center().x, rect.Max().y), correct, true,
                                              std::nullopt, std::numeric_limits<float>::infinity(), timeBonus));
    if (correct && positiveParticleSystem) {
        const Ref<SceneObject> effect =
            Instantiate(positiveParticleSystem, effectParent ? effectParent->Object() : Object());
        const Vector2 centre = rect.Center();
        effect->GetTransform().SetPosition({centre.x, centre.y, 0});
    }
}

bool BlanksPlaceholder::WantsDrag(const PointerData&) const {
    return owner && owner->CanDrag() && delegatedButton;
}

void BlanksPlaceholder::OnBeginDrag(const PointerData& pointer) {
    if (!owner || !WantsDrag(pointer)) return;
    // A copy, since ResetState empties delegatedButton before the panel takes the word over.
    const Ref<BlanksTextButton> button = delegatedButton;
    owner->PlayClip(BlanksMinigameElementControl::ClipType::ExtractClip, audioSource);
    ResetState();
    owner->BeginDrag(*button, pointer.Position, this);
}

// The slot gave its word away in OnBeginDrag, so only the panel can tell whether one is still
// being dragged.
void BlanksPlaceholder::OnDrag(const PointerData& pointer) {
    if (owner && owner->SelectedButton()) owner->DragTo(pointer.Position);
}

void BlanksPlaceholder::OnEndDrag(const PointerData& pointer) {
    if (owner && owner->SelectedButton()) owner->Drop(pointer.Position);
}

// Worked out anew at each call, so whatever keeps asking follows the slot when the layout moves
// it. Without a container the slot's own rectangle serves.
Vector3 BlanksPlaceholder::WordPosition() const {
    const Vector2 centre = RectTransformExtensions::GetScreenRect(container ? *container : GetRectTransform()).Center();
    return {centre.x, centre.y, 0};
}

// An empty slot is wrong. Only the held button counts, not the letters shown, so the verdict
// survives AnimateWrongWord spelling out the solution.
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
