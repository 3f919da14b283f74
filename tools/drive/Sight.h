#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/drive/Target.h"

/// What a user can see on the screen and reach with a finger.
namespace Praxim::Sight {

/// How near an object is to being tapped, from worst to best.
enum class Reach { Missing, OutOfView, Covered, Unresponsive, Ready };

struct Sighting {
    Reach State = Reach::Missing;
    Ref<SceneObject> Object;
    /// Where to put the finger.
    Vector2 Position{};
    /// What covers it, or the control that does not answer.
    Ref<SceneObject> Obstacle;

    /// Completes a sentence about the target: "is covered by Canvas/Dialog".
    std::string Complaint() const;
};

Sighting Look(SceneObject& object);
/// The best placed of the objects that the target names; among equals, the first in the tree.
Sighting Find(const Target& target);

/// Every active object, in the order of the tree.
std::vector<Ref<SceneObject>> ActiveObjects();

/// With every run of white space, no-break spaces too, as one plain space.
std::string OnOneLine(std::string_view text);
/// The text that an object shows, without tags and on one line.
std::optional<std::string> TextOf(const SceneObject& object);

/// The visible tree, an object a line, with texts, controls' states and rectangles in a screenshot's pixels.
std::string Dump();

}  // namespace Praxim::Sight
