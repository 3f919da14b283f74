#pragma once

#include "engine/core/Math.h"

namespace Praxim {

class Transform;

/// How far the player moved in the last frame.
class IDeltaPosition {
public:
    virtual Vector3 DeltaPosition() const = 0;

protected:
    ~IDeltaPosition() = default;
};

/// What the tutorial, the settings menu and the characters' tasks ask of whichever controller moves the player.
class IPlayerController : public IDeltaPosition {
public:
    virtual void Freeze() = 0;
    virtual void Unfreeze() = 0;
    virtual bool IsFrozen() const = 0;
    virtual void SetPosition(const Transform& target) = 0;
    virtual bool IsMovingForward() const = 0;
    virtual bool IsMovingBackward() const = 0;
    /// A flag of the controller's own, which the tutorial sets when it ends; not the component's switch.
    virtual bool ControlEnabled() const = 0;
    virtual void SetControlEnabled(bool value) = 0;
    virtual float AxisSensitivity() const = 0;
    virtual void SetAxisSensitivity(float value) = 0;

protected:
    ~IPlayerController() = default;
};

}  // namespace Praxim
