/*
 * Checks icon names against the shaper and draws the named glyph in a centred square. IconName
 * looks its name up when it is built, which lets FillMesh require the glyph later. A new size,
 * enabling and disabling mark the layout dirty, since the icon wishes for its size there.
 */
#include "engine/ui/text/Icon.h"

#include <fmt/format.h>

#include "engine/scene/Engine.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Shaper.h"

namespace Praxim {

void IconName::Describe(TypeBuilder<IconName>& type) {
    type.TextForm([](std::string_view text) { return IconName(text); }, [](const IconName& icon) { return icon.name; });
}

IconName::IconName(std::string_view name) : name(name) {
    // The empty name stands for no icon and skips the lookup.
    if (!name.empty() && !Engine::Current().State<Shaper>().FindIcon(name)) {
        throw FormatException(fmt::format("There is no icon named '{}'", name));
    }
}

void Icon::Describe(TypeBuilder<Icon>& type) {
    type.Base<Graphic>()
        .Field("name", &Icon::name, static_cast<void (Icon::*)(const IconName&)>(&Icon::SetName))
        .Field("size", &Icon::size, &Icon::SetSize);
}

void Icon::SetSize(float value) {
    if (SetAndRefill(size, value)) Layout::MarkDirty(Object());
}

Rect Icon::Square() const {
    const Rect& rect = GetRectTransform().GetRect();
    // A set size may exceed the rectangle: 72 in a width of 40 sticks out by 16 on either side.
    const float side = size > 0 ? size : std::min(rect.width, rect.height);
    return Rect::FromCorners(rect.Center() - side / 2, rect.Center() + side / 2);
}

void Icon::FillMesh(Mesh& mesh) {
    if (name == IconName()) return;
    const ShapedGlyph glyph = Require(Engine::Current().State<Shaper>().FindIcon(name.ToString()));
    const Rect& rect = GetRectTransform().GetRect();
    // The grid starts at the rectangle's upper left corner. The square's lower corner is snapped
    // to it, while its width stays as it is.
    const GlyphAtlas::PixelGrid grid{1 / PixelSize(), {rect.x, rect.Max().y}};
    const Rect square = Square();
    Engine::Current().State<GlyphAtlas>().AddGlyph(mesh, glyph, grid.Snap(square.Min()), square.width, GetColor(),
                                                   grid);
}

void Icon::OnEnabled() {
    Graphic::OnEnabled();
    Layout::MarkDirty(Object());
}

void Icon::OnDisabled() {
    Graphic::OnDisabled();
    Layout::MarkDirty(Object());
}

}  // namespace Praxim
