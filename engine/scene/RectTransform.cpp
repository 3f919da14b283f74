/*
 * Turns anchors, pivot, offset and size into a rectangle and a local position, and parses the
 * markup text for them. The placement setters call Refresh when a value differs, and Recompute
 * then works from the parent's rectangle, so a parent has to be up to date before its children.
 * Refresh goes down only while rectangles change and then notifies components, whereas
 * RefreshSubtree visits every descendant and calls no OnRectResized. SetLocalPosition goes the
 * other way, deriving the anchored position from a given position.
 */
#include "engine/scene/RectTransform.h"

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {
namespace {

// The y axis points up, so 1 is the top. Pinned uses a point as both anchors and as the pivot.
constexpr std::pair<std::string_view, Vector2> NamedPoints[]{
    {"top-left", {0, 1}},       {"top-center", {0.5f, 1}},    {"top-right", {1, 1}},
    {"center-left", {0, 0.5f}}, {"center", {0.5f, 0.5f}},     {"center-right", {1, 0.5f}},
    {"bottom-left", {0, 0}},    {"bottom-center", {0.5f, 0}}, {"bottom-right", {1, 0}},
};

/// Takes the first word off a text.
std::string_view TakeWord(std::string_view& text) {
    text = Strings::Trim(text);
    const std::string_view word = text.substr(0, text.find_first_of(Strings::WhiteSpace));
    text = Strings::Trim(text.substr(word.size()));
    return word;
}

template <class T>
T ParseAs(std::string_view text) {
    T value{};
    Instance::Of(value).Parse(text);
    return value;
}

Insets ParseInsets(std::string_view text) {
    return text.empty() ? Insets() : ParseAs<Insets>(text);
}

/// A bar along the low or the high edge of an axis.
RectPlacement Bar(int axis, bool high, std::string_view numbers) {
    const float thickness = ParseAs<float>(TakeWord(numbers));
    const Insets insets = ParseInsets(numbers);
    // Starting from a full stretch keeps the insets along the bar's length; across it, anchors,
    // pivot, size and position are all replaced. For `top` with thickness 80 and a top inset of 5,
    // y gets anchors and pivot 1, size 80 and position -5.
    RectPlacement bar = RectPlacement::Stretched(insets);
    bar.anchorMin[axis] = bar.anchorMax[axis] = bar.pivot[axis] = high ? 1 : 0;
    bar.sizeDelta[axis] = thickness;
    bar.anchoredPosition[axis] =
        (high ? -Vector2(insets.right, insets.top) : Vector2(insets.left, insets.bottom))[axis];
    return bar;
}

RectPlacement Pinned(Vector2 point, std::string_view numbers) {
    const float width = ParseAs<float>(TakeWord(numbers));
    const float height = ParseAs<float>(TakeWord(numbers));
    const Vector2 offset = numbers.empty() ? Vector2() : ParseAs<Vector2>(numbers);
    // Makes a positive offset point inwards from the right and top edges: (10, 20) becomes (-10,
    // -20) at `top-right` but stays as it is at `center`.
    const Vector2 inwards(point.x == 1 ? -1 : 1, point.y == 1 ? -1 : 1);
    return {point, point, point, offset * inwards, {width, height}};
}

}  // namespace

void RectPlacement::Describe(TypeBuilder<RectPlacement>& type) {
    type.TextForm(&Parse);
}

// The position is half the difference of the insets because the pivot stays in the middle. In a
// parent from -100 to 100, insets of 10 left and 30 right give a size delta of -40 and a position
// of -10, which spans -90 to 70.
RectPlacement RectPlacement::Stretched(Insets insets) {
    return {.anchorMin = Vector2(0),
            .anchorMax = Vector2(1),
            .anchoredPosition = Vector2(insets.left - insets.right, insets.bottom - insets.top) / 2.0f,
            .sizeDelta = -Vector2(insets.Horizontal(), insets.Vertical())};
}

RectPlacement RectPlacement::Parse(std::string_view text) {
    // An empty text gives an empty kind, which matches nothing and ends in the exception.
    const std::string_view kind = TakeWord(text);
    if (kind == "stretch") return Stretched(ParseInsets(text));
    if (kind == "left" || kind == "right") return Bar(0, kind == "right", text);
    if (kind == "bottom" || kind == "top") return Bar(1, kind == "top", text);
    for (const auto& [name, point] : NamedPoints) {
        if (name == kind) return Pinned(point, text);
    }
    throw FormatException(fmt::format("\"{}\" is not a kind of rectangle.", kind));
}

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    using Self = RectTransform;
    type.Base<Transform>()
        .Field("rect", &Self::placement, &Self::SetPlacement)
        .Alias("anchorMin", &Self::SetAnchorMin)
        .Alias("anchorMax", &Self::SetAnchorMax)
        .Alias("pivot", &Self::SetPivot)
        .Alias("position", &Self::SetAnchoredPosition)
        .Alias("size", &Self::SetSizeDelta)
        // Through the setter, so that a 3D object's place survives the rectangle's next refresh.
        .Alias("localPosition", [](Self& self, Vector3 value) { self.SetLocalPosition(value); });
}

void RectTransform::SetPlacement(const RectPlacement& value) {
    if (std::exchange(placement, value) != value) Refresh();
}

void RectTransform::Set(Vector2 RectPlacement::* part, Vector2 value) {
    if (std::exchange(placement.*part, value) != value) Refresh();
}

// Inverts OffsetMin and OffsetMax in one placement change, so there is at most one refresh. From
// -20 to 60 with pivot 0.5, the size delta is 80 and the position 20.
void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    RectPlacement changed = placement;
    changed.sizeDelta = max - min;
    changed.anchoredPosition = min + changed.sizeDelta * changed.pivot;
    SetPlacement(changed);
}

// Solves the size formula in Recompute for the size delta: a width of 250 in a parent 400 wide,
// with anchors 0.25 and 0.75, needs 250 - 200 = 50.
void RectTransform::SetSize(Vector2 size) {
    SetSizeDelta(size - ParentRect().Size() * (placement.anchorMax - placement.anchorMin));
}

void RectTransform::SetSize(Axis axis, float size) {
    const int index = static_cast<int>(axis);
    Vector2 sizeDelta = placement.sizeDelta;
    sizeDelta[index] = size - ParentRect().Size()[index] * (placement.anchorMax - placement.anchorMin)[index];
    SetSizeDelta(sizeDelta);
}

void RectTransform::SetLocalPosition(Vector3 value) {
    // Kept in step so that the next Recompute arrives at the same place. No refresh is needed,
    // since the rectangle depends on size and pivot but not on position.
    placement.anchoredPosition = Vector2(value) - AnchorPoint();
    Transform::SetLocalPosition(value);
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Vector2 min = rect.Min(), max = rect.Max();
    return {TransformPoint({min, 0}), TransformPoint({min.x, max.y, 0}), TransformPoint({max, 0}),
            TransformPoint({max.x, min.y, 0})};
}

Rect RectTransform::WorldRect() const {
    const auto [a, b, c, d] = WorldCorners();
    return Rect::FromCorners(glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d)));
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentTransform();
    return parent ? parent->rect : Rect();
}

// In the parent's space. With a parent from -100 to 100, anchors 0 and 1 and pivot 0.25, x is -100
// + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorPoint() const {
    const Rect parent = ParentRect();
    return parent.Min() +
           parent.Size() * (placement.anchorMin + (placement.anchorMax - placement.anchorMin) * placement.pivot);
}

bool RectTransform::Recompute() {
    // The base version, because the override would write the anchored position back.
    Transform::SetLocalPosition({AnchorPoint() + placement.anchoredPosition, LocalPosition().z});
    const Vector2 size = ParentRect().Size() * (placement.anchorMax - placement.anchorMin) + placement.sizeDelta;
    const Vector2 min = -size * placement.pivot;
    // An undefined rectangle would never equal itself, and so never come to rest.
    const Rect next = std::isfinite(min.x + min.y + size.x + size.y) ? Rect{min.x, min.y, size.x, size.y} : Rect();
    // Also false when only the position moved: the children are laid out from this rectangle,
    // which stays the same.
    if (std::exchange(rect, next) == next) return false;
    Object().MarkChanged();
    return true;
}

void RectTransform::Refresh() {
    if (!Recompute()) return;
    SceneObject& owner = Object();
    // By index, since a callback may change the children.
    for (size_t index = 0; index < owner.children.size(); ++index) owner.children[index]->transform->Refresh();
    // Comes after the children, so a callback finds their rectangles already refreshed.
    owner.Notify([](Component& component) { component.OnRectResized(); });
}

void RectTransform::RefreshSubtree() {
    Recompute();
    for (const auto& child : Object().children) child->transform->RefreshSubtree();
}

}  // namespace Praxim
