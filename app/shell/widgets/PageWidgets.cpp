#include "app/shell/widgets/PageWidgets.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/SoftShadow.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Button.h"
#include "framework/ui/theme/Theme.h"

namespace Praxim {

void TwoTextButton::Describe(TypeBuilder<TwoTextButton>& type) {
    type.Base<Component>()
        .Field("mainText", &TwoTextButton::mainText)
        .Field("secText", &TwoTextButton::secText)
        .Field("btn", &TwoTextButton::btn);
}

void TwoTextButton::Init(const std::string& mainString, const std::string& secString, Action onClick) {
    if (mainText && !mainString.empty()) mainText->SetText(mainString);
    if (secText && !secString.empty()) secText->SetText(secString);
    if (!btn) return;
    btn->OnClick().RemoveAllListeners();
    if (onClick) btn->OnClick().AddListener(std::move(onClick));
}

void ThemedButton::Describe(TypeBuilder<ThemedButton>& type) {
    type.Base<Component>()
        .Field("backgroundImage", &ThemedButton::backgroundImage)
        .Field("frameImage", &ThemedButton::frameImage)
        .Field("shadow", &ThemedButton::shadow)
        .Field("invertedButtons", &ThemedButton::invertedButtons)
        .Method("UpdateFromTheme", &ThemedButton::UpdateFromTheme);
}

void ThemedButton::UpdateFromTheme(bool inverted) {
    invertedButtons = inverted;
    if (backgroundImage) {
        backgroundImage->SetColor({0.4f, 0.4f, 0.4f, 0});
        if (const auto themer = backgroundImage->GetComponent<ThemedElement>()) themer->SetEnabled(!inverted);
    }
    if (frameImage) frameImage->Object().SetActive(inverted);
    if (shadow) shadow->Object().SetActive(!inverted);
}

void ThemedButton::OnPointerEnter(const PointerData&) {
    if (invertedButtons && backgroundImage) backgroundImage->SetColor(backgroundImage->GetColor().WithAlpha(0.2f));
}

void ThemedButton::OnPointerExit(const PointerData&) {
    if (invertedButtons && backgroundImage) backgroundImage->SetColor(backgroundImage->GetColor().WithAlpha(0));
}

void ClearTextOnAwake::Describe(TypeBuilder<ClearTextOnAwake>& type) {
    type.Base<Component>();
}

void ClearTextOnAwake::OnCreated() {
    if (const auto text = GetComponent<TextGraphic>()) text->SetText("");
}

void ShowOnDebug::Describe(TypeBuilder<ShowOnDebug>& type) {
    type.Base<Component>();
}

bool ShowOnDebug::IsDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void ShowOnDebug::OnFirstFrame() {
    Object().SetActive(IsDevelopmentBuild());
}

}  // namespace Praxim
