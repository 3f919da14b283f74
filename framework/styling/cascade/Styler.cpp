/*
 * Turns one parsed CSS declaration into changes on an object's graphic, text, box or canvas group.
 * ApplyStyleProperty looks the property name up in a table and calls the matching function, which
 * checks that the target has the part it needs and usually returns quietly if not. Keywords and
 * spacings go on through a short-lived StyleableText. StyleTarget gathers the parts once, so that
 * a run of declarations need not search for them again.
 */
#include "framework/styling/cascade/Styler.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/ui/graphics/BoxGraphic.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/text/Icon.h"
#include "engine/ui/text/Text.h"
#include "framework/styling/cascade/StyleableText.h"
#include "framework/styling/css/HtmlColorUtility.h"
#include "framework/styling/css/StyleSheet.h"
#include "framework/styling/graphics/RoundedImage.h"
#include "framework/styling/graphics/UIGradient.h"

namespace Praxim {
namespace {

using Target = const StyleTarget&;
using Declaration = const CssDeclaration&;

constexpr float LargestFontSize = 1000;

/// Gives a text the setting that the declaration's keyword stands for.
template <class Setting>
void ApplyKeyword(Target target, Declaration declaration, std::string_view applier,
                  void (StyleableText::*set)(Setting) const,
                  std::initializer_list<std::pair<std::string_view, std::type_identity_t<Setting>>> keywords) {
    // An object without text is passed over silently, so a rule may match mixed objects without
    // filling the log.
    if (!target.text) return;
    for (const auto& [keyword, setting] : keywords) {
        // The comparison is exact, so case matters, and the first matching keyword ends the
        // search. An unknown keyword changes nothing and is logged under the calling function's
        // name.
        if (keyword == declaration.Term.Text) return (StyleableText(*target.text).*set)(setting);
    }
    Logger::Warning(
        fmt::format("{} recieved invalid '{}'-property: {}", applier, declaration.Name, declaration.Term.Text));
}

/// The value if it is a number without a unit.
std::optional<float> PlainNumber(Declaration declaration, std::string_view applier) {
    const std::optional<CssUnit> unit = declaration.Term.Unit;
    // A term without a unit yields nothing silently, while one with a unit other than Number is
    // also logged. Callers must then leave the setting as it is.
    if (unit == CssUnit::Number) return declaration.Term.Number;
    if (unit) {
        Logger::Warning(fmt::format("{} error, {} with PrimitiveType: {} is not supported", applier, declaration.Name,
                                    Value(*unit).ToString()));
    }
    return std::nullopt;
}

void ApplySpacing(Target target, Declaration declaration, std::string_view applier,
                  void (StyleableText::*set)(float) const) {
    if (!target.text) return;
    if (const auto number = PlainNumber(declaration, applier)) (StyleableText(*target.text).*set)(*number);
}

void ApplyBackgroundColor(Target target, Declaration declaration) {
    // Text is ruled out first, so its colour is neither parsed nor changed; `color` is the
    // property that reaches it.
    if (!target.text && !Styler::SetBackgroundColor(target, Styler::ExtractColorValue(declaration))) {
        Logger::Warning("ApplyBackgroundColor No graphic on object " + target.object->Name());
    }
}

void ApplyTextColor(Target target, Declaration declaration) {
    // A text or icon is the graphic itself under another type, so the graphic is present whenever
    // either test holds.
    if (target.text || target.isIcon) target.graphic->SetColor(Styler::ExtractColorValue(declaration));
}

void ApplyFontSize(Target target, Declaration declaration) {
    const std::optional<CssUnit> unit = declaration.Term.Unit;
    if (!target.text || (unit != CssUnit::Pixel && unit != CssUnit::Point && unit != CssUnit::Em)) return;
    // An em is taken from TextFormat's default size, not from the parent's, and points count the
    // same as pixels. The result is limited and then rounded: 12.6px gives 13, and 1500px gives
    // 1000. Reading the number relies on a term with one of these units carrying one.
    const float size = *declaration.Term.Number * (unit == CssUnit::Em ? TextFormat().fontSize : 1);
    target.text->SetFontSize(static_cast<float>(RoundToInt(std::clamp(size, 0.0f, LargestFontSize))));
}

void ApplyFontStyle(Target target, Declaration declaration) {
    using enum StyleableFontStyle;
    ApplyKeyword(target, declaration, __func__, &StyleableText::SetStyle, {{"normal", Normal}, {"italic", Italic}});
}

void ApplyFontWeight(Target target, Declaration declaration) {
    using enum StyleableFontWeight;
    // "bolder" is the same as "bold" rather than a step up from the present weight. "lighter" maps
    // to Light, which SetWeight only logs.
    ApplyKeyword(target, declaration, __func__, &StyleableText::SetWeight,
                 {{"bold", Bold}, {"bolder", Bold}, {"normal", Normal}, {"lighter", Light}});
}

void ApplyTextAlignment(Target target, Declaration declaration) {
    using enum StyleableTextAlignment;
    ApplyKeyword(target, declaration, __func__, &StyleableText::SetAlignment,
                 {{"center", Center},
                  {"left", Left},
                  {"right", Right},
                  {"justify", Justify},
                  {"top", Top},
                  {"bottom", Bottom},
                  {"vertical-center", VerticalCenter}});
}

void ApplyTextTransform(Target target, Declaration declaration) {
    using enum StyleableTextTransform;
    ApplyKeyword(target, declaration, __func__, &StyleableText::SetTextTransform,
                 {{"uppercase", Uppercase}, {"lowercase", Lowercase}, {"capitalize", Capitalize}, {"none", None}});
}

void ApplyLetterSpacing(Target target, Declaration declaration) {
    ApplySpacing(target, declaration, __func__, &StyleableText::SetLetterSpacing);
}

void ApplyWordSpacing(Target target, Declaration declaration) {
    ApplySpacing(target, declaration, __func__, &StyleableText::SetWordSpacing);
}

void ApplyLineHeight(Target target, Declaration declaration) {
    ApplySpacing(target, declaration, __func__, &StyleableText::SetLineHeight);
}

void ApplyOpacity(Target target, Declaration declaration) {
    const std::optional<float> opacity = PlainNumber(declaration, __func__);
    if (!opacity) return;
    // A canvas group takes precedence, and the graphic's own alpha is then left alone. Otherwise
    // the alpha is replaced, not multiplied: 0.5 applied twice is still 0.5. A colour declared
    // later sets its own alpha over it.
    if (const Ref<CanvasGroup> group = target.object->GetComponent<CanvasGroup>()) {
        group->SetAlpha(*opacity);
    } else if (target.graphic) {
        target.graphic->SetColor(target.graphic->GetColor().WithAlpha(*opacity));
    } else {
        Logger::Warning("ApplyOpacity error, trying to add opacity to element without a Graphic or Canvas Group");
    }
}

void ApplyBorderRadius(Target target, Declaration declaration) {
    // The unit is not looked at: any term that has a number is used as it stands, for all corners
    // alike.
    if (!target.box || !declaration.Term.Number) return;
    const float radius = *declaration.Term.Number;
    // RoundedBorder and RoundedImage take the radius through their own rounding setter, so they
    // are tested before the general box.
    if (const Ref<RoundedBorder> border = target.box.As<RoundedBorder>()) {
        border->SetUniformRounding(radius);
    } else if (const Ref<RoundedImage> image = target.box.As<RoundedImage>()) {
        image->SetUniformRounding(radius);
    } else {
        target.box->SetRadius(CornerRadii(radius));
    }
}

void ApplyBorderColor(Target target, Declaration declaration) {
    if (target.box) target.box->SetBorderColor(Styler::ExtractColorValue(declaration));
}

void ApplyCustomProperty(Target, Declaration declaration) {
    Logger::Warning("Custom: " + declaration.ToString());
}

// Names are compared exactly and searched from the top. A new property needs a function with this
// signature and a row here; without the row it ends up as unknown.
constexpr std::pair<std::string_view, void (*)(Target, Declaration)> PropertyAppliers[]{
    {"background-color", &ApplyBackgroundColor},
    {"color", &ApplyTextColor},
    {"font-size", &ApplyFontSize},
    {"font-style", &ApplyFontStyle},
    {"font-weight", &ApplyFontWeight},
    {"text-align", &ApplyTextAlignment},
    {"text-transform", &ApplyTextTransform},
    {"letter-spacing", &ApplyLetterSpacing},
    {"word-spacing", &ApplyWordSpacing},
    {"line-height", &ApplyLineHeight},
    {"opacity", &ApplyOpacity},
    {"border-radius", &ApplyBorderRadius},
    {"border-color", &ApplyBorderColor},
    {"custom", &ApplyCustomProperty},
};

}  // namespace

// Text, box and icon are casts of the one graphic found on the object, so the graphic member has
// to be initialised before them. C++ follows the order of declaration in the class, not the order
// written here.
StyleTarget::StyleTarget(SceneObject& object)
    : object(object),
      graphic(object.GetComponent<Graphic>()),
      text(graphic.As<TextGraphic>()),
      box(graphic.As<BoxGraphic>()),
      isIcon(graphic.As<Icon>()) {}

void Styler::ApplyStyleProperty(Target target, Declaration styleProperty) {
    for (const auto& [name, apply] : PropertyAppliers) {
        if (name == styleProperty.Name) return apply(target, styleProperty);
    }
    // An unknown property is logged and skipped, so the rule's other declarations still apply.
    Logger::Error("Unknown style-property: " + styleProperty.Name);
}

// Finds the target's parts once for the whole rule, then applies the declarations in order, so a
// later one overrides an earlier one for the same property.
void Styler::ApplyStyle(const Ref<SceneObject>& target, const StyleRule& rule) {
    if (!target) return Logger::Warning("Trying to apply a style to null target");
    const StyleTarget parts(*target);
    for (Declaration declaration : rule.Declarations) ApplyStyleProperty(parts, declaration);
}

Color Styler::ExtractColorValue(Declaration declaration) {
    const CssTerm& term = declaration.Term;
    // A colour already parsed into the term wins over its text. If neither gives one, the result
    // is magenta, which callers apply like any other colour.
    if (const auto color = term.Color ? term.Color : HtmlColorUtility::TryParse(term.Text)) return *color;
    Logger::Warning("Failed to parse color string: " + term.Text);
    return {1, 0, 1};
}

bool Styler::SetBackgroundColor(Target target, Color color) {
    if (target.text) return true;
    // With a gradient, the colour goes to its two ends and the graphic's own colour is untouched.
    // The second end is 0.2 lighter in each channel, capped at 1, with the same alpha: red 0.5
    // becomes 0.7, and 0.9 becomes 1.
    if (const Ref<UIGradient> gradient = target.object->GetComponent<UIGradient>()) {
        gradient->SetColor1(color);
        gradient->SetColor2(
            {std::min(color.r + 0.2f, 1.0f), std::min(color.g + 0.2f, 1.0f), std::min(color.b + 0.2f, 1.0f), color.a});
        return true;
    }
    if (target.graphic) target.graphic->SetColor(color);
    // False means that there was neither a gradient nor a graphic to colour. Text returned true
    // above, although nothing was changed.
    return static_cast<bool>(target.graphic);
}

}  // namespace Praxim
