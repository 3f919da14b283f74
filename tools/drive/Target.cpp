/*
 * Decides whether an object or a drawn text is what a target names, and words the target for
 * messages. A string becomes a path or a text when the target is made, and matching then goes by
 * that kind. Wanted and shown texts both pass through Sight::OnOneLine, so differences in white
 * space do not matter.
 */
#include "tools/drive/Target.h"

#include <fmt/format.h>
#include <fnmatch.h>

#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "tools/drive/Sight.h"

namespace Praxim {
namespace {

/// Only `*` is special.
bool MatchesPattern(std::string_view pattern, const std::string& text) {
    std::string escaped;
    for (const char character : pattern) {
        // fnmatch gives these a meaning of their own, so "Sure?" is passed on as "Sure\?" and
        // matches only a real question mark.
        if (character == '?' || character == '[' || character == '\\') escaped += '\\';
        escaped += character;
    }
    return fnmatch(escaped.c_str(), text.c_str(), 0) == 0;
}

bool MatchesPath(std::string_view path, const SceneObject& object) {
    auto names = Strings::Split(path, '/');
    if (object.Name() != names.back()) return false;
    // Takes names off the end while climbing, and skips ancestors that do not fit: Menu/Play
    // matches Play inside Panel inside Menu.
    for (const SceneObject* above = &object; above && !names.empty(); above = above->ParentOrNull()) {
        if (above->Name() == names.back()) names.pop_back();
    }
    return names.empty();
}

}  // namespace

Target::Target(std::string_view name)
    : Target(name.starts_with('@') ? Target(Kind::Path, name.substr(1)) : Text(name)) {}

Target::Target(SceneObject& named) : kind(Kind::Object), text(named.Path()), object(named) {}

Target Target::Text(std::string_view pattern) {
    return Target(Kind::Text, Sight::OnOneLine(pattern));
}

Target Target::Pixel(float x, float y) {
    Target target(Kind::Pixel, fmt::format("{},{}", x, y));
    target.pixel = {x, y};
    return target;
}

bool Target::Matches(SceneObject& candidate) const {
    if (kind == Kind::Path) return MatchesPath(text, candidate);
    // A pixel target ends up here too and matches nothing, as its object is null.
    if (kind != Kind::Text) return object == &candidate;
    const auto shown = Sight::TextOf(candidate);
    return shown && MatchesPattern(text, *shown);
}

bool Target::MatchesDrawnText(std::string_view shown) const {
    return kind == Kind::Text && MatchesPattern(text, Sight::OnOneLine(shown));
}

std::optional<Vector2> Target::FixedPosition() const {
    if (kind != Kind::Pixel) return std::nullopt;
    // Aims at the pixel's middle and turns y upwards: on a screen 600 high, pixel 10, 20 becomes
    // 10.5, 579.5.
    return Vector2(pixel.x + 0.5f, CanvasSystem::Current().ScreenSize().y - pixel.y - 0.5f);
}

std::string Target::ToString() const {
    return kind == Kind::Text ? '"' + text + '"' : kind == Kind::Pixel ? text : '@' + text;
}

}  // namespace Praxim
