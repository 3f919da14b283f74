/*
 * Translates between bone enumerators and the names of bone objects, using one table for both
 * directions.
 */
#include "engine/animation/HumanBones.h"

#include <algorithm>

namespace Praxim {
namespace {

// The position of a name is the value of its enumerator, so both lists must keep the same order:
// "LeftHand" is entry 12, counted from 0. A name left out would shift those after it and leave an
// empty one at the end.
constexpr std::array<std::string_view, HumanBoneCount> Names{
    "Hips",
    "Spine",
    "Chest",
    "UpperChest",
    "Neck",
    "Head",
    "Jaw",
    "LeftEye",
    "RightEye",
    "LeftShoulder",
    "LeftUpperArm",
    "LeftLowerArm",
    "LeftHand",
    "LeftThumbProximal",
    "LeftThumbIntermediate",
    "LeftThumbDistal",
    "LeftIndexProximal",
    "LeftIndexIntermediate",
    "LeftIndexDistal",
    "LeftMiddleProximal",
    "LeftMiddleIntermediate",
    "LeftMiddleDistal",
    "LeftUpperLeg",
    "LeftLowerLeg",
    "LeftFoot",
    "LeftToes",
    "RightShoulder",
    "RightUpperArm",
    "RightLowerArm",
    "RightHand",
    "RightThumbProximal",
    "RightThumbIntermediate",
    "RightThumbDistal",
    "RightIndexProximal",
    "RightIndexIntermediate",
    "RightIndexDistal",
    "RightMiddleProximal",
    "RightMiddleIntermediate",
    "RightMiddleDistal",
    "RightUpperLeg",
    "RightLowerLeg",
    "RightFoot",
    "RightToes",
};

}  // namespace

std::string_view HumanBoneName(HumanBone bone) {
    // Throws std::out_of_range for a value outside the table.
    return Names.at(static_cast<size_t>(bone));
}

std::optional<HumanBone> FindHumanBone(std::string_view objectName) {
    // The whole name must match: "Head" gives entry 5, while "Head_end" gives nothing.
    const auto found = std::ranges::find(Names, objectName);
    if (found == Names.end()) return std::nullopt;
    return static_cast<HumanBone>(found - Names.begin());
}

}  // namespace Praxim
