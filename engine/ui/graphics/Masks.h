#pragma once

#include "engine/scene/SceneObject.h"

namespace Praxim {

/// Shows and hits what is below its object only within that object's rectangle, taken upright. It costs nothing.
class RectMask final : public Component {
public:
    static void Describe(TypeBuilder<RectMask>& type);

    /// In its own space: the object's rectangle less the `padding` field.
    Rect Area() const;

private:
    void OnEnabled() override { Object().MarkChanged(); }
    void OnDisabled() override { Object().MarkChanged(); }

    Insets padding;
};

/// Shows what is below its object only where that object's graphic is, as strongly as that is opaque there.
/// Hits are limited to the object's rectangle.
class ShapeMask final : public Component {
public:
    static void Describe(TypeBuilder<ShapeMask>& type);

    /// Whether the graphic itself is drawn as well.
    bool ShowGraphic() const { return showGraphic; }
    void SetShowGraphic(bool value);

private:
    void OnEnabled() override { Object().MarkChanged(); }
    void OnDisabled() override { Object().MarkChanged(); }

    bool showGraphic = true;
};

}  // namespace Praxim
