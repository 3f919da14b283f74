/*
 * Animates blend shapes on a group of face meshes through named expressions that may overlap.
 * Expressions starts and stops them and updates the running ones each frame; an Expression works
 * out its weight from a curve or a smoothed blend, according to its mode. Weights are added rather
 * than overwritten: each entry remembers the share it last put in and replaces just that. Code
 * that sets weights to 0 directly must therefore keep those remembered shares in step.
 */
#include "framework/characters/face/Expressions.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/world/Mesh3D.h"
#include "engine/world/SkinnedMeshRenderer.h"

namespace Praxim {
namespace {

float Now() {
    return static_cast<float>(Time::SinceSceneLoad());
}

// Indices come from data and may not fit the mesh, so they are checked before use.
bool HasIndex(const SkinnedMeshRenderer& mesh, int index) {
    return index >= 0 && index < mesh.BlendShapeCount();
}

}  // namespace

void Expression::BlendShape::Describe(TypeBuilder<BlendShape>& type) {
    type.Field("shapeIndexes", &BlendShape::shapeIndexes)
        .Field("curve", &BlendShape::curve)
        .Field("blendAmount", &BlendShape::blendAmount);
}

void Expression::Describe(TypeBuilder<Expression>& type) {
    type.Field("expressionName", &Expression::expressionName)
        .Field("duration", &Expression::duration)
        .Field("blendShapes", &Expression::blendShapes)
        .Field("mode", &Expression::mode)
        .Field("minWait", &Expression::minWait)
        .Field("maxWait", &Expression::maxWait)
        .Field("resetBlendsOnRun", &Expression::resetBlendsOnRun);
}

// The index belongs to the first mesh. The others are matched by the shape's name, as their
// numbering may differ, and those without the shape are skipped. If the first mesh lacks the
// index, nothing is written.
void Expression::SetWeightOnAllMeshes(int index, float weight, FaceMeshes meshes) {
    if (meshes.empty() || !meshes.front() || !HasIndex(*meshes.front(), index)) return;
    SkinnedMeshRenderer& first = *meshes.front();
    first.SetBlendShapeWeight(index, weight);
    const std::string& name = first.SharedMesh()->BlendShapes()[static_cast<size_t>(index)].Name;
    for (const Ref<SkinnedMeshRenderer>& mesh : meshes.subspan(1)) {
        if (!mesh || !mesh->SharedMesh()) continue;
        if (const int other = mesh->SharedMesh()->BlendShapeIndex(name); other >= 0) {
            mesh->SetBlendShapeWeight(other, weight);
        }
    }
}

// Replaces this entry's own share of each shape and leaves what others added. If a shape stands at
// 50 and this entry put in 20 of it, a weight of 0.5 with a blend amount of 1 gives a share of 50
// and writes 50 + 50 - 20 = 80; the other 30 remain.
void Expression::SetBlendShapeWeight(float weight, size_t entry, FaceMeshes meshes) {
    // Grows on first use, as the entries come from data; a new one starts with a share of 0.
    if (previousAmmount.size() < blendShapes.size()) previousAmmount.resize(blendShapes.size(), 0);
    const BlendShape& shape = blendShapes[entry];
    const float share = weight * 100 * shape.blendAmount;
    if (!meshes.empty() && meshes.front()) {
        for (const int index : shape.shapeIndexes) {
            if (!HasIndex(*meshes.front(), index)) continue;
            const float current = meshes.front()->GetBlendShapeWeight(index);
            SetWeightOnAllMeshes(index, current + share - previousAmmount[entry], meshes);
        }
    }
    previousAmmount[entry] = share;
}

void Expression::SetExpressionWeight(float weight, FaceMeshes meshes) {
    for (size_t entry = 0; entry < blendShapes.size(); ++entry) SetBlendShapeWeight(weight, entry, meshes);
}

// A weight of 0 takes back this expression's shares, so other expressions on the same shapes keep
// theirs.
void Expression::Stop(FaceMeshes meshes) {
    Running = false;
    SetExpressionWeight(0, meshes);
}

// Unlike Stop, this writes 0 outright, which also drops what others added to these shapes. The
// remembered shares go to 0 with it, or the next write would subtract an amount that is no longer
// there.
void Expression::Reset(FaceMeshes meshes) {
    previousAmmount.assign(blendShapes.size(), 0);
    for (const BlendShape& shape : blendShapes) {
        for (const int index : shape.shapeIndexes) SetWeightOnAllMeshes(index, 0, meshes);
    }
}

void Expression::Finish(float now) {
    // Read for Random expressions, which start again at this time. Ending at 10 with waits of 2 to
    // 6 puts the next start between 12 and 16.
    QueuedStartTime = now + Engine::Current().State<Random>().Range(minWait, maxWait);
    if (mode != BlendMode::UntilReset) Running = false;
}

void Expression::Update(float now, float deltaTime, FaceMeshes meshes) {
    const auto apply = [&](auto weightOf) {
        for (size_t entry = 0; entry < blendShapes.size(); ++entry) {
            SetBlendShapeWeight(weightOf(blendShapes[entry]), entry, meshes);
        }
    };
    switch (mode) {
        // Visemes get their weight from SetVisemeWeight, so the frame update must not touch it.
        case BlendMode::Viseme: return;
        case BlendMode::Random:
        case BlendMode::Triggered:
        case BlendMode::UntilReset: {
            // The curve is read over 0 to 1 whatever the duration: started at 10 with a duration
            // of 2, it is read at 0.25 when the time is 10.5, and the expression finishes at 12.
            const float elapsed = now - StartTime;
            // A duration of 0 ends at once rather than dividing by it.
            if (elapsed >= duration) {
                Finish(now);
                apply([](const BlendShape&) { return 0.0f; });
            } else {
                apply([&](const BlendShape& shape) { return shape.curve.Evaluate(elapsed / duration); });
            }
            return;
        }
        case BlendMode::Looping: {
            // Taken from the clock rather than from StartTime, so loops of equal length run in
            // step. At a time of 5 with a duration of 2, the phase is 0.5. A duration of 0 holds
            // the start of the curve.
            const float phase = duration > 0 ? Repeat(now, duration) / duration : 0;
            apply([&](const BlendShape& shape) { return shape.curve.Evaluate(phase); });
            return;
        }
        case BlendMode::PermanentBlend: {
            // One step a frame, however many blend shapes it moves, so that all fade at the pace of their duration.
            currentBlend = SmoothDamp(currentBlend, BlendTarget, blendSpeed, duration, deltaTime);
            // Smoothing creeps towards 0, so a blend below 0.01 is cut to 0 and stopped. A blend
            // with any other target keeps running to hold its weight.
            if (std::abs(BlendTarget) < 1e-5f && currentBlend < 0.01f) {
                Running = false;
                apply([](const BlendShape&) { return 0.0f; });
            } else {
                apply([&](const BlendShape&) { return currentBlend; });
            }
            return;
        }
    }
}

// The match is exact, including case; any other name gives None.
FacialExpression FacialExpressionOf(std::string_view animationName) {
    if (animationName == "Angry") return FacialExpression::Angry;
    if (animationName == "Happy") return FacialExpression::Happy;
    if (animationName == "Sad") return FacialExpression::Sad;
    if (animationName == "Surprised") return FacialExpression::Surprised;
    return FacialExpression::None;
}

void Expressions::Describe(TypeBuilder<Expressions>& type) {
    type.Base<Component>()
        .Field("meshes", &Expressions::meshes)
        .Field("expressions", &Expressions::expressions)
        .Method("Run", &Expressions::Run)
        .Method("ResetAll", &Expressions::ResetAll);
}

void Expressions::OnFirstFrame() {
    if (!meshes.empty() && meshes.front()) {
        for (const Expression& expression : expressions) {
            for (const Expression::BlendShape& shape : expression.BlendShapes()) {
                for (const int index : shape.shapeIndexes) {
                    // Reported once at the start, because the writes later skip such an index
                    // silently.
                    if (HasIndex(*meshes.front(), index)) continue;
                    Logger::Error(fmt::format("The expression {} of {} moves the blend shape {}, which its mesh lacks",
                                              expression.ExpressionName(), Object().Name(), index),
                                  this);
                }
            }
        }
    }
    ClearBlends();
    for (Expression& expression : expressions) expression.OnStart();
}

void Expressions::OnUpdate() {
    const float now = Now();
    for (Expression& expression : expressions) {
        if (expression.Running) {
            // An expression started in the branch below gets its first update on the next frame.
            expression.Update(now, Time::DeltaTime(), meshes);
        } else if (expression.Mode() == Expression::BlendMode::Random && expression.QueuedStartTime <= now) {
            expression.Running = true;
            expression.StartTime = now;
        }
    }
}

// Ignores ASCII case, returns the first match and gives null without logging, which suits a caller
// that only probes. The pointer leads into the vector, so it must not be kept across changes to
// that list.
Expression* Expressions::GetExpression(std::string_view name) {
    const std::string lower = Strings::ToLowerAscii(name);
    for (Expression& expression : expressions) {
        if (Strings::ToLowerAscii(expression.ExpressionName()) == lower) return &expression;
    }
    return nullptr;
}

// For callers that expect the expression to exist: the same lookup, with a miss logged.
Expression* Expressions::Find(std::string_view name) {
    Expression* found = GetExpression(name);
    if (!found) {
        Logger::Error(fmt::format("Couldn't find expression {} on character {}", name, Object().Name()), this);
    }
    return found;
}

void Expressions::Run(std::string_view name, float blendAmount, float blendDuration) {
    Expression* expression = Find(name);
    if (!expression) return;
    expression->SetDuration(blendDuration);
    if (expression->ResetBlendsOnRun()) {
        // Stop has to come before the clearing, as it takes back the remembered shares. After
        // clearing first, a remembered share of 20 would be written as 0 + 0 - 20 = -20.
        ResetAll();
        ClearBlends();
    }
    // Other modes take their strength from curves or from SetVisemeWeight, so the blend amount has
    // no effect on them.
    if (expression->Mode() == Expression::BlendMode::PermanentBlend) expression->BlendTarget = blendAmount;
    // Set after the reset, whose Stop clears Running on this expression too.
    expression->Running = true;
    expression->StartTime = Now();
}

// Keeps the duration as it is, so a fade goes at the pace last set. Running is switched on again
// so that Update moves the blend to its new target.
void Expressions::SetPermanentBlendTarget(std::string_view name, float target) {
    Expression* expression = Find(name);
    if (!expression) return;
    expression->Running = true;
    expression->StartTime = Now();
    expression->BlendTarget = target;
}

void Expressions::SetVisemeWeight(std::string_view name, float weight) {
    if (name.empty()) {
        Logger::Error("Requested null or empty viseme name", this);
        return;
    }
    // Applied at once rather than in the next update; a weight of 1 stands for 100 times each
    // entry's blend amount.
    if (Expression* expression = Find(name)) expression->SetExpressionWeight(weight, meshes);
}

void Expressions::ResetAll() {
    for (Expression& expression : expressions) expression.Stop(meshes);
}

// Zeroes every blend shape of the meshes, whoever set it. The expressions' remembered shares are
// not touched here, so Run takes them back first.
void Expressions::ClearBlends() {
    for (const Ref<SkinnedMeshRenderer>& mesh : meshes) {
        if (!mesh) continue;
        for (int index = 0; index < mesh->BlendShapeCount(); ++index) mesh->SetBlendShapeWeight(index, 0);
    }
    // The minimums went with the weights, so the next one is added whole.
    currentMinimumWeights.clear();
}

// Works as an offset beneath the expressions: only the difference from the last minimum is added.
// Going from 10 to 25 adds 15 to the current weight, and going back to 0 takes off 25.
void Expressions::SetBlendShapeMinimumLevel(std::string_view blendShapeName, float minimum) {
    auto found = currentMinimumWeights.find(blendShapeName);
    if (found == currentMinimumWeights.end()) found = currentMinimumWeights.emplace(blendShapeName, 0.0f).first;
    const float change = minimum - found->second;
    found->second = minimum;
    if (change == 0) return;
    for (const Ref<SkinnedMeshRenderer>& mesh : meshes) {
        if (!mesh || !mesh->SharedMesh()) continue;
        // Looked up on each mesh by name and added to that mesh's own weight, so the meshes need
        // not share indices.
        if (const int index = mesh->SharedMesh()->BlendShapeIndex(blendShapeName); index >= 0) {
            mesh->SetBlendShapeWeight(index, mesh->GetBlendShapeWeight(index) + change);
        }
    }
}

}  // namespace Praxim
