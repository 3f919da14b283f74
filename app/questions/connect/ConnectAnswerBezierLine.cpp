/*
 * Draws a curved connection between two buttons as two strokes on the same path, of which only the
 * fill takes the given colour. Init has to come first; from then on each update compares the
 * buttons' connection points with those last drawn and redraws only after a move.
 */
#include "app/questions/connect/ConnectAnswerBezierLine.h"

#include "app/questions/connect/ConnectMinigameElementControl.h"
#include "app/questions/connect/ConnectTextButton.h"
#include "app/shell/game/effects/BezierStroke.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Polyline.h"

namespace Praxim {

void ConnectAnswerBezierLine::Describe(TypeBuilder<ConnectAnswerBezierLine>& type) {
    type.Base<Component>()
        .Field("bezierStrokeFill", &ConnectAnswerBezierLine::bezierStrokeFill)
        .Field("bezierLineStroke", &ConnectAnswerBezierLine::bezierLineStroke);
}

void ConnectAnswerBezierLine::Init(Ref<ConnectTextButton> a, Ref<ConnectTextButton> b, Color color) {
    connectTextButtonA = std::move(a);
    connectTextButtonB = std::move(b);
    constexpr float Offset = ConnectMinigameElementControl::HandleOffsetX;
    // The handles point towards each other horizontally, to the right from a and to the left from
    // b.
    for (const Ref<BezierStroke>& stroke : {bezierStrokeFill, bezierLineStroke}) {
        if (stroke) stroke->UpdateHandles({Offset, 0}, {-Offset, 0});
    }
    if (bezierStrokeFill) bezierStrokeFill->Object().GetOrAddComponent<Polyline>()->SetColor(color);
    isInitilized = isAnimating = true;
    // Forces the first redraw, even if the points happen to match those of an earlier connection.
    drawn = false;
    Redraw();
}

void ConnectAnswerBezierLine::OnUpdate() {
    if (isInitilized) Redraw();
}

void ConnectAnswerBezierLine::Redraw() {
    // With either button gone the line stays as last drawn and no longer counts as moving.
    if (!connectTextButtonA || !connectTextButtonB) {
        isAnimating = false;
        return;
    }
    const Vector2 a = connectTextButtonA->ConnectionPoint();
    const Vector2 b = connectTextButtonB->ConnectionPoint();
    // The buttons glide on after their columns are laid out anew, so the line follows them until both stand still.
    isAnimating = !drawn || !Approximately(a.x, drawnA.x) || !Approximately(a.y, drawnA.y) ||
                  !Approximately(b.x, drawnB.x) || !Approximately(b.y, drawnB.y);
    if (!isAnimating) return;
    for (const Ref<BezierStroke>& stroke : {bezierStrokeFill, bezierLineStroke}) {
        if (stroke) stroke->UpdateLine(a, b);
    }
    drawnA = a;
    drawnB = b;
    drawn = true;
}

}  // namespace Praxim
