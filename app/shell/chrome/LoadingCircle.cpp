/*
 * Runs two kinds of loading indicator. The ring is moved by a routine that loops over tweens, some
 * turning it and some changing how much of it is drawn, until stopping ends the routine and the
 * tweens and hides the ring. The widget has no motion of its own: it collects its rotators once,
 * on creation, and then enables or disables them as a group.
 */
#include "app/shell/chrome/LoadingCircle.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/Image.h"
#include "framework/scene/objects/Rotator.h"

namespace Praxim {

namespace Quiz {

void LoadingCircle::Describe(TypeBuilder<LoadingCircle>& type) {
    type.Base<Component>()
        .Field("circle", &LoadingCircle::circle)
        .Field("preLoaded", &LoadingCircle::preLoaded)
        .Field("OnStatusChange", &LoadingCircle::onStatusChange)
        .Method("StartSpinning", &LoadingCircle::StartSpinning)
        .Method("StopSpinning", &LoadingCircle::StopSpinning);
}

void LoadingCircle::OnFirstFrame() {
    if (!preLoaded) StopSpinning();
}

int LoadingCircle::Fill() const {
    // Rounds instead of truncating, so a fraction a hair under 0.7 still reads as 70.
    return circle ? RoundToInt(circle->FillAmount() * 100) : 0;
}

void LoadingCircle::SetFill(int percent) {
    if (circle) circle->SetFillAmount(static_cast<float>(percent) / 100);
}

void LoadingCircle::StartSpinning() {
    if (!circle) return;
    circle->Object().SetActive(true);
    SetFill(10);
    StopAllRoutines();
    StartRoutine(Spin());
}

void LoadingCircle::StopSpinning() {
    shouldSpin = false;
    StopAllRoutines();
    if (circle) {
        // The turns have the ring's transform as their target and the fills have this component,
        // so it takes both calls to end them.
        Tweens::Kill(circle->GetTransform());
        Tweens::Kill(*this);
        circle->Object().SetActive(false);
    }
}

Routine LoadingCircle::Spin() {
    shouldSpin = true;
    Transform& ring = circle->GetTransform();
    const auto turn = [&ring](float degrees, float seconds) {
        return Tweens::LocalRotateBy(ring, {0, 0, -degrees}, seconds).SetEase(Ease::Linear);
    };
    const auto fill = [this](int percent, float seconds) {
        return Tweens::To(this, &LoadingCircle::Fill, &LoadingCircle::SetFill, percent, seconds).SetEase(Ease::Linear);
    };
    while (shouldSpin) {
        co_await turn(90, 0.3f);
        // Not awaited, so this turn runs beside the fill of equal length that is awaited next. One
        // round lasts 0.3 + 0.25 + 0.25 + 0.3 + 0.5 = 1.6 seconds, turns the ring by 570 degrees
        // and takes the fill from 10 to 40, 70 and back to 10, where the next round begins.
        turn(150, 0.25f);
        co_await fill(40, 0.25f);
        turn(150, 0.25f);
        co_await fill(70, 0.25f);
        co_await turn(90, 0.3f);
        turn(90, 0.5f);
        co_await fill(10, 0.5f);
    }
}

}  // namespace Quiz

void LoadingWidget::Describe(TypeBuilder<LoadingWidget>& type) {
    type.Base<Component>()
        .Method("StartLoading", &LoadingWidget::StartLoading)
        .Method("StopLoading", &LoadingWidget::StopLoading);
}

void LoadingWidget::OnCreated() {
    rotators = GetComponentsInChildren<Rotator>(Inactive::Include);
}

void LoadingWidget::SetRotating(bool rotating) {
    for (const Ref<Rotator>& rotator : rotators) {
        if (rotator) rotator->SetEnabled(rotating);
    }
}

}  // namespace Praxim
