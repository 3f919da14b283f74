#pragma once

#include <string>
#include <vector>

#include "framework/characters/face/Expressions.h"

namespace Praxim {

class SceneObject;

/// The face that the cast's models share, as the asset "Models/Characters/Face" gives it: their expressions, by the
/// indices of the blend shapes that their face meshes share, and the visemes that lip sync picks from.
struct CharacterFace {
    static void Describe(TypeBuilder<CharacterFace>& type);

    /// Gives a character whose model has a face, and no expressions of its own, the cast's face: expressions that
    /// blink, twitch and show feelings, lip sync by visemes, and a head that looks around, each unless the scene gave
    /// the character its own. Characters without face meshes are left as they are.
    static void Fit(SceneObject& character);

    std::vector<Expression> expressions;
    std::vector<std::string> visemes;
    std::string sibilantViseme;
};

}  // namespace Praxim
