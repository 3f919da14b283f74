#include "app/questions/blanks/BlanksTextButton.h"

#include "app/questions/blanks/BlanksMinigameElementControl.h"
#include "app/questions/blanks/BlanksPlaceholder.h"
#include "app/startup/FeatureToggles.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/text/Text.h"
#include "framework/scene/audio/AudioManager.h"

namespace Praxim {

namespace {

/// How far the pool word fades while it sits in a slot.
constexpr float PlacedOpacity = 0.25f;
/// Pixels from its resting place at which a word let go counts as there.
constexpr float ArrivalDistance = 2;

}  // namespace

void BlanksTextButtonOverlay::Describe(TypeBuilder<BlanksTextButtonOverlay>& type) {
    type.Base<Component>().Field("text", &BlanksTextButtonOverlay::text);
}

void BlanksTextButtonOverlay::Init(BlanksMinigameElementControl& panel, BlanksTextButton& button,
                                   const std::string& word) {
    owner = panel;
    if (!text) text = Object().GetComponentInChildren<RichText>();
    targetButton = button;
    if (text) text->SetText(word);
    Hide();
}

void BlanksTextButtonOverlay::Follow(Vector2 position) {
    target = position;
    following = true;
    settling = false;
    // The size of its pool word, which is laid out by now.
    if (targetButton) GetRectTransform().SetSizeDelta(targetButton->GetRectTransform().GetRect().Size());
    Object().SetActive(true);
    Object().SetAsLastSibling();
    GetTransform().SetPosition({position.x, position.y, 0});
}

void BlanksTextButtonOverlay::Settle(Vector2 position) {
    target = position;
    following = false;
    settling = true;
}

void BlanksTextButtonOverlay::Hide() {
    following = false;
    settling = false;
    GetTransform().SetLocalScale(Vector3(1));
    Object().SetActive(false);
}

void BlanksTextButtonOverlay::OnUpdate() {
    if ((!following && !settling) || !owner) return;
    const float rate = Clamp01(owner->ReturnSpeed() * Time::UnscaledDeltaTime());
    const Vector3 position = GetTransform().Position();
    const Vector3 goal(target.x, target.y, 0);
    const Vector3 scale = GetTransform().LocalScale();
    GetTransform().SetLocalScale(Lerp(scale, Vector3(following ? owner->ExpandedScale() : 1), rate));
    if (settling && glm::distance(Vector2(position), target) < ArrivalDistance) {
        Hide();
        return;
    }
    GetTransform().SetPosition(Lerp(position, goal, rate));
}

void BlanksTextButton::Describe(TypeBuilder<BlanksTextButton>& type) {
    type.Base<QuizButton>()
        .Field("foundationText", &BlanksTextButton::foundationText)
        .Field("correctIndicator", &BlanksTextButton::correctIndicator)
        .Field("incorrectIndicator", &BlanksTextButton::incorrectIndicator);
}

void BlanksTextButton::Init(BlanksMinigameElementControl& panel, const std::string& text) {
    owner = panel;
    word = text;
    if (foundationText) foundationText->SetText(word);
    if (correctIndicator) correctIndicator->SetActive(false);
    if (incorrectIndicator) incorrectIndicator->SetActive(false);
    if (const Ref<RectTransform>& parent = panel.OverlayParent()) {
        overlay = Instantiate(panel.ButtonOverlayTemplate(), parent->Object())->GetComponent<BlanksTextButtonOverlay>();
    }
    if (overlay) overlay->Init(panel, *this, word);
}

void BlanksTextButton::SetPlaceholder(Ref<BlanksPlaceholder> placeholder) {
    currentPlaceholder = std::move(placeholder);
    if (foundationText) foundationText->SetTint(Color(1, 1, 1, currentPlaceholder ? PlacedOpacity : 1));
}

void BlanksTextButton::ResetState(bool playSound) {
    if (playSound) AudioManager::Instance().PlayClipByName("BlanksTravel");
    SetPlaceholder(nullptr);
}

void BlanksTextButton::EnableIndicator(bool correctTick, float opacity) {
    if (correctIndicator) correctIndicator->SetActive(correctTick && opacity > 0);
    if (incorrectIndicator) incorrectIndicator->SetActive(!correctTick && opacity > 0);
    if (!foundationText) return;
    const ThemeColors& colors = ThemeColors::Current();
    foundationText->SetColor(correctTick ? colors.Positive : colors.Negative);
    foundationText->SetTint(Color(1, 1, 1, 1));
}

bool BlanksTextButton::WantsDrag(const PointerData&) const {
    return owner && owner->CanDrag() && !currentPlaceholder;
}

void BlanksTextButton::OnBeginDrag(const PointerData& pointer) {
    if (owner && WantsDrag(pointer)) owner->BeginDrag(*this, pointer.Position);
}

void BlanksTextButton::OnDrag(const PointerData& pointer) {
    if (owner && owner->SelectedButton() == this) owner->DragTo(pointer.Position);
}

void BlanksTextButton::OnEndDrag(const PointerData& pointer) {
    if (owner && owner->SelectedButton() == this) owner->Drop(pointer.Position);
}

}  // namespace Praxim
