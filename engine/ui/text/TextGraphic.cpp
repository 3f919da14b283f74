/*
 * Turns a text into a mesh by way of cached stages: shaping into glyphs, then measuring without
 * wrapping for the layout system, and laying out in the rectangle for bounds and mesh. Both later
 * stages call `Shaped()` first, because a new shaping throws their results away; beyond that they
 * are redone when the format or, for the layout, the rectangle differs. With a viewer the
 * rectangle becomes a window: marks and glyphs are shifted, and what sticks out is cut off.
 */
#include "engine/ui/text/TextGraphic.h"

#include <algorithm>

#include "engine/render/Rects.h"
#include "engine/scene/Engine.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Shaper.h"
#include "engine/text/StyledText.h"
#include "engine/text/TextLayout.h"

namespace Praxim {

namespace {

/// How far ink may reach beyond the lines, in ems.
constexpr float Overhang = 0.5f;
/// How far ink and the caret may reach beyond a window, in ems.
constexpr float WindowMargin = 0.08f;

/// Cuts a mesh of upright rectangles down to an area.
void Crop(Mesh& mesh, const Rect& area) {
    // Takes the vertices in fours, corners 0 and 2 being diagonal opposites. A rectangle wholly
    // outside the area collapses to no size.
    for (auto rest = mesh.Vertices(); rest.size() >= 4; rest = rest.subspan(4)) {
        // Copies, because the loop overwrites these corners while the others still need their old
        // values. If x runs from 0 to 10 and u from 0 to 1, a cut at x = 4 gets u = 0.4.
        const Vertex low = rest[0], high = rest[2];
        for (Vertex& corner : rest.first(4)) {
            corner.Position = glm::clamp(corner.Position, area.Min(), area.Max());
            corner.Uv = glm::mix(low.Uv, high.Uv, (corner.Position - low.Position) / (high.Position - low.Position));
        }
    }
}

}  // namespace

void TextGraphic::Describe(TypeBuilder<TextGraphic>& type) {
    type.Base<Graphic>()
        .Field("text", &TextGraphic::text, &TextGraphic::SetText)
        .Field("tags", &TextGraphic::tags, &TextGraphic::SetTags)
        .Field("fontSize", &TextGraphic::fontSize, &TextGraphic::SetFontSize)
        .Field("minFontSize", &TextGraphic::minFontSize, &TextGraphic::SetMinFontSize)
        .Field("weight", &TextGraphic::weight, &TextGraphic::SetWeight)
        .Field("italic", &TextGraphic::italic, &TextGraphic::SetItalic)
        .Field("align", &TextGraphic::align, &TextGraphic::SetAlign)
        .Field("verticalAlign", &TextGraphic::verticalAlign, &TextGraphic::SetVerticalAlign)
        .Field("wrap", &TextGraphic::wrap, &TextGraphic::SetWrap)
        .Field("overflow", &TextGraphic::overflow, &TextGraphic::SetOverflow)
        .Field("maxLines", &TextGraphic::maxLines, &TextGraphic::SetMaxLines);
}

TextStyle TextGraphic::Style() const {
    return {.face = {weight, italic}, .tags = tags};
}

TextFormat TextGraphic::Format() const {
    return {.fontSize = fontSize,
            .minFontSize = minFontSize,
            .maxLines = maxLines,
            .wrap = wrap,
            .overflow = overflow,
            .horizontal = align,
            .vertical = verticalAlign};
}

std::string TextGraphic::ShownText() const {
    return StyledText::Parse(text, Style()).text;
}

const ShapedText& TextGraphic::Shaped() const {
    if (!shaped) {
        // Both were derived from the glyphs that are about to be replaced. Their own checks
        // compare only format and rectangle, and would not notice.
        laidOut.reset();
        natural.reset();
        shaped = Engine::Current().State<Shaper>().Shape(text, Style());
    }
    return *shaped;
}

Vector2 TextGraphic::NaturalSize() const {
    const ShapedText& shapedText = Shaped();
    if (const TextFormat format = Format(); !natural || naturalFormat != format) {
        natural = TextLayout::Measure(shapedText, format);
        naturalFormat = format;
    }
    return *natural;
}

float TextGraphic::HeightAt(float width, const TextFormat& format) const {
    // Where the unwrapped lines fit they are the lines. A limit on lines can shrink the text, which is measured anew.
    if (const Vector2 unwrapped = NaturalSize(); width >= unwrapped.x && format.maxLines <= 0) return unwrapped.y;
    return TextLayout::Measure(Shaped(), format, width).y;
}

float TextGraphic::PreferredWidth() const {
    return NaturalSize().x;
}

float TextGraphic::PreferredHeight() const {
    return HeightAt(GetRectTransform().Size().x, Format());
}

const TextLayout& TextGraphic::LayOut() const {
    const ShapedText& shapedText = Shaped();
    const TextFormat format = Format();
    const Rect& box = GetRectTransform().GetRect();
    // The rectangle can change without any setter of this class being called, so it is compared
    // here instead of being tracked.
    if (!laidOut || laidOutFormat != format || laidOutBox != box) {
        laidOut.emplace(shapedText, format, box);
        laidOutFormat = format;
        laidOutBox = box;
    }
    return *laidOut;
}

LayoutWish TextGraphic::WishedWidth() {
    const float width = PreferredWidth();
    // Each of these can cope with a lack of width, so the text then insists on none.
    const bool canBeNarrower = wrap || viewer || minFontSize > 0 || overflow == TextOverflow::Ellipsis;
    return {canBeNarrower ? 0 : width, width};
}

LayoutWish TextGraphic::WishedHeight(float width) {
    const TextFormat format = Format();
    const float height = HeightAt(width, format);
    // Wrapping is not among these, as it makes a text taller, not lower. What remains is one line:
    // a font size of 20 with a line spacing of 1.2 asks for at least 24, or for less if the whole
    // text is lower.
    const bool canBeLower = viewer || minFontSize > 0 || overflow == TextOverflow::Ellipsis;
    return {canBeLower ? std::min(height, fontSize * format.lineSpacing) : height, height};
}

std::optional<Rect> TextGraphic::EstimateBounds() const {
    // With a viewer the text may be far larger than what is drawn, so the window counts. The
    // overhang is wider than the margin at which `FillMesh` crops.
    return Rects::Grown(viewer ? GetRectTransform().GetRect() : LayOut().Bounds(), fontSize * Overhang);
}

void TextGraphic::FillMesh(Mesh& mesh) {
    const Rect& rect = GetRectTransform().GetRect();
    const TextLayout& layout = LayOut();
    const GlyphAtlas::PixelGrid grid{1 / PixelSize(), {rect.x, rect.Max().y}};
    const auto view = viewer ? viewer->Look(layout, rect) : ITextViewer::View();
    const Rect window = Rects::Grown(rect, fontSize * WindowMargin);
    // Comes after `Look`, which the viewer is to receive at each fill, even when its window has no
    // area.
    if (viewer && window.IsEmpty()) return;

    for (const auto& [area, color] : view.marks) {
        const Vector2 corner = grid.Snap(area.Min() + view.shift);
        // Whole pixels, and at least one, so that a thin caret does not vanish: at a pixel size of
        // 0.5, a width of 0.1 is 0.2 pixels, rounds to 0 and is raised to 1, which gives 0.5.
        const Vector2 size = glm::max(glm::round(area.Size() / PixelSize()), 1.0f) * PixelSize();
        mesh.AddRect(Rect::FromCorners(corner, corner + size), color);
    }

    auto& atlas = Engine::Current().State<GlyphAtlas>();
    const Color own = GetColor();
    // The pen is only a glyph's origin, and ink can reach into the window from an origin outside
    // it. The generous border keeps such glyphs; `Crop` then cuts them exactly.
    const Rect nearWindow = Rects::Grown(window, fontSize * 2);
    layout.ForEachGlyph([&](const ShapedGlyph& glyph, Vector2 pen, std::optional<Color> tagged) {
        pen += view.shift;
        if (viewer && !nearWindow.Contains(pen)) return;
        // A tag's color replaces the text's own, but its alpha is multiplied, so that tagged words
        // fade along with the rest.
        atlas.AddGlyph(mesh, glyph, pen, layout.FontSize(), tagged ? tagged->WithAlpha(tagged->a * own.a) : own, grid);
    });
    if (viewer) Crop(mesh, window);
}

void TextGraphic::OnEnabled() {
    Graphic::OnEnabled();
    // No setter runs when the text appears or goes, so the layout is told here.
    Layout::MarkDirty(Object());
}

void TextGraphic::OnDisabled() {
    Graphic::OnDisabled();
    Layout::MarkDirty(Object());
}

}  // namespace Praxim
