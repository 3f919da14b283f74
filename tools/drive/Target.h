#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Praxim {

class SceneObject;

/// The user could not do what was asked; the message says what was in the way.
struct DriveException : Exception {
    using Exception::Exception;
};

/// Something on the screen, named the way a journey names it.
class Target {
public:
    /// "@Name" is an object, "@Outer/Inner" one somewhere inside another, and anything else a visible text.
    Target(std::string_view name);
    Target(const char* name) : Target(std::string_view(name)) {}
    Target(const std::string& name) : Target(std::string_view(name)) {}
    Target(SceneObject& object);

    /// The whole text as shown, where `*` stands for anything.
    static Target Text(std::string_view pattern);
    /// Pixels from the upper left corner, as in a screenshot.
    static Target Pixel(float x, float y);

    bool Matches(SceneObject& candidate) const;
    /// Whether a text target names a text drawn elsewhere than in the scene, as the immediate-mode interface draws.
    bool MatchesDrawnText(std::string_view shown) const;
    /// Where on the screen a pixel target is; nothing for the other kinds.
    std::optional<Vector2> FixedPosition() const;
    std::string ToString() const;

private:
    enum class Kind { Text, Path, Object, Pixel };

    explicit Target(Kind kind, std::string_view text = {}) : kind(kind), text(text) {}

    Kind kind;
    std::string text;
    Ref<SceneObject> object;
    Vector2 pixel{};
};

}  // namespace Praxim
