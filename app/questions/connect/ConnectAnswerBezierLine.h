#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Praxim {

class BezierStroke;
class ConnectTextButton;

/// The curve that joins the two halves of a pair once they are resolved. It follows the buttons as they glide to the
/// tops of their columns.
class ConnectAnswerBezierLine final : public Component {
public:
    static void Describe(TypeBuilder<ConnectAnswerBezierLine>& type);

    /// A is the left-column button, B the right.
    void Init(Ref<ConnectTextButton> a, Ref<ConnectTextButton> b, Color color);
    bool IsAnimating() const { return isAnimating; }

private:
    void OnUpdate() override;
    void Redraw();

    Ref<BezierStroke> bezierStrokeFill;
    Ref<BezierStroke> bezierLineStroke;
    Ref<ConnectTextButton> connectTextButtonA;
    Ref<ConnectTextButton> connectTextButtonB;
    bool isInitilized = false;
    bool isAnimating = false;
    bool drawn = false;
    Vector2 drawnA{}, drawnB{};
};

}  // namespace Praxim
