#pragma once

#include "engine/scene/SceneObject.h"

namespace Praxim {

/// An image effect on a camera's object: what lies nearer or farther than its focus is drawn blurred, the more the
/// farther it is from it, as through a lens. Dialogues switch it on to set the speakers off against the room.
class DepthOfField final : public Component {
public:
    static void Describe(TypeBuilder<DepthOfField>& type);

    /// How far in front of the camera it is sharpest.
    float FocusDistance() const { return focusDistance; }
    void SetFocusDistance(float value) { focusDistance = value; }
    /// How far before and behind the focus it stays sharp.
    float FocusRange() const { return focusRange; }
    void SetFocusRange(float value) { focusRange = value; }
    /// The blur's widest reach, in pixels of a view 1080 pixels high.
    float Blur() const { return blur; }
    void SetBlur(float value) { blur = value; }

private:
    float focusDistance = 2.5f;
    float focusRange = 0.8f;
    float blur = 8;
};

}  // namespace Praxim
