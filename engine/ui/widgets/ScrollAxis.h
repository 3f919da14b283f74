#pragma once

namespace Praxim {

/// The motion of scrolled content along one axis. `Offset` is how far the view's low edge (left or bottom) lies from
/// the content's: from 0 to `Range`, and beyond while the content is stretched past an end.
struct ScrollAxis {
    float Offset = 0;
    float Range = 0;
    float ViewSize = 0;
    /// Of the offset, a second.
    float Velocity = 0;
    /// What the wheel has asked for and not yet got.
    float Pending = 0;

    /// How far it is past an end, with the sign of that side.
    float Overshoot() const;
    bool IsAtRest() const { return Velocity == 0 && Pending == 0 && Overshoot() == 0; }
    void Clamp();
    void Stop() { Velocity = Pending = 0; }
    /// Stops at an offset, or at the nearer end.
    void JumpTo(float offset);

    /// Follows a finger: past an end with growing resistance, or not at all.
    void Pull(float distance, bool elastic);
    /// Adds to `Pending` as much as the range allows. Returns whether it allowed any.
    bool Turn(float distance);
    /// Glides, slows down, and springs back from past an end.
    void Advance(float seconds, bool elastic);

private:
    void SpringBack(float seconds);
};

}  // namespace Praxim
