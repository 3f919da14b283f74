/*
 * Holds the code behind four independent components: one turns Escape into button clicks, one
 * sizes a square from a text's rectangle, one exposes an event to be raised by name, and one swaps
 * a logo image by configuration. Only the last has a sequence to keep: it waits for the
 * configuration, then chooses again when that is updated or the texts are localized. Its sprite
 * arrives through a callback, so choosing and showing are separate steps.
 */
#include "app/shell/widgets/Shortcuts.h"

#include <algorithm>

#include "app/shell/config/PraximConfig.h"
#include "engine/core/Unicode.h"
#include "engine/platform/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LinearLayout.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Button.h"
#include "framework/foundation/log/Log.h"
#include "framework/services/content/VersionedResource.h"
#include "framework/ui/localized/LocalizedUiImage.h"

namespace Praxim {

void EscapeButtonHandler::Describe(TypeBuilder<EscapeButtonHandler>& type) {
    type.Base<Component>().Field("Buttons", &EscapeButtonHandler::Buttons);
}

void EscapeButtonHandler::OnUpdate() {
    Input& input = Input::Current();
    if (!input.WentDown(Key::Escape)) return;
    // The key is taken even when the list is empty or holds only null references.
    input.Consume(Key::Escape);
    for (const Ref<Button>& button : Buttons) {
        if (button) button->OnClick().Invoke();
    }
}

void ExpandForText::Describe(TypeBuilder<ExpandForText>& type) {
    type.Base<Component>()
        .Field("doExpand", &ExpandForText::doExpand)
        .Field("doExpandOld", &ExpandForText::doExpandOld)
        .Field("textRect", &ExpandForText::textRect)
        .Field("targetRect", &ExpandForText::targetRect)
        .Field("parentHorizontalLayoutGroup", &ExpandForText::parentHorizontalLayoutGroup)
        .Field("minSize", &ExpandForText::minSize)
        .Field("margin", &ExpandForText::margin)
        .Method("Expand", &ExpandForText::Expand)
        .Method("ExpandOld", &ExpandForText::ExpandOld);
}

void ExpandForText::LogLength() {
    if (!textRect) return;
    if (const Ref<TextGraphic> text = textRect->GetComponent<TextGraphic>()) {
        Log::Write(this, fmt::format("Expanding for {} characters", Unicode::Utf16Length(text->GetText())));
    }
}

void ExpandForText::Expand() {
    // The badge's layout follows the text by itself; this only says how much there is.
    LogLength();
}

// With a text of 80 by 30, a least size of 100, padding of 16 and a margin of 10, the side is 100
// + 16 + 10 = 126: the least size applies before padding and margin are added.
void ExpandForText::ExpandOld() {
    LogLength();
    if (!textRect || !targetRect) return;
    const Vector2 textSize = textRect->Size();
    float size = std::max({textSize.x, textSize.y, minSize});
    if (parentHorizontalLayoutGroup) size += parentHorizontalLayoutGroup->Padding().Horizontal();
    targetRect->SetSize({size + margin, size + margin});
}

// Without a layout group there is no limit to reach, so the answer is false.
bool ExpandForText::IsMaxed(float diameter) const {
    return parentHorizontalLayoutGroup && diameter >= parentHorizontalLayoutGroup->GetRectTransform().Size().x;
}

void AnimationDoneEventHandler::Describe(TypeBuilder<AnimationDoneEventHandler>& type) {
    type.Base<Component>()
        .Field("OnAnimationDone", &AnimationDoneEventHandler::OnAnimationDone)
        .Method("AnimationDone", &AnimationDoneEventHandler::AnimationDone);
}

void LogoLocalizableOverride::Describe(TypeBuilder<LogoLocalizableOverride>& type) {
    type.Base<Component>()
        .Field("image", &LogoLocalizableOverride::image)
        .Method("UpdateFromConfig", &LogoLocalizableOverride::UpdateFromConfig);
}

Ref<Component> LogoLocalizableOverride::LocalizedImage() {
    return GetComponent<LocalizedUiImage>();
}

void LogoLocalizableOverride::OnCreated() {
    Localizer::Register(Ref<ILocalizable>(this));
    // Disabled until the configuration has said whether it is wanted, or it could show for a
    // moment before an override.
    if (const Ref<Component> localized = LocalizedImage()) localized->SetEnabled(false);
    PraximConfig::GetConfig()
        .Then(this,
              [this](const std::shared_ptr<const PraximProjectConfig>&) {
                  // The listener serves later updates; the configuration just received is applied
                  // by the direct call below.
                  PraximConfig::ConfigUpdated().AddListener({this, &LogoLocalizableOverride::UpdateFromConfig});
                  UpdateFromConfig();
              })
        .Done();
}

void LogoLocalizableOverride::Localize() {
    // With no configuration yet there is nothing to choose from; the handler in OnCreated does the
    // work when it arrives.
    if (PraximConfig::Config()) UpdateFromConfig();
}

void LogoLocalizableOverride::UpdateFromConfig() {
    const std::shared_ptr<const PraximProjectConfig> config = PraximConfig::Config();
    if (!config) return;
    if (const Ref<Component> localized = LocalizedImage()) {
        localized->SetEnabled(config->LogoOverride == LogoOverride::None);
    }
    std::string_view name;
    switch (config->LogoOverride) {
        case LogoOverride::Logo: name = logo; break;
        case LogoOverride::DarkBackground: name = darkBackground; break;
        case LogoOverride::LightBackground: name = lightBackground; break;
        // The localized image, enabled again above, does the showing.
        case LogoOverride::None: return;
    }
    VersionedSprite::Get(name, {this, &LogoLocalizableOverride::SetSprite});
}

void LogoLocalizableOverride::SetSprite(const std::shared_ptr<Sprite>& sprite) {
    // A null sprite leaves the image as it was.
    if (image && sprite) image->SetSprite(sprite);
}

}  // namespace Praxim
