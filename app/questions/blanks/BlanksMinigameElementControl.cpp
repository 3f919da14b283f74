/*
 * Runs a question in which words are dragged from a pool into the gaps of a sentence.
 * BeginShowMinigame cuts the statement into plain words and slots and builds one button per answer
 * word; BeginDrag, DragTo and Drop then move one word at a time, with selectedButton, dragSource
 * and hovered holding the state of that drag. Every pick-up and drop ends in EvaluateSentence,
 * which opens the page's continue button once the slots are full. Continue passes the tap to
 * Commit, which freezes the answer, computes the score and starts the resolution. FinishResolution
 * closes the question, and ScoreRemaining makes up for slots the resolution did not reach.
 */
#include "app/questions/blanks/BlanksMinigameElementControl.h"

#include <algorithm>

#include "app/questions/blanks/BlanksPlaceholder.h"
#include "app/questions/blanks/BlanksPlaceholderData.h"
#include "app/questions/blanks/BlanksResolutionAnimator.h"
#include "app/questions/blanks/BlanksTextButton.h"
#include "app/questions/blanks/DynamicText.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "framework/foundation/collections/MoreEnumerable.h"
#include "framework/foundation/collections/RandomHelper.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void BlanksMinigameElementControl::Describe(TypeBuilder<BlanksMinigameElementControl>& type) {
    using Self = BlanksMinigameElementControl;
    type.Base<MediaQuestionPanel>()
        .Field("expandedScale", &Self::expandedScale)
        .Field("scalingSpeed", &Self::scalingSpeed)
        .Field("returnSpeed", &Self::returnSpeed)
        .Field("btnTweenInterval", &Self::btnTweenInterval)
        .Field("placeholderResolveInterval", &Self::placeholderResolveInterval)
        .Field("minPitch", &Self::minPitch)
        .Field("maxPitch", &Self::maxPitch)
        .Field("shakeDuration", &Self::shakeDuration)
        .Field("shakeStrength", &Self::shakeStrength)
        .Field("shakeVibrato", &Self::shakeVibrato)
        .Field("wordTemplate", &Self::wordTemplate)
        .Field("placeholderTemplate", &Self::placeholderTemplate)
        .Field("buttonTemplate", &Self::buttonTemplate)
        .Field("buttonOverlayTemplate", &Self::buttonOverlayTemplate)
        .Field("headerParent", &Self::headerParent)
        .Field("buttonsParent", &Self::buttonsParent)
        .Field("overlayParent", &Self::overlayParent)
        .Field("hintText", &Self::hintText)
        .Field("extractAudioClip", &Self::extractAudioClip)
        .Field("insertAudioClip", &Self::insertAudioClip)
        .Field("travelAudioClip", &Self::travelAudioClip)
        .Field("previewAudioClip", &Self::previewAudioClip);
}

// An element of another kind makes the cast yield null. The panel is still shown, with empty
// media, and BeginShowMinigame later completes it as unplayable.
void BlanksMinigameElementControl::OnMinigameSet() {
    blanks = std::dynamic_pointer_cast<const BlanksMinigameElement>(Minigame());
    MediaElement media;
    if (blanks) {
        media.Image = blanks->Image;
    } else {
        Log::Write(this, "BlanksMinigameElementControl created without the correct data", LogKind::Error);
    }
    ShowQuestion(media);
}

// Builds the content from scratch, so what an earlier showing left under the three parents is
// removed first.
void BlanksMinigameElementControl::BeginShowMinigame() {
    MediaQuestionPanel::BeginShowMinigame();
    for (const Ref<RectTransform>& parent : {headerParent, buttonsParent, overlayParent}) {
        if (!parent) continue;
        for (const Ref<SceneObject>& child : parent->Object().Children()) child->DestroyImmediate();
    }
    // Both lists refer to the objects just destroyed, so they are emptied before anything is
    // built.
    buttons.clear();
    indexedPlaceholders.clear();
    if (!blanks) {
        CompleteUnplayable("No blanks question to show");
        return;
    }

    std::vector<std::string> correctWords;
    for (const auto& [type, text] : BlanksPlaceholderData::CreateQuestion(blanks->Statement.Value())) {
        if (type == BlanksPlaceholderData::DataType::Placeholder) {
            // The number of answers found so far is the index of the slot, so it is read before
            // the push. In a sentence of word, slot, word, slot, the slots get 0 and 1 and the
            // plain words use up no index.
            CreatePlaceholder(static_cast<int>(correctWords.size()), text);
            correctWords.push_back(text);
        } else {
            CreateWord(text);
        }
    }
    if (correctWords.empty() && blanks->IncorrectAnswers.empty()) {
        if (hintText) hintText->SetActive(false);
        // EvaluateSentence keeps the continue button shut while there are no answer buttons, so it
        // is opened here directly.
        UpdateContinueButton(true, Worded("btn_next_task"));
        CompleteUnplayable("No blanks alternatives!");
        return;
    }
    std::vector<std::string> wrongWords;
    for (const LocalizedString& wrong : blanks->IncorrectAnswers) wrongWords.push_back(wrong.Value());
    std::ranges::shuffle(wrongWords, Engine::Current().State<Random>());
    CreateAnswerButtons(correctWords, wrongWords);
    // The page may show it before it is switched on.
    Execute::OnCondition({this, [this] { return Object().ActiveInHierarchy(); }},
                         {this, [this] { StartRoutine(ShowAndAnimateButtonButtons()); }});

    // Sets the first state of the continue button and the hint. It runs after the buttons are
    // created because it looks at whether there are any.
    EvaluateSentence();
    gameStartTime = static_cast<float>(Time::Now());
}

void BlanksMinigameElementControl::CreateWord(const std::string& text) {
    if (!headerParent) return;
    const Ref<DynamicTextWord> word =
        Instantiate(wordTemplate, headerParent->Object())->GetComponent<DynamicTextWord>();
    if (word) word->Init(nullptr, text, Color::White());
}

// The position counts from 0 and is the key in indexedPlaceholders. A slot that could not be made
// gets no entry, and the later ones keep their own numbers.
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

// The buttons are created and stored with the wrong words first, and only their sibling index
// follows the shuffled order. With wrong "dog", correct "cat" and "mat", and a shuffle of "mat",
// "dog", "cat", the stored buttons dog, cat, mat ask for places 1, 2 and 0.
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
        // A place is blanked once taken, so equal words get different ones: with "a", "b", "a" the
        // first "a" finds place 0 and the second finds place 2.
        const auto place = std::ranges::find(shown, buttons[i]->Word());
        buttons[i]->Object().SetSiblingIndex(static_cast<int>(place - shown.begin()));
        *place = {};
    }
}

// The text of the slots is included, so the result contains the answers. The pieces are joined
// without a separator.
std::string BlanksMinigameElementControl::GetWikiWords() const {
    if (!blanks) return {};
    std::string words;
    for (const auto& [type, text] : BlanksPlaceholderData::CreateQuestion(blanks->Statement.Value())) words += text;
    return words;
}

Routine BlanksMinigameElementControl::ShowAndAnimateButtonButtons() {
    co_await WaitForSeconds(0.1f);
    // A list of its own, kept across the waits, so a change to buttons in the meantime does not
    // disturb the loop.
    const std::vector<Ref<BlanksTextButton>> order = MoreEnumerable::Randomized(buttons);
    for (const Ref<BlanksTextButton>& button : order) {
        if (button && button->Overlay()) button->Overlay()->SetState(BlanksTextButtonOverlay::OverlayState::Sleep);
        co_await WaitForSeconds(btnTweenInterval);
    }
}

// One word moves at a time, and none once the answer is committed.
bool BlanksMinigameElementControl::CanDrag() const {
    return !isCommitted && !selectedButton;
}

// The last argument is the slot the word is taken from, or null when it comes from the pool.
void BlanksMinigameElementControl::BeginDrag(BlanksTextButton& button, Vector2 position, Ref<BlanksPlaceholder> from) {
    if (!CanDrag()) return;
    selectedButton = button;
    dragSource = std::move(from);
    // A word taken out of a slot shows no preview until it has left one, beginning with that slot.
    canPreview = !dragSource;
    // The source slot counts as hovered from the start, so DragTo sees no change until the pointer
    // leaves it, and leaving it is what allows previews.
    Hover(dragSource);
    if (!dragSource) PlayClip(ClipType::ExtractClip, button.AudioSource());
    if (const Ref<BlanksTextButtonOverlay>& overlay = button.Overlay()) {
        // A word at rest takes off from where it is shown.
        if (!overlay->Object().ActiveSelf()) {
            overlay->GetTransform().SetPosition(dragSource ? dragSource->WordPosition() : button.WordPosition());
        }
        overlay->SetPointer(position);
        overlay->SetState(BlanksTextButtonOverlay::OverlayState::Follow);
    }
    timeWithoutInteractable = 0;
    // With a word in hand the sentence counts as unfilled, so this shuts the continue button for
    // the length of the drag.
    EvaluateSentence();
}

// The pointer is followed on every call, but previews and sounds change only when the slot under
// it changes.
void BlanksMinigameElementControl::DragTo(Vector2 position) {
    if (!selectedButton) return;
    const Ref<BlanksTextButtonOverlay>& overlay = selectedButton->Overlay();
    if (overlay) overlay->SetPointer(position);
    const Ref<BlanksPlaceholder> under = TargetAt(position);
    if (under == hovered) return;
    using enum BlanksTextButtonOverlay::OverlayState;
    // Leaving a slot undoes its preview before the next one is entered. It also sets canPreview,
    // so a word pulled out of one slot straight into its neighbour is previewed there.
    if (hovered) {
        hovered->SetHovering(false);
        hovered->EndPreview(false);
        if (overlay) overlay->SetState(Follow);
        canPreview = true;
    }
    Hover(under);
    if (!hovered || !canPreview) return;
    PlayClip(ClipType::PreviewClip, hovered->AudioSource());
    hovered->SetHovering(true);
    hovered->Preview(*selectedButton);
    if (overlay) overlay->SetState(InPreviewOnPlaceholder);
}

void BlanksMinigameElementControl::Drop(Vector2 position) {
    // The selection is cleared before anything else, because EvaluateSentence at the end would
    // otherwise still see a drag and keep the continue button shut.
    const Ref<BlanksTextButton> button = std::exchange(selectedButton, nullptr);
    const Ref<BlanksPlaceholder> source = std::exchange(dragSource, nullptr);
    if (!button) return;
    // This must be asked before the hover is cleared below, since TargetAt relies on the
    // remembered area. After a commit no slot takes the word, and it goes back by ResetState.
    const Ref<BlanksPlaceholder> placeholder = isCommitted ? nullptr : TargetAt(position);
    if (hovered) {
        hovered->SetHovering(false);
        hovered->EndPreview(false);
    }
    Hover(nullptr);
    if (placeholder) {
        PlayClip(ClipType::InsertClip, source ? source->AudioSource() : button->AudioSource());
        placeholder->SetButton(button);
        if (button->Overlay()) button->Overlay()->SetState(BlanksTextButtonOverlay::OverlayState::PlacedInPlaceholder);
    } else {
        button->ResetState(true);
    }
    timeWithoutInteractable = 0;
    // Comes after the word is placed or sent back, so that the slots are judged in their new
    // state.
    EvaluateSentence();
}

void BlanksMinigameElementControl::PlayClip(ClipType clip, const Ref<AudioSource>& source) {
    switch (clip) {
        case ClipType::ExtractClip: return PlayClipWithRandomPitch(extractAudioClip, source, 0.8f);
        case ClipType::InsertClip: return PlayClipWithRandomPitch(insertAudioClip, source, 1);
        case ClipType::PreviewClip: return PlayClipWithRandomPitch(previewAudioClip, source, 1);
        case ClipType::TravelClip: return PlayClipWithRandomPitch(travelAudioClip, source, 0.4f);
    }
}

// Stays silent when the clip or the source is missing or the audio manager mutes everything. Each
// play draws a new pitch between minPitch and maxPitch.
void BlanksMinigameElementControl::PlayClipWithRandomPitch(const std::shared_ptr<AudioClip>& clip,
                                                           const Ref<AudioSource>& source, float volume) {
    if (!clip || !source || (AudioManager::Exists() && AudioManager::Self().MuteAll)) return;
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(RandomHelper::Shared().Range(minPitch, maxPitch));
    source->Play();
}

// Shakes the words still in the pool when nothing has been dragged for longer than
// InactivityTimeBeforeShake. A held word keeps the timer at zero.
void BlanksMinigameElementControl::OnUpdate() {
    if (isCommitted || buttons.empty()) return;
    if (selectedButton) {
        timeWithoutInteractable = 0;
        return;
    }
    timeWithoutInteractable += Time::DeltaTime();
    if (timeWithoutInteractable <= InactivityTimeBeforeShake) return;
    // Restarted before the check for full slots, so that check runs once per waiting period and
    // not in every frame.
    timeWithoutInteractable = 0;
    if (IsPlaceholdersFilled()) return;
    for (const Ref<BlanksTextButton>& button : buttons) {
        if (button && !button->CurrentPlaceholder()) button->Shake();
    }
}

// Slots are tried in the order of their index, so the lower one wins where two overlap.
Ref<BlanksPlaceholder> BlanksMinigameElementControl::PlaceholderAt(Vector2 position) const {
    for (const auto& [index, placeholder] : indexedPlaceholders) {
        if (placeholder && RectTransformExtensions::GetScreenRect(placeholder->GetRectTransform()).Contains(position)) {
            return placeholder;
        }
    }
    return nullptr;
}

// The hovered slot is tested against the area it had when the hover began, not its present one. If
// it spanned 100 to 200 and has since shrunk to end at 150, a pointer at 190 still targets it,
// which keeps the target from flickering when the layout shifts.
Ref<BlanksPlaceholder> BlanksMinigameElementControl::TargetAt(Vector2 position) const {
    return hovered && hoveredArea.Contains(position) ? hovered : PlaceholderAt(position);
}

// Sets the slot and its area together, as TargetAt needs them to match. Change hovered only
// through here.
void BlanksMinigameElementControl::Hover(Ref<BlanksPlaceholder> placeholder) {
    hovered = std::move(placeholder);
    hoveredArea = hovered ? RectTransformExtensions::GetScreenRect(hovered->GetRectTransform()) : Rect();
}

// True when there are no slots at all, which is why EvaluateSentence also asks for buttons.
bool BlanksMinigameElementControl::IsPlaceholdersFilled() const {
    return std::ranges::all_of(indexedPlaceholders,
                               [](const auto& entry) { return entry.second && entry.second->DelegatedButton(); });
}

void BlanksMinigameElementControl::EvaluateSentence() {
    // From the commit on, the continue button belongs to Commit and the resolution.
    if (isCommitted) return;
    const bool filled = IsPlaceholdersFilled() && !selectedButton && !buttons.empty();
    // The page's button commits the answer once every slot holds a word.
    UpdateContinueButton(filled, Worded(filled ? "btn_answer" : "btn_next_task"));
    if (hintText) hintText->SetActive(!filled);
}

void BlanksMinigameElementControl::Commit() {
    // Continue calls this without checking anything, so an early or repeated tap must end here
    // without effect.
    if (isCommitted || !IsPlaceholdersFilled() || selectedButton) return;
    // Set before the resolution starts, since it stops dragging, shaking and EvaluateSentence
    // while the slots are resolved.
    isCommitted = true;
    if (hintText) hintText->SetActive(false);
    // Until the resolution is over.
    UpdateContinueButton(false, Worded("btn_next_task"));
    const std::string resourceId = blanks ? blanks->ResourceId : std::string();
    // The score is fixed now, from the words as they stand, so ScoreRemaining can still hand it
    // out if the resolution is cut short.
    committed = BlanksResolutionAnimator::SentenceScore(resourceId, indexedPlaceholders, gameStartTime);
    BlanksResolutionAnimator::ResolvePlaceholdersPromise(this, resourceId, buttons, indexedPlaceholders,
                                                         placeholderResolveInterval, gameStartTime)
        .Then(this, &BlanksMinigameElementControl::FinishResolution)
        .Catch(this,
               [this](const Error& error) {
                   // The learner keeps every slot's points, and can go on.
                   Log::Write(this, "The resolution failed: " + error.Message(), LogKind::Error);
                   // Called on its own because FinishResolution returns at once if it has already
                   // run.
                   ScoreRemaining();
                   FinishResolution();
               })
        .Done();
}

// The first tap on a full sentence commits it. Taps during the resolution also return true and
// change nothing; only after it is over does false let the page move on.
bool BlanksMinigameElementControl::Continue(QuestionsPage&) {
    if (isResolved) return false;
    Commit();
    return true;
}

void BlanksMinigameElementControl::FinishResolution() {
    // The exchange lets the rest run a single time, so QuestionComplete is not raised twice from
    // here.
    if (std::exchange(isResolved, true)) return;
    ScoreRemaining();
    if (hintText) hintText->SetActive(false);
    QuestionComplete.Invoke();
}

// Gives the committed score to each slot that has none yet, and nothing before a commit. Only the
// highest position is marked Final: with slots 0, 1 and 2 and slot 0 already scored, slot 1 gets
// false and slot 2 gets true.
void BlanksMinigameElementControl::ScoreRemaining() {
    if (!isCommitted) return;
    const int last = indexedPlaceholders.empty() ? -1 : indexedPlaceholders.rbegin()->first;
    for (const auto& [position, placeholder] : indexedPlaceholders) {
        if (!placeholder || placeholder->IsScored()) continue;
        BlanksPlaceholder::ScoreInformation score = committed;
        score.Final = position == last;
        placeholder->HandleScoring(score);
    }
}

void BlanksMinigameElementControl::StopMinigame() {
    // A learner who leaves while the slots are being resolved keeps the points of all of them.
    ScoreRemaining();
    MediaQuestionPanel::StopMinigame();
}

void BlanksMinigameElementControl::OnUnload() {
    // The slots are scored before the base class unloads the panel. Those scored earlier, for
    // instance by StopMinigame, are passed over.
    ScoreRemaining();
    MediaQuestionPanel::OnUnload();
}

}  // namespace Praxim
