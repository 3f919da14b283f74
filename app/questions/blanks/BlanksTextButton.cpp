/*
 * Keeps the resting half of a draggable word: the button holds the slot its word occupies and
 * works out its look from that and from the state of its overlay. Init must come before dragging,
 * since the drag handlers do nothing without an owner, and drags are handed on to that panel.
 * UpdateLook runs again on each change of slot or overlay state, until EnableIndicator fixes the
 * look with the verdict.
 */
#include "app/questions/blanks/BlanksTextButton.h"

#include "app/questions/blanks/BlanksMinigameElementControl.h"
#include "app/questions/blanks/BlanksPlaceholder.h"
#include "app/startup/FeatureToggles.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/styling/cascade/QuorbleElement.h"
#include "framework/styling/cascade/SwitchedOffLook.h"

namespace Praxim {

namespace {

void SetGroupAlpha(SceneObject& object, float alpha) {
    const Ref<CanvasGroup> group = object.GetOrAddComponent<CanvasGroup>();
    group->SetIgnoreParentGroups(true);
    group->SetAlpha(alpha);
}

}  // namespace

void BlanksTextButton::Describe(TypeBuilder<BlanksTextButton>& type) {
    type.Base<QuizButton>()
        .Field("foundationComponent", &BlanksTextButton::foundationComponent)
        .Field("foundationText", &BlanksTextButton::foundationText)
        .Field("correctIndicator", &BlanksTextButton::correctIndicator)
        .Field("incorrectIndicator", &BlanksTextButton::incorrectIndicator);
}

void BlanksTextButton::OnCreated() {
    QuizButton::OnCreated();
    audioSource = Object().GetComponentInChildren<Praxim::AudioSource>();
}

void BlanksTextButton::Init(BlanksMinigameElementControl& panel, const std::string& text) {
    owner = panel;
    word = text;
    if (foundationText) foundationText->SetText(word);
    if (correctIndicator) correctIndicator->SetActive(false);
    if (incorrectIndicator) incorrectIndicator->SetActive(false);
    // Without an overlay parent no overlay is made, and UpdateLook then treats the word as already
    // landed, so it shows at once.
    if (const Ref<RectTransform>& parent = panel.OverlayParent()) {
        overlay = Instantiate(panel.ButtonOverlayTemplate(), parent->Object())->GetComponent<BlanksTextButtonOverlay>();
    }
    if (overlay) overlay->Init(panel, *this, word);
    UpdateLook();
}

Ref<RectTransform> BlanksTextButton::ParentRectTransform() const {
    const Ref<SceneObject> parent = Object().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector3 BlanksTextButton::WordPosition() const {
    const Vector2 centre =
        RectTransformExtensions::GetScreenRect(foundationText ? foundationText->GetRectTransform() : GetRectTransform())
            .Center();
    return {centre.x, centre.y, 0};
}

void BlanksTextButton::SetPlaceholder(Ref<BlanksPlaceholder> placeholder) {
    currentPlaceholder = std::move(placeholder);
    UpdateLook();
}

void BlanksTextButton::ResetState(bool playSound) {
    if (playSound && owner) owner->PlayClip(BlanksMinigameElementControl::ClipType::TravelClip, audioSource);
    // Cleared before the overlay changes state, because SetState calls back into UpdateLook, which
    // would otherwise still see the slot and quieten the card. The UpdateLook call below covers a
    // button without an overlay.
    currentPlaceholder = nullptr;
    if (overlay) overlay->SetState(BlanksTextButtonOverlay::OverlayState::Sleep);
    UpdateLook();
}

void BlanksTextButton::UpdateLook() {
    if (isResolved) return;
    using enum BlanksTextButtonOverlay::OverlayState;
    const auto state = overlay ? overlay->CurrentOverlayState() : DeepSleep;
    // Landing is remembered for good. On the first flight in, the state is Sleep and hasLanded is
    // false, so alpha is 0; DeepSleep turns it to 1, and a later Sleep, on the way back from a
    // slot, keeps it at 1. ResolutionAnimation shows the button even if its word has not landed.
    if (state == DeepSleep) hasLanded = true;
    const bool away = currentPlaceholder || state == Follow || state == InPreviewOnPlaceholder;
    SetGroupAlpha(Object(), hasLanded || state == ResolutionAnimation ? 1 : 0);
    ShowAway(away);
}

void BlanksTextButton::ShowAway(bool away) {
    // The card goes quiet as a control that does not answer, and its word stays readable on it (a faded word would
    // fall below a readable contrast).
    if (!foundationComponent) return;
    const Ref<QuorbleElement> card = foundationComponent->GetComponent<QuorbleElement>();
    // Only the empty state and the switched-off one are replaced here; a card in another state
    // keeps it.
    if (card && (card->State().empty() || card->State() == SwitchedOffLook::State))
        card->SetState(away ? std::string(SwitchedOffLook::State) : std::string());
}

void BlanksTextButton::Shake() {
    if (!owner) return;
    RectTransform& card = foundationComponent ? *foundationComponent : GetRectTransform();
    // Ends a running shake first, so that its kill handler resets the rotation before the new
    // shake starts.
    shakeTween.Kill(true);
    ShakeSettings settings;
    settings.Vibrato = owner->ShakeVibrato();
    shakeTween = Tweens::ShakeRotation(card, {0, 0, owner->ShakeStrength()}, owner->ShakeDuration(), settings)
                     .SetEase(Ease::OutQuad)
                     .OnKill({this, [this] {
                                  RectTransform& shaken =
                                      foundationComponent ? *foundationComponent : GetRectTransform();
                                  // The identity rotation: a shake cut short would otherwise leave
                                  // the card tilted.
                                  shaken.SetLocalRotation(Quaternion(1, 0, 0, 0));
                              }});
}

void BlanksTextButton::EnableIndicator(bool correctTick, float opacity, std::optional<float> overrideTextOpacity) {
    isResolved = true;
    shakeTween.Kill(true);
    // Called directly, because UpdateLook does nothing once isResolved is set.
    ShowAway(false);
    for (const Ref<SceneObject>& indicator : {correctIndicator, incorrectIndicator}) {
        if (indicator) SetGroupAlpha(*indicator, opacity);
    }
    // At opacity 0 both marks stay inactive, and the word's colour alone carries the verdict.
    if (correctIndicator) correctIndicator->SetActive(correctTick && opacity > 0);
    if (incorrectIndicator) incorrectIndicator->SetActive(!correctTick && opacity > 0);
    if (!foundationText) return;
    // A styled word takes the style sheet's verdict colour: one set here would be painted over as its card stops
    // looking away.
    if (const Ref<QuorbleElement> style = foundationText->Object().GetComponent<QuorbleElement>()) {
        style->SetState(correctTick ? "positive-score" : "negative-score");
    } else {
        const ThemeColors& colors = ThemeColors::Current();
        foundationText->SetColor(correctTick ? colors.Positive : colors.Negative);
    }
    if (overrideTextOpacity) SetGroupAlpha(foundationText->Object(), *overrideTextOpacity);
}

bool BlanksTextButton::WantsDrag(const PointerData&) const {
    using enum BlanksTextButtonOverlay::OverlayState;
    const auto state = overlay ? overlay->CurrentOverlayState() : DeepSleep;
    // Sleep is allowed as well as DeepSleep, so a word can be caught while it is still gliding to
    // the pool. A word in a slot cannot be dragged from here.
    return owner && owner->CanDrag() && !currentPlaceholder && (state == Sleep || state == DeepSleep);
}

void BlanksTextButton::OnBeginDrag(const PointerData& pointer) {
    if (owner && WantsDrag(pointer)) owner->BeginDrag(*this, pointer.Position);
}

void BlanksTextButton::OnDrag(const PointerData& pointer) {
    // The panel's selection decides, so a drag that OnBeginDrag refused does not move the word of
    // another selected button.
    if (owner && owner->SelectedButton() == this) owner->DragTo(pointer.Position);
}

void BlanksTextButton::OnEndDrag(const PointerData& pointer) {
    if (owner && owner->SelectedButton() == this) owner->Drop(pointer.Position);
}

}  // namespace Praxim
