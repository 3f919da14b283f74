#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Praxim {

class Dadidede;

/// Colours that the style sheet gives a class, for the code that needs them outside the styling itself.
namespace DadidedeExtensions {

/// Magenta stands out on screen where a sheet lacks the class.
inline constexpr Color Missing{1, 0, 1};

/// Of the least specific rule whose selector is just the class, the first colour of that property; none without one.
std::optional<Color> GetColorProperty(const Dadidede& styler, std::string_view className, std::string_view property);
/// `Missing` without one.
Color GetBackgroundColor(const Dadidede& styler, std::string_view className);
Color GetColor(const Dadidede& styler, std::string_view className);

}  // namespace DadidedeExtensions

/// Gives the graphic on its object the background colour of a style class, once, when it starts; a gradient on it runs
/// from that colour to a lighter one. Texts keep theirs.
class QuorbleBackgroundColorApplier final : public Component {
public:
    static void Describe(TypeBuilder<QuorbleBackgroundColorApplier>& type);

    void ApplyColor();

private:
    void OnFirstFrame() override { ApplyColor(); }

    Ref<Dadidede> dadidede;
    std::string className;
};

}  // namespace Praxim
