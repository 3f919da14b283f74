#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Praxim {

/// The bones of a human figure that the animator can find by their meaning. Characters name their bone objects as the
/// enumerators are named: "Hips", "LeftUpperArm".
enum class HumanBone {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    Jaw,
    LeftEye,
    RightEye,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    LeftThumbProximal,
    LeftThumbIntermediate,
    LeftThumbDistal,
    LeftIndexProximal,
    LeftIndexIntermediate,
    LeftIndexDistal,
    LeftMiddleProximal,
    LeftMiddleIntermediate,
    LeftMiddleDistal,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    LeftToes,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    RightThumbProximal,
    RightThumbIntermediate,
    RightThumbDistal,
    RightIndexProximal,
    RightIndexIntermediate,
    RightIndexDistal,
    RightMiddleProximal,
    RightMiddleIntermediate,
    RightMiddleDistal,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    RightToes,
};

inline constexpr int HumanBoneCount = static_cast<int>(HumanBone::RightToes) + 1;

/// The name of the bone object, such as "LeftHand".
std::string_view HumanBoneName(HumanBone bone);

/// The bone that an object of that name is; nothing for other names. Case counts.
std::optional<HumanBone> FindHumanBone(std::string_view objectName);

}  // namespace Praxim
