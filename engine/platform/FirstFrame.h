#pragma once

namespace Praxim::FirstFrame {

/// Returns once the first frame of a starting main loop has been shown, or at once when no main loop is starting.
/// Libraries that the first frame does not need are opened after it: the dynamic loader opens one library at a time,
/// and until then it is the window system's and the graphics driver's.
void AwaitShown();

/// Held by a main loop from its start until its first frame has been shown or it has ended without one.
class Pending {
public:
    Pending();
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
    ~Pending() { Shown(); }

    void Shown();

private:
    bool shown = false;
};

}  // namespace Praxim::FirstFrame
