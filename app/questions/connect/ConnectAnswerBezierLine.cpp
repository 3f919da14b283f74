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
    for (const Ref<BezierStroke>& stroke : {bezierStrokeFill, bezierLineStroke}) {
        if (stroke) stroke->UpdateHandles({Offset, 0}, {-Offset, 0});
    }
    if (bezierStrokeFill) bezierStrokeFill->Object().GetOrAddComponent<Polyline>()->SetColor(color);
    isInitilized = isAnimating = true;
    Redraw();
}

void ConnectAnswerBezierLine::OnUpdate() {
    if (isInitilized && isAnimating) Redraw();
}

void ConnectAnswerBezierLine::Redraw() {
    if (!connectTextButtonA || !connectTextButtonB) {
        isAnimating = false;
        return;
    }
    const Vector2 a = connectTextButtonA->ConnectionPoint();
    const Vector2 b = connectTextButtonB->ConnectionPoint();
    for (const Ref<BezierStroke>& stroke : {bezierStrokeFill, bezierLineStroke}) {
        if (stroke) stroke->UpdateLine(a, b);
    }
    // Both buttons have come to rest at the same height once their points line up.
    const Vector3 restA = connectTextButtonA->Placeholder()
                              ? connectTextButtonA->Placeholder()->GetTransform().Position()
                              : connectTextButtonA->GetTransform().Position();
    const Vector3 restB = connectTextButtonB->Placeholder()
                              ? connectTextButtonB->Placeholder()->GetTransform().Position()
                              : connectTextButtonB->GetTransform().Position();
    if (Approximately(connectTextButtonA->GetTransform().Position().y, restA.y) &&
        Approximately(connectTextButtonB->GetTransform().Position().y, restB.y)) {
        isAnimating = false;
    }
}

}  // namespace Praxim
