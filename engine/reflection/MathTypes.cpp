/*
 * Describes colours, insets, rotations, rectangles and vectors, so that they can be written as
 * short text. Apart from colours, the text passes through `ParseNumbers`, which splits it and
 * checks how many numbers there are, and a small parser then spreads these over the value. All but
 * rotations also list their fields by name.
 */
#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {
namespace {

/// Numbers apart by spaces or commas, as many as one of the counts.
std::vector<float> ParseNumbers(std::string_view text, std::initializer_list<size_t> counts) {
    std::vector<float> numbers;
    for (const std::string_view word : Strings::Words(text, " \t\r\n,")) {
        // Each word is parsed straight into the element just added, so a malformed one throws the
        // `FormatException` of a float.
        Instance::Of(numbers.emplace_back()).Parse(word);
    }
    if (std::ranges::count(counts, numbers.size()) == 0) {
        throw FormatException(fmt::format("\"{}\" should be {} numbers.", text, fmt::join(counts, " or ")));
    }
    return numbers;
}

// One number fills every axis: "2" as a `Vector3` gives (2, 2, 2), since any axis modulo 1 is 0.
// "1 2" is refused, being neither one number nor three.
template <class Vector>
Vector ParseVector(std::string_view text) {
    const std::vector<float> numbers = ParseNumbers(text, {1, static_cast<size_t>(Vector::length())});
    Vector vector;
    for (int axis = 0; axis < Vector::length(); ++axis) vector[axis] = numbers[axis % numbers.size()];
    return vector;
}

template <class Vector>
std::string PrintVector(const Vector& vector) {
    std::string text = fmt::format("{}", vector[0]);
    for (int axis = 1; axis < Vector::length(); ++axis) text += fmt::format(" {}", vector[axis]);
    return text;
}

Color ParseColor(std::string_view text) {
    if (const std::optional<Color> color = Color::FromHtml(Strings::Trim(text))) return *color;
    throw FormatException(fmt::format("\"{}\" is not a colour.", text));
}

// Missing sides follow the rule of CSS: right follows top, bottom follows top, and left follows
// right. "1 2" gives 1, 2, 1, 2 and "1 2 3" gives 1, 2, 3, 2.
Insets ParseInsets(std::string_view text) {
    const std::vector<float> numbers = ParseNumbers(text, {1, 2, 3, 4});
    const float top = numbers[0];
    const float right = numbers.size() > 1 ? numbers[1] : top;
    return {top, right, numbers.size() > 2 ? numbers[2] : top, numbers.size() > 3 ? numbers[3] : right};
}

Rect ParseRect(std::string_view text) {
    const std::vector<float> numbers = ParseNumbers(text, {4});
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

// A single number turns about the z axis, so "90" means the same as "0 0 90".
Quaternion ParseRotation(std::string_view text) {
    const std::vector<float> degrees = ParseNumbers(text, {1, 3});
    return FromEuler(degrees.size() == 1 ? Vector3(0, 0, degrees[0]) : Vector3(degrees[0], degrees[1], degrees[2]));
}

}  // namespace

void Describe(TypeBuilder<Color>& type) {
    type.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
    type.TextForm(&ParseColor, [](const Color& color) { return color.ToHtml(); });
}

void Describe(TypeBuilder<Insets>& type) {
    type.Field("top", &Insets::top)
        .Field("right", &Insets::right)
        .Field("bottom", &Insets::bottom)
        .Field("left", &Insets::left)
        .TextForm(&ParseInsets);
}

void Describe(TypeBuilder<Quaternion>& type) {
    // Printed as three angles, even when it was read from one.
    type.TextForm(&ParseRotation, [](const Quaternion& rotation) { return PrintVector(ToEuler(rotation)); });
}

void Describe(TypeBuilder<Rect>& type) {
    type.Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .TextForm(&ParseRect);
}

void Describe(TypeBuilder<Vector2>& type) {
    type.Field("x", &Vector2::x).Field("y", &Vector2::y).TextForm(&ParseVector<Vector2>, &PrintVector<Vector2>);
}

void Describe(TypeBuilder<Vector3>& type) {
    type.Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
    type.TextForm(&ParseVector<Vector3>, &PrintVector<Vector3>);
}

void Describe(TypeBuilder<Vector4>& type) {
    type.Field("x", &Vector4::x).Field("y", &Vector4::y).Field("z", &Vector4::z).Field("w", &Vector4::w);
    type.TextForm(&ParseVector<Vector4>, &PrintVector<Vector4>);
}

}  // namespace Praxim
