#include "app/shell/widgets/Switch.h"

#include "app/startup/FeatureToggles.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/styling/Dadidede.h"

namespace Praxim::GUI {
namespace {

constexpr float SlideSeconds = 0.12f;
/// Where a track that has not been laid out yet is taken to end.
constexpr float FallbackTrackWidth = 150;
constexpr Color OffGrey{0.63f, 0.63f, 0.63f};

}  // namespace

void Switch::Describe(TypeBuilder<Switch>& type) {
    type.Base<Component>()
        .Field("pin", &Switch::pin)
        .Field("background", &Switch::background)
        .Field("sidePadding", &Switch::sidePadding);
}

void Switch::OnCreated() {
    toggle = GetComponent<Toggle>();
    if (toggle) toggle->OnValueChanged().AddListener({this, &Switch::OnToggled});
    ThemeColors::Current().Changed().AddListener({this, &Switch::OnThemeChanged});
}

void Switch::OnDestroyed() {
    ThemeColors::Current().Changed().RemoveListener({this, &Switch::OnThemeChanged});
}

Color Switch::SwitchColor() const {
    ThemeColors& theme = ThemeColors::Current();
    if (!theme.IsTaken()) {
        // Before the application's shell has taken the theme's colours, those of the sheet that styles this switch,
        // once it has read it.
        const Ref<Dadidede> styler = GetComponentInParent<Dadidede>(Inactive::Include);
        if (styler && styler->StyleSheet()) theme.TakeFrom(*styler);
    }
    if (!toggle) return Color::Black();
    if (toggle->IsOn()) return theme.Switch.value_or(theme.Positive);
    return theme.DisabledSwitch.value_or(OffGrey);
}

void Switch::OnThemeChanged() {
    if (background) background->SetColor(SwitchColor());
}

float Switch::PinPlace(bool isOn) const {
    if (!isOn) return sidePadding;
    float trackWidth = background && background->GetRectTransform().Size().x > 0
                           ? background->GetRectTransform().Size().x
                           : FallbackTrackWidth;
    // A track of a fixed width has it before it is laid out: a switch first shown is placed before the layout runs,
    // which may still hold the size that the track had then, and whatever slides there would slide off it.
    if (const Ref<LayoutElement> fixed = background ? background->GetComponent<LayoutElement>() : nullptr) {
        const auto width = fixed->PreferredWidth();
        if (width && *width > 0 && fixed->FlexibleWidth().value_or(1) == 0) trackWidth = *width;
    }
    return trackWidth - pin->GetRectTransform().Size().x - sidePadding;
}

void Switch::OnLateUpdate() {
    // A state from the scene, or one set without a change being raised, and a track laid out anew all leave the pin
    // and the colour behind; between slides they are put where the state has them.
    if (!toggle || currentTween.IsActive() || colorTween.IsActive()) return;
    if (pin) {
        Vector3 position = pin->GetTransform().LocalPosition();
        const float place = PinPlace(toggle->IsOn());
        if (position.x != place) {
            position.x = place;
            pin->GetTransform().SetLocalPosition(position);
        }
    }
    if (background && background->GetColor() != SwitchColor()) background->SetColor(SwitchColor());
}

void Switch::OnEnabled() {
    shownInFrame = Time::FrameCount();
}

void Switch::OnToggled(bool isOn) {
    currentTween.Kill();
    colorTween.Kill();
    // Nobody sees it change: the next late update puts the pin and the colour where the state has them.
    if (!Object().ActiveInHierarchy() || shownInFrame == Time::FrameCount()) return;
    if (pin) currentTween = Tweens::LocalMove(pin->GetTransform(), Axis::Horizontal, PinPlace(isOn), SlideSeconds);
    if (background) colorTween = Tweens::Recolor(*background, SwitchColor(), SlideSeconds);
}

}  // namespace Praxim::GUI
