#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/Handlers.h"

namespace Praxim {

class Button;
class Image;
class SoftShadow;
class TextGraphic;

/// A button with a main and a secondary text, filled from code.
class TwoTextButton final : public Component {
public:
    static void Describe(TypeBuilder<TwoTextButton>& type);

    /// An empty text leaves the one shown. The action replaces whatever the button did.
    void Init(const std::string& mainString, const std::string& secString, Action onClick);

private:
    Ref<TextGraphic> mainText, secText;
    Ref<Button> btn;
};

/// A button that the theme shows filled, or inverted: framed, with no shadow, lit faintly under the pointer.
class ThemedButton final : public Component, public IHoverHandler {
public:
    static void Describe(TypeBuilder<ThemedButton>& type);

    void UpdateFromTheme(bool inverted);

    void OnPointerEnter(const PointerData& pointer) override;
    void OnPointerExit(const PointerData& pointer) override;

private:
    Ref<Image> backgroundImage, frameImage;
    Ref<SoftShadow> shadow;
    bool invertedButtons = false;
};

/// Empties the text on its object as soon as it is made, so that a stand-in of the editor never shows.
class ClearTextOnAwake final : public Component {
public:
    static void Describe(TypeBuilder<ClearTextOnAwake>& type);

private:
    void OnCreated() override;
};

/// Shows its object only in a development build.
class ShowOnDebug final : public Component {
public:
    static void Describe(TypeBuilder<ShowOnDebug>& type);

    static bool IsDevelopmentBuild();

private:
    void OnFirstFrame() override;
};

}  // namespace Praxim
