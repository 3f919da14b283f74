/*
 * Resizes a panel by a dragged bar, turns a ranged value into an image's fill, quits from a button
 * and picks interface sizes by screen width. The four parts share no state. The resizer finds its
 * panel on the first frame, takes the pointer's place on press and applies the difference on each
 * drag. The progress indicator sends changes of value and limits through one update, which sets or
 * animates the progress that fills the image.
 */
#include "framework/ui/components/PanelWidgets.h"

#include <limits>

#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Button.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"

namespace Praxim {

void PanelResizer::Describe(TypeBuilder<PanelResizer>& type) {
    using Self = PanelResizer;
    type.Base<Component>()
        .Field("minSize", &Self::minSize)
        .Field("syncMinSizeOnStart", &Self::syncMinSizeOnStart)
        .Field("maxSize", &Self::maxSize)
        .Field("maxScreenWidthPercentage", &Self::maxScreenWidthPercentage)
        .Field("resizerBarMinWidth", &Self::resizerBarMinWidth)
        .Field("resizerBarMaxWidth", &Self::resizerBarMaxWidth);
}

PanelResizer::PanelResizer() = default;
PanelResizer::~PanelResizer() = default;

// The panel to resize is the parent of the bar's object. Without one the limits stay as given and
// pressing or dragging changes no size.
void PanelResizer::OnFirstFrame() {
    if (const SceneObject* parent = Object().ParentOrNull()) resizeTarget = &parent->GetRectTransform();
    canvas = GetComponentInParent<Canvas>();
    if (!resizeTarget) return;
    const Vector2 size = resizeTarget->Size();
    if (syncMinSizeOnStart) minSize = size;
    // A panel that starts at 300 by 400 may then grow to 3000 by 4000, before the canvas limit on
    // its width.
    if (maxSize == Vector2()) maxSize = size * 10.0f;
    RectTransformExtensions::SetWidth(GetRectTransform(), resizerBarMinWidth);
}

Vector2 PanelResizer::InPanel(const PointerData& pointer) const {
    return resizeTarget ? Vector2(resizeTarget->InverseTransformPoint({pointer.Position, 0})) : pointer.Position;
}

void PanelResizer::TweenBar(float width, float seconds) {
    // The running tween is stopped first, so that two never set the bar's width against each
    // other. The new one starts from the width reached so far.
    currentTween.Kill();
    RectTransform& bar = GetRectTransform();
    currentTween =
        Tweens::FromTo(
            &bar, [&bar](float value) { RectTransformExtensions::SetWidth(bar, value); }, bar.Size().x, width, seconds)
            .SetEase(Ease::OutExpo, 0.2f);
}

void PanelResizer::OnPointerDown(const PointerData& pointer) {
    if (!resizeTarget) return;
    resizeTarget->Object().SetSiblingIndex(resizeTarget->Object().Parent()->ChildCount() - 1);
    previousPointerPosition = InPanel(pointer);
}

void PanelResizer::OnBeginDrag(const PointerData&) {
    const float width = GetRectTransform().Size().x;
    // The time shrinks with the way left to go: with bar widths of 7 and 14 it takes 2 seconds
    // from 7, 1 second from 10.5 and none from 14.
    TweenBar(resizerBarMaxWidth, 2 * InverseLerp(resizerBarMaxWidth, resizerBarMinWidth, width));
}

void PanelResizer::OnDrag(const PointerData& pointer) {
    if (!resizeTarget) return;
    const Vector2 current = InPanel(pointer);
    // On a canvas 1000 wide with a share of 0.8 the panel stops at 800, or at maxSize.x if that is
    // less. Without a canvas the product is so large that maxSize.x decides in practice.
    const float widest =
        std::min(maxSize.x, (canvas ? canvas->GetRectTransform().Size().x : std::numeric_limits<float>::max()) *
                                maxScreenWidthPercentage);
    const Vector2 size = resizeTarget->Size();
    // Moving left lowers the pointer's x, so going from 10 to -5 adds 15 to the width. The height
    // is only held within its limits. The upper bounds are raised to the minimum where needed,
    // because std::clamp requires ordered bounds: with a minimum of 900 and a widest of 800 the
    // width is 900.
    resizeTarget->SetSize(
        {std::clamp(size.x + previousPointerPosition.x - current.x, minSize.x, std::max(widest, minSize.x)),
         std::clamp(size.y, minSize.y, std::max(maxSize.y, minSize.y))});
    // The panel has moved under the pointer; what was the pointer's place in it is measured again.
    previousPointerPosition = InPanel(pointer);
}

void PanelResizer::OnEndDrag(const PointerData&) {
    const float width = GetRectTransform().Size().x;
    TweenBar(resizerBarMinWidth, InverseLerp(resizerBarMinWidth, resizerBarMaxWidth, width));
}

void ProgressIndicator::Describe(TypeBuilder<ProgressIndicator>& type) {
    using Self = ProgressIndicator;
    type.Base<ObservableBehaviour>()
        .Field("value", &Self::value, &Self::SetValue)
        .Field("isAnimated", &Self::isAnimated)
        .Field("animationDuration", &Self::animationDuration)
        .Field("animationEasing", &Self::animationEasing)
        .Property("Min", &Self::Min, &Self::SetMin)
        .Property("Max", &Self::Max, &Self::SetMax)
        .Property("Progress", &Self::Progress, &Self::SetProgress)
        .Property("Value", &Self::Value, &Self::SetValue);
}

ProgressIndicator::ProgressIndicator() = default;
ProgressIndicator::~ProgressIndicator() = default;

// The limits in force at the time of the call decide what is stored: 1500 becomes 1000 while Max
// is 1000, and raising Max later does not bring it back. Raise Max before setting a larger value.
void ProgressIndicator::SetValue(float newValue) {
    value = std::clamp(newValue, Min(), Max());
    UpdateFill();
}

// Min stays between 0 and Max, and Max in turn never goes below Min, so the bounds given to
// std::clamp remain ordered. The stored value is not clamped again here; only its share of the
// range is worked out anew.
void ProgressIndicator::SetMin(float newMin) {
    min.Set(std::clamp(newMin, 0.0f, Max()));
    UpdateFill();
}

void ProgressIndicator::SetMax(float newMax) {
    max.Set(std::clamp(newMax, Min(), std::numeric_limits<float>::max()));
    UpdateFill();
}

void ProgressIndicator::SetProgress(float newProgress) {
    // An elastic easing swings past its target, and this clamp cuts off whatever leaves 0 to 1: on
    // the way to 1 the overshoot is lost, on the way to 0.5 it can be seen.
    if (!progress.Set(std::clamp(newProgress, 0.0f, 1.0f))) return;
    if (const Ref<Image> filled = GetImage()) filled->SetFillAmount(progress);
}

// The first filled image is remembered. As long as none is found, each call searches again, so one
// added later is still picked up.
Ref<Image> ProgressIndicator::GetImage() {
    if (!image) {
        for (const Ref<Image>& candidate : GetComponentsInChildren<Image>(Inactive::Include)) {
            if (candidate->Mode() == ImageMode::Filled) {
                image = candidate;
                break;
            }
        }
    }
    return image;
}

void ProgressIndicator::UpdateFill() {
    // With Min 0, Max 200 and a value of 50 the target is 0.25.
    const float target = InverseLerp(Min(), Max(), value);
    if (!isAnimated) return SetProgress(target);
    // A running animation is sent to the new target instead of starting a second one that would
    // set the same progress. Its kill callback empties the handle, so a change after that starts a
    // new tween.
    if (tweener) {
        tweener.ChangeEndValue(target, animationDuration);
        return;
    }
    tweener = WithEasing(Tweens::To(this, &ProgressIndicator::Progress, &ProgressIndicator::SetProgress, target,
                                    animationDuration),
                         animationEasing)
                  .OnKill({this, [this] { tweener = nullptr; }});
}

void ApplicationQuitButton::Describe(TypeBuilder<ApplicationQuitButton>& type) {
    type.Base<Component>()
        .Field("button", &ApplicationQuitButton::button)
        .Method("QuitApplication", &ApplicationQuitButton::QuitApplication);
}

ApplicationQuitButton::ApplicationQuitButton() = default;
ApplicationQuitButton::~ApplicationQuitButton() = default;

Ref<Button> ApplicationQuitButton::GetButton() {
    if (!button) button = Object().GetOrAddComponent<Button>();
    return button;
}

void ApplicationQuitButton::OnEnabled() {
    // Removing before adding keeps a single registration, so that one click calls QuitApplication
    // once.
    GetButton()->OnClick().RemoveListener({this, &ApplicationQuitButton::QuitApplication});
    GetButton()->OnClick().AddListener({this, &ApplicationQuitButton::QuitApplication});
}

void ApplicationQuitButton::OnDisabled() {
    // This reads the field and not GetButton, which would add a button to the object just to stop
    // listening to it.
    if (button) button->OnClick().RemoveListener({this, &ApplicationQuitButton::QuitApplication});
}

void ApplicationQuitButton::QuitApplication() {
    Engine::Current().RequestQuit();
}

bool GUIHelper::IsHighRes() {
    // The comparison is strict: a width of exactly 2000 still gets the small sizes.
    return Screen::Current().CurrentResolution().Width > HighResolutionWidth;
}

// The font sizes do not follow this factor: the normal one goes from 18 to 35, where 1.5 times
// would give 27.
float GUIHelper::GenericGUIMultiplier() {
    return IsHighRes() ? 1.5f : 1.0f;
}

int GUIHelper::GetSmallFontSize() {
    return IsHighRes() ? 20 : 14;
}

int GUIHelper::GetNormalFontSize() {
    return IsHighRes() ? 35 : 18;
}

int GUIHelper::GetLargeFontSize() {
    return IsHighRes() ? 50 : 24;
}

// Insets run top, right, bottom, left.
Insets GUIHelper::GetSmallPadding() {
    return IsHighRes() ? Insets{10, 20, 10, 20} : Insets{10, 10, 10, 10};
}

Insets GUIHelper::GetNormalPadding() {
    return IsHighRes() ? Insets{35, 40, 35, 40} : Insets{20, 20, 20, 20};
}

Insets GUIHelper::GetLargePadding() {
    return IsHighRes() ? Insets{40, 50, 40, 50} : Insets{30, 35, 30, 35};
}

}  // namespace Praxim
