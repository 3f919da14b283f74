#pragma once

#include <memory>
#include <vector>

#include "engine/scene/EngineEvent.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/texts/Localizer.h"

namespace Praxim {

class Button;
class HorizontalLayout;
class Image;
class Sprite;

/// Makes the Escape key press buttons: in a frame in which it goes down, each button of the list is clicked, in
/// order, whether it is interactable or not. It takes the key, so that the page router does not act on it too.
class EscapeButtonHandler final : public Component {
public:
    static void Describe(TypeBuilder<EscapeButtonHandler>& type);

    std::vector<Ref<Button>> Buttons;

private:
    /// Before the router, which also answers Escape.
    int ExecutionOrder() const override { return -10; }
    void OnUpdate() override;
};

/// A round badge that grows with its text.
class ExpandForText final : public Component {
public:
    static void Describe(TypeBuilder<ExpandForText>& type);

    void Expand();
    /// Makes the badge a square as large as the text, and no smaller than the least size.
    void ExpandOld();
    bool IsMaxed(float diameter) const;

private:
    /// The length of the text, when there is one.
    void LogLength();

    bool doExpand = false;
    bool doExpandOld = false;
    Ref<RectTransform> textRect;
    Ref<RectTransform> targetRect;
    Ref<HorizontalLayout> parentHorizontalLayoutGroup;
    float minSize = 100;
    float margin = 10;
};

/// Raises its event when an animation on its object says that it is over.
class AnimationDoneEventHandler final : public Component {
public:
    static void Describe(TypeBuilder<AnimationDoneEventHandler>& type);

    void AnimationDone() { OnAnimationDone.Invoke(); }

    EngineEvent<> OnAnimationDone;
};

/// Shows the logo that the project configuration chooses in place of the localized one; with no choice, the localized
/// logo stays.
class LogoLocalizableOverride final : public Component, public ILocalizable {
public:
    static void Describe(TypeBuilder<LogoLocalizableOverride>& type);

    static constexpr std::string_view logo = "logo";
    static constexpr std::string_view darkBackground = "logo_dark_background";
    static constexpr std::string_view lightBackground = "logo_light_background";

    void Localize() override;
    void UpdateFromConfig();
    void SetSprite(const std::shared_ptr<Sprite>& sprite);

private:
    void OnCreated() override;
    Ref<Component> LocalizedImage();

    Ref<Image> image;
};

}  // namespace Praxim
