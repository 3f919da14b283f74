#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Praxim {

class Graphic;
class Toggle;

namespace GUI {

/// An on and off switch in the theme's colours: a pin that slides over a rounded track, on the object of its toggle.
class Switch final : public Component {
public:
    static void Describe(TypeBuilder<Switch>& type);

    /// Black without a toggle; on, the theme's switch colour or else its positive one; off, its disabled-switch
    /// colour or else grey.
    Color SwitchColor() const;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;
    float PinPlace(bool isOn) const;
    void OnToggled(bool isOn);
    void OnThemeChanged();

    Ref<Graphic> pin, background;
    float sidePadding = 8;
    Tween currentTween, colorTween;
    Ref<Toggle> toggle;
    /// The frame in which it was last shown: a state that its binding gives it then is not a slide to watch.
    int64_t shownInFrame = -1;
};

}  // namespace GUI
}  // namespace Praxim
