/*
 * Looks colours up in a parsed style sheet by class name and puts a class's background colour on a
 * graphic or gradient. The lookup returns an empty optional on failure, which the two colour
 * getters turn into a conspicuous colour, so the applier has something to set once it has found a
 * styler.
 */
#include "app/shell/widgets/StyleColors.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/styling/Dadidede.h"
#include "framework/styling/graphics/UIGradient.h"
#include "framework/styling/selectors/Selector.h"

namespace Praxim {
namespace DadidedeExtensions {

std::optional<Color> GetColorProperty(const Dadidede& styler, std::string_view className, std::string_view property) {
    const auto& sheet = styler.StyleSheet();
    if (!sheet || sheet->Rules.empty()) return std::nullopt;

    std::vector<const StyleRule*> rules;
    for (const StyleRule& rule : sheet->Rules) rules.push_back(&rule);
    // Sorting pointers leaves the sheet's own order alone, and the stable sort keeps rules of
    // equal specificity in that order, so of two rules with the same selector the earlier one is
    // found.
    std::ranges::stable_sort(rules, {},
                             [](const StyleRule* rule) { return CssUtil::CalculateSpecificity(rule->Selector); });
    const std::string selector = "." + std::string(className);
    // The whole selector text must match: for the class title, .title is found but .panel .title
    // is not.
    const auto rule = std::ranges::find(rules, selector, [](const StyleRule* each) { return each->Selector.Text; });
    if (rule == rules.end()) {
        Logger::Warning("Couldnt find rule for : " + std::string(className));
        return std::nullopt;
    }
    for (const CssDeclaration& declaration : (*rule)->Declarations) {
        if (declaration.Name == property && declaration.Term.Color) return declaration.Term.Color;
    }
    // The rule lacks the property or gives it no colour; later rules with the same selector are
    // not tried.
    return std::nullopt;
}

Color GetBackgroundColor(const Dadidede& styler, std::string_view className) {
    return GetColorProperty(styler, className, "background-color").value_or(Missing);
}

Color GetColor(const Dadidede& styler, std::string_view className) {
    return GetColorProperty(styler, className, "color").value_or(Missing);
}

}  // namespace DadidedeExtensions

void QuorbleBackgroundColorApplier::Describe(TypeBuilder<QuorbleBackgroundColorApplier>& type) {
    type.Base<Component>()
        .Field("dadidede", &QuorbleBackgroundColorApplier::dadidede)
        .Field("className", &QuorbleBackgroundColorApplier::className)
        .Method("ApplyColor", &QuorbleBackgroundColorApplier::ApplyColor);
}

void QuorbleBackgroundColorApplier::ApplyColor() {
    const auto graphic = GetComponent<Graphic>();
    if (graphic && graphic->GetType().IsA(TypeOf<TextGraphic>())) return;
    // An assigned styler goes before one found through the parents.
    const Ref<Dadidede> styler = dadidede ? dadidede : GetComponentInParent<Dadidede>();
    if (!styler) return;
    const Color color = DadidedeExtensions::GetBackgroundColor(*styler, className);
    if (const auto gradient = GetComponent<UIGradient>()) {
        // From the class's colour to a lighter one of it.
        const auto lighter = [](float channel) { return std::min(channel + 0.2f, 1.0f); };
        gradient->SetColor1(color);
        // Each channel gains 0.2 and stops at 1, so 0.3 becomes 0.5 and 0.9 becomes 1; alpha is
        // unchanged.
        gradient->SetColor2({lighter(color.r), lighter(color.g), lighter(color.b), color.a});
    } else if (graphic) {
        graphic->SetColor(color);
    }
}

}  // namespace Praxim
