/*
 * Drives a busy indicator by tweening an arc's rotation and fill through a fixed table of steps.
 * Starting shows the object and, given an arc, builds one sequence from the table; a sequence that
 * completes builds the next, until stopping clears the flag and kills it.
 */
#include "framework/ui/components/LoadingCircle.h"

#include <optional>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/styling/graphics/CircleGraphic.h"

namespace Praxim {
namespace {

/// A step of the cycle: where the arc's fill goes, how far it turns clockwise, and in how long.
struct Step {
    std::optional<float> fill;
    float turn, seconds;
};

// A step without a fill keeps the one before it. A cycle turns 570 degrees in 1.6 seconds, so the
// next starts 210 degrees further round, and it ends at a fill of 10, not at FirstFill.
constexpr Step Cycle[]{{{}, 90, 0.3f}, {40, 150, 0.25f}, {70, 150, 0.25f}, {{}, 90, 0.3f}, {10, 90, 0.5f}};
constexpr float FirstFill = 2;

}  // namespace

void LoadingCircle::Describe(TypeBuilder<LoadingCircle>& type) {
    type.Base<Component>()
        .Field("circle", &LoadingCircle::circle)
        .Method("StartSpinning", &LoadingCircle::StartSpinning)
        .Method("StopSpinning", &LoadingCircle::StopSpinning)
        .Method("ToggleSpinning", &LoadingCircle::ToggleSpinning);
}

void LoadingCircle::StartSpinning() {
    if (isLoading) return;
    isLoading = true;
    Object().SetActive(true);
    if (!circle) return;
    circle->SetFillPercent(FirstFill);
    Spin();
}

void LoadingCircle::StopSpinning() {
    isLoading = false;
    cycle.Kill();
    Object().SetActive(false);
}

void LoadingCircle::Spin() {
    if (!isLoading || !circle) return;
    CircleGraphic& arc = *circle;
    Transform& turning = arc.GetTransform();
    cycle = Tweens::NewSequence(this);
    // The tweens are built before they run, so these two carry the value that a step will end on
    // to the next step. Starting from the arc's present state joins one cycle to the next.
    float fill = arc.FillPercent(), angle = turning.LocalEulerAngles().z;
    for (const Step& step : Cycle) {
        const Sequence part = Tweens::NewSequence(this);
        part.Join(Tweens::FromTo(
                      &turning, [&turning](float z) { turning.SetLocalEulerAngles({0, 0, z}); }, angle,
                      angle - step.turn, step.seconds)
                      .SetEase(Ease::Linear));
        angle -= step.turn;
        if (step.fill) {
            part.Join(Tweens::FromTo(
                          &arc, [&arc](float value) { arc.SetFillPercent(value); }, fill, *step.fill, step.seconds)
                          .SetEase(Ease::Linear));
            fill = *step.fill;
        }
        cycle.Append(part);
    }
    cycle.OnComplete({this, &LoadingCircle::Spin});
}

}  // namespace Praxim
