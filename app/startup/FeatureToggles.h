#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

class Dadidede;

class Image;
class Texture;

/// Shows its object while the project configuration has a feature, or while it lacks it when inverted. A supervised
/// panel that does not show on start is left for its owner to show.
class ToggleByFeature final : public Component {
public:
    static void Describe(TypeBuilder<ToggleByFeature>& type);

    const std::string& FeatureName() const { return featureName; }
    void SetFeatureName(std::string name) { featureName = std::move(name); }
    bool ShouldShow(const std::vector<std::string>& featureNames) const;
    void Toggle(const std::vector<std::string>& featureNames);

    /// The last decision; none before the first `Toggle`.
    std::optional<bool> CachedShow;

private:
    std::string featureName;
    bool invert = false;
};

enum class CombinationType { Or, And };

/// Shows its object by several features, any or all of them.
class ToggleByFeatureCombination final : public Component {
public:
    static void Describe(TypeBuilder<ToggleByFeatureCombination>& type);

    bool ShouldShow(const std::vector<std::string>& featureNames) const;
    void Toggle(const std::vector<std::string>& featureNames);
    void Show(bool show);

    std::optional<bool> CachedShow;

private:
    CombinationType combinationType = CombinationType::Or;
    std::vector<std::string> featureNames;
};

/// Fills an image with a picture that the module publishes, so that a module can replace pictures without a build.
class VersionedQuizSprite final : public Component {
public:
    static void Describe(TypeBuilder<VersionedQuizSprite>& type);

    /// Asks the content cache for the picture again.
    void UpdateAsset();
    /// Shows the picture; without one, hides the image if `disableOnFail`.
    void SetTexture(const std::shared_ptr<Texture>& texture);

private:
    void OnCreated() override { UpdateAsset(); }

    std::string assetName;
    Ref<Image> proxyImage;
    bool disableOnFail = true;
};

/// Under a root, inactive objects too: shows what the features allow, then asks for the module's own pictures again.
void ApplyFeatures(SceneObject& root, const std::vector<std::string>& featureNames);

/// The theme's colours that code needs outside the style sheet, filled by the application shell from the sheet.
struct ThemeColors {
    static ThemeColors& Current();
    /// Takes them from the style sheet's classes, and says so.
    void TakeFrom(const Dadidede& styler);
    /// Whether a style sheet has given them: a scene that begins before the application's shell, such as the
    /// framework's sign-in, has only its own sheet to take them from.
    bool IsTaken() const { return isTaken; }
    /// Raised by whoever has changed them.
    IEngineEvent& Changed() { return changed; }
    void RaiseChanged() { changed.Invoke(); }

    Color Positive, Neutral, Negative, Primary, Tint, DisabledStar;
    std::optional<Color> Secondary, Switch, DisabledSwitch;

private:
    InterfacedEngineEvent changed;
    bool isTaken = false;
};

}  // namespace Praxim
