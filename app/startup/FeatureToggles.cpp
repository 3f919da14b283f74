/*
 * Shows or hides objects by the names of the features that are on, and puts versioned textures on
 * images. ApplyFeatures walks a whole tree and drives both kinds of toggle, then the sprites; a
 * toggle decides in ShouldShow, keeps the answer in CachedShow and acts on its own object.
 * ThemeColors is the engine's shared set of colours, refilled from a styler and then announced.
 */
#include "app/startup/FeatureToggles.h"

#include <algorithm>

#include "app/shell/widgets/StyleColors.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "framework/services/content/VersionedResource.h"
#include "framework/ui/panels/ISupervisedPanel.h"

namespace Praxim {
namespace {

/// Shows a supervised panel that shows on start, at once; leaves one that does not to its owner.
void Reveal(SceneObject& object) {
    const Ref<ISupervisedPanel> panel = object.GetComponent<ISupervisedPanel>();
    if (!panel) return object.SetActive(true);
    if (panel->ShowOnStart()) panel->Show(nullptr, PanelTiming::Instant());
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    // The match is exact, including upper and lower case.
    return std::ranges::find(names, name) != names.end();
}

}  // namespace

void ToggleByFeature::Describe(TypeBuilder<ToggleByFeature>& type) {
    type.Base<Component>()
        .Field("featureName", &ToggleByFeature::featureName)
        .Field("invert", &ToggleByFeature::invert)
        .Method("Toggle", &ToggleByFeature::Toggle);
}

bool ToggleByFeature::ShouldShow(const std::vector<std::string>& featureNames) const {
    return Contains(featureNames, featureName);
}

// CachedShow keeps the answer before inversion. With the feature on and invert set, true != true
// hides the object; with the feature off and invert set, false != true activates it directly,
// without the panel handling in Reveal.
void ToggleByFeature::Toggle(const std::vector<std::string>& featureNames) {
    CachedShow = ShouldShow(featureNames);
    if (*CachedShow && !invert) return Reveal(Object());
    Object().SetActive(*CachedShow != invert);
}

void ToggleByFeatureCombination::Describe(TypeBuilder<ToggleByFeatureCombination>& type) {
    type.Base<Component>()
        .Field("combinationType", &ToggleByFeatureCombination::combinationType)
        .Field("featureNames", &ToggleByFeatureCombination::featureNames)
        .Method("Toggle", &ToggleByFeatureCombination::Toggle);
}

// Collects each wanted name once, so duplicates in the argument do not count twice. With
// featureNames quiz and shop, and shop, shop and news given, present holds only shop: Or shows,
// while the other case compares 1 with 2 and hides. That comparison relies on featureNames listing
// each name once. An empty featureNames gives false for Or and true otherwise.
bool ToggleByFeatureCombination::ShouldShow(const std::vector<std::string>& names) const {
    std::vector<std::string> present;
    for (const std::string& name : names) {
        if (Contains(featureNames, name) && !Contains(present, name)) present.push_back(name);
    }
    if (combinationType == CombinationType::Or) return !present.empty();
    return present.size() == featureNames.size();
}

void ToggleByFeatureCombination::Toggle(const std::vector<std::string>& names) {
    CachedShow = ShouldShow(names);
    Show(*CachedShow);
}

void ToggleByFeatureCombination::Show(bool show) {
    show ? Reveal(Object()) : Object().SetActive(false);
}

void VersionedQuizSprite::Describe(TypeBuilder<VersionedQuizSprite>& type) {
    type.Base<Component>()
        .Field("assetName", &VersionedQuizSprite::assetName)
        .Field("proxyImage", &VersionedQuizSprite::proxyImage)
        .Field("disableOnFail", &VersionedQuizSprite::disableOnFail)
        .Method("UpdateAsset", &VersionedQuizSprite::UpdateAsset);
}

void VersionedQuizSprite::UpdateAsset() {
    // A failed load goes through SetTexture as well, with null, so that the choice of what to do
    // with the image is made in one place.
    VersionedTexture::Get(assetName)
        .Then(this, [this](const std::shared_ptr<Texture>& texture) { SetTexture(texture); })
        .Catch(this, [this] { SetTexture(nullptr); })
        .Done();
}

// Prefers the proxy image over one on the same object. Without a texture the image is left as it
// was, unless disableOnFail is set.
void VersionedQuizSprite::SetTexture(const std::shared_ptr<Texture>& texture) {
    const Ref<Image> image = proxyImage ? proxyImage : GetComponent<Image>();
    if (!image) return;
    if (texture) {
        // Undoes the deactivation that an earlier failure may have caused.
        image->Object().SetActive(true);
        image->SetSprite(std::make_shared<Sprite>(texture));
    } else if (disableOnFail) {
        image->Object().SetActive(false);
    }
}

// Inactive objects are included because the toggles deactivate their own objects, and a later call
// must still find them to show them again. On an object with both kinds of toggle, the combination
// runs last.
void ApplyFeatures(SceneObject& root, const std::vector<std::string>& featureNames) {
    for (const auto& toggle : root.GetComponentsInChildren<ToggleByFeature>(Inactive::Include)) {
        toggle->Toggle(featureNames);
    }
    for (const auto& toggle : root.GetComponentsInChildren<ToggleByFeatureCombination>(Inactive::Include)) {
        toggle->Toggle(featureNames);
    }
    for (const auto& sprite : root.GetComponentsInChildren<VersionedQuizSprite>(Inactive::Include)) {
        sprite->UpdateAsset();
    }
}

ThemeColors& ThemeColors::Current() {
    return Engine::Current().State<ThemeColors>();
}

void ThemeColors::TakeFrom(const Dadidede& styler) {
    using DadidedeExtensions::GetBackgroundColor;
    Negative = GetBackgroundColor(styler, "negative-score");
    Positive = GetBackgroundColor(styler, "positive-score");
    Neutral = GetBackgroundColor(styler, "neutral-score");
    Primary = GetBackgroundColor(styler, "primary");
    Tint = GetBackgroundColor(styler, "tint");
    DisabledStar = GetBackgroundColor(styler, "disabled-star");
    Secondary = GetBackgroundColor(styler, "secondary");
    Switch = GetBackgroundColor(styler, "switch");
    DisabledSwitch = GetBackgroundColor(styler, "disabled-switch");
    // Set after all the colours and before the announcement, so that listeners find a complete set
    // already marked as taken.
    isTaken = true;
    RaiseChanged();
}

}  // namespace Praxim
