/*
 * Runs a moving word as a state machine: SetState applies what changes once, and OnUpdate does the
 * movement of each frame. Init leaves the word parked in PreInit, where it waits until a caller
 * sets Sleep to start the flight in; the only step to another state it takes by itself is from
 * Sleep to DeepSleep, on arrival. Each state change also makes the pool button refresh its look.
 * In ResolutionAnimation a provider can supply the position, and textScoreColor holds the colour.
 */
#include "app/questions/blanks/BlanksTextButtonOverlay.h"

#include "app/questions/blanks/BlanksMinigameElementControl.h"
#include "app/questions/blanks/BlanksPlaceholder.h"
#include "app/questions/blanks/BlanksTextButton.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "framework/foundation/collections/RandomHelper.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/styling/cascade/QuorbleElement.h"

namespace Praxim {

namespace {

// Each frame covers only a share of what is left, so scale and position would creep towards their
// goals; within these distances they snap to them.
constexpr float ScaleTolerance = 0.01f;
constexpr float ArrivalDistance = 0.1f;

Vector2 CentreOf(const Component& component) {
    return RectTransformExtensions::GetScreenRect(component.GetRectTransform()).Center();
}

}  // namespace

void BlanksTextButtonOverlay::Describe(TypeBuilder<BlanksTextButtonOverlay>& type) {
    using Self = BlanksTextButtonOverlay;
    type.Base<Component>()
        .Field("text", &Self::text)
        .Field("chip", &Self::chip)
        .Field("placedFontSize", &Self::placedFontSize)
        .Field("returnedFontSize", &Self::returnedFontSize);
}

void BlanksTextButtonOverlay::Init(BlanksMinigameElementControl& panel, BlanksTextButton& button,
                                   const std::string& word) {
    owner = panel;
    targetButton = button;
    if (!text) text = Object().GetComponentInChildren<RichText>();
    group = Object().GetOrAddComponent<CanvasGroup>();
    // Pointers reach the words and slots below it. Unseen until it is parked.
    group->SetBlocksRaycasts(false);
    group->SetAlpha(0);
    if (text) {
        text->SetText(word);
        text->SetEnabled(false);
    }
    Execute::OnEndOfFrame({this, [this] {
                               // The pool button is laid out by now.
                               SetTextEnabled(true);
                               group->SetAlpha(1);
                               if (targetButton)
                                   GetRectTransform().SetSizeDelta(targetButton->GetRectTransform().GetRect().Size());
                               // A state set by a caller during the frame wins; only a word still
                               // in PreInit has its side drawn and its card shown here.
                               if (state == OverlayState::PreInit) SetState(OverlayState::PreInit);
                           }});
}

void BlanksTextButtonOverlay::SetState(OverlayState value) {
    state = value;
    switch (state) {
        // The side is drawn here and not in OnUpdate, so the word keeps to one side while it
        // waits.
        case OverlayState::PreInit: entrySide = RandomHelper::Shared().Range(0, 2) == 0 ? -1.0f : 1.0f; [[fallthrough]];
        case OverlayState::Sleep:
            Object().SetActive(true);
            ShowChip(false);
            break;
        case OverlayState::Follow:
        case OverlayState::InPreviewOnPlaceholder:
            Object().SetActive(true);
            Object().SetAsLastSibling();
            ShowChip(true);
            break;
        // Leaves the active flag alone: the word glides on from where it was let go, and OnUpdate
        // hides it on arrival. The scale drops to 1 at once, as this state does not ease it.
        case OverlayState::PlacedInPlaceholder: GetTransform().SetLocalScale(Vector3(1)); break;
        case OverlayState::DeepSleep: Object().SetActive(false); break;
        case OverlayState::ResolutionAnimation:
            // Arrival in the pool or in a slot has switched the object off, so it is switched on
            // again here.
            Object().SetActive(true);
            if (chip) chip->SetActive(false);
            GetTransform().SetLocalScale(Vector3(1));
            break;
    }
    if (targetButton) targetButton->UpdateLook();
}

void BlanksTextButtonOverlay::ShowChip(bool lifted) {
    // The style sheet's colours: those of a pool word at rest, or of one that is picked up.
    if (chip) {
        chip->SetActive(true);
        if (const Ref<QuorbleElement> style = chip->GetComponent<QuorbleElement>())
            style->SetState(lifted ? "primary" : "surface");
    }
    if (const Ref<QuorbleElement> style = text ? text->Object().GetComponent<QuorbleElement>() : nullptr)
        style->SetState(lifted ? "primary-content" : "surface-content");
}

void BlanksTextButtonOverlay::OnUpdate() {
    if (!owner || !targetButton) return;
    const float dt = Time::DeltaTime();
    Transform& transform = GetTransform();
    const auto scaleTowards = [&](float goal) {
        // Clamping the share to 1 keeps a long frame from overshooting. With a speed of 10 and a
        // frame of 0.05 s half the gap is closed: from 1 towards 1.2 gives 1.1, then 1.15.
        const float scale = Lerp(transform.LocalScale().x, goal, Clamp01(owner->ScalingSpeed() * dt));
        transform.SetLocalScale(Vector3(std::abs(scale - goal) < ScaleTolerance ? goal : scale));
    };
    switch (state) {
        case OverlayState::PreInit: {
            const Ref<RectTransform>& pool = targetButton->ParentRectTransform();
            const float width = pool ? RectTransformExtensions::GetWidth(*pool) : 0;
            const Vector2 centre = owner->OverlayParent() ? CentreOf(*owner->OverlayParent()) : Vector2{};
            // One pool width to the side of the overlay parent's centre, worked out each frame so
            // that it follows the layout. With a centre of 500 and a width of 800 the word waits
            // at -300 or 1300.
            transform.SetPosition({centre.x + entrySide * width, CentreOf(*targetButton).y, 0});
            break;
        }
        case OverlayState::Sleep:
            scaleTowards(1);
            if (MoveTo(CentreOf(*targetButton))) SetState(OverlayState::DeepSleep);
            break;
        case OverlayState::Follow:
        case OverlayState::InPreviewOnPlaceholder:
            scaleTowards(owner->ExpandedScale());
            MoveTo(pointer);
            break;
        case OverlayState::PlacedInPlaceholder:
            if (const Ref<BlanksPlaceholder>& placeholder = targetButton->CurrentPlaceholder()) {
                // Only the object is switched off; the state stays PlacedInPlaceholder, since
                // DeepSleep stands for a word back in the pool.
                if (MoveTo(CentreOf(*placeholder))) Object().SetActive(false);
            }
            break;
        case OverlayState::DeepSleep: break;
        case OverlayState::ResolutionAnimation:
            UpdateColor();
            if (positionProvider) transform.SetPosition(positionProvider());
            break;
    }
}

// Takes its speed from the owner, so Init has to come first. A share of 0.2 turns 100 units left
// into 80, then 64. Even a step that reaches the target returns false; the next call finds the
// word there and returns true.
bool BlanksTextButtonOverlay::MoveTo(Vector2 target) {
    Transform& transform = GetTransform();
    const Vector2 position(transform.Position());
    if (glm::distance(position, target) > ArrivalDistance) {
        const Vector2 next = Lerp(position, target, Clamp01(owner->ReturnSpeed() * Time::DeltaTime()));
        transform.SetPosition({next.x, next.y, 0});
        return false;
    }
    transform.SetPosition({target.x, target.y, 0});
    return true;
}

void BlanksTextButtonOverlay::UpdateColor() {
    // Elsewhere the style sheet colours it, by its card.
    if (textScoreColor) SetTextColor(*textScoreColor);
}

void BlanksTextButtonOverlay::SetTextBold(bool bold) {
    if (text) text->SetWeight(bold ? FontWeight::Bold : FontWeight::Regular);
}

void BlanksTextButtonOverlay::SetTextEnabled(bool enabled) {
    if (text) text->SetEnabled(enabled);
}

Promise BlanksTextButtonOverlay::AnimateTextColor(Color color, float duration) {
    // Fixes the present colour as the start, so UpdateColor has nothing different to paint before
    // the tween's first step.
    textScoreColor = TextColor();
    colorTween.Kill();
    if (duration <= 0) {
        textScoreColor = color;
        UpdateColor();
        return Promise::Resolved();
    }
    colorTween = Tweens::To(this, &BlanksTextButtonOverlay::TextColor, &BlanksTextButtonOverlay::SetTextColor, color,
                            duration * 0.5f);
    return colorTween.AsPromise();
}

Promise BlanksTextButtonOverlay::AnimateFontSize(float size, float duration) {
    // A size already reached needs no tween, so the caller does not wait out the duration.
    if (std::abs(FontSize() - size) < 0.001f) return Promise::Resolved();
    fontTween.Kill();
    fontTween =
        Tweens::To(this, &BlanksTextButtonOverlay::FontSize, &BlanksTextButtonOverlay::SetFontSize, size, duration);
    return fontTween.AsPromise();
}

float BlanksTextButtonOverlay::FontSize() const {
    return text ? text->FontSize() : 0;
}

void BlanksTextButtonOverlay::SetFontSize(float size) {
    if (text) text->SetFontSize(size);
}

Color BlanksTextButtonOverlay::TextColor() const {
    return textScoreColor.value_or(text ? text->GetColor() : Color::White());
}

void BlanksTextButtonOverlay::SetTextColor(Color color) {
    // Recorded as well as painted: UpdateColor repaints from textScoreColor in each frame of the
    // resolution and would otherwise undo the tween's steps.
    textScoreColor = color;
    if (text) text->SetColor(color);
}

std::string BlanksTextButtonOverlay::ToString() const {
    return text ? text->GetText() : std::string();
}

}  // namespace Praxim
