/*
 * Samples key-frame tracks at a time in seconds and writes the results to scene objects. A clip
 * passes the same time to its tracks, and each track sets one property of its target or of the
 * animated object. The offsets are the exception to plain setting: they add the change since the
 * last call, kept in appliedOffset, so their effect depends on earlier calls.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"

namespace Praxim {

void AnimationTrack::Describe(TypeBuilder<AnimationTrack>& type) {
    type.Field("target", &AnimationTrack::target)
        .Field("property", &AnimationTrack::property)
        .Field("keys", &AnimationTrack::keys)
        .Field("colors", &AnimationTrack::colors)
        .Field("appliedOffset", &AnimationTrack::appliedOffset);
}

float AnimationTrack::Duration() const {
    // Colour keys, where there are any, decide the length and the curve is ignored. The last key
    // is taken as the latest, so the keys must be in order of time.
    return colors.ColorKeys.empty() ? keys.EndTime() : colors.ColorKeys.back().Time;
}

void AnimationTrack::Apply(SceneObject& animated, float seconds) {
    // A reference that was never set has the default lifetime, which tells "no target named" from
    // "target destroyed". Testing the target alone would turn a track of a destroyed object onto
    // the animated one.
    const bool namesTarget = target.GetLifetime() != Lifetime();
    if (namesTarget && !target) return;
    SceneObject& object = namesTarget ? *target : animated;
    RectTransform& rect = object.GetRectTransform();
    const Vector3 scale = rect.LocalScale();
    const float value = keys.Evaluate(seconds);
    const auto shift = [&](Vector2 axis) {
        // Moves by the difference alone: an offset that goes from 10 to 14 shifts the object by 4,
        // and movement from elsewhere is kept.
        rect.SetAnchoredPosition(rect.AnchoredPosition() + axis * (value - std::exchange(appliedOffset, value)));
    };

    switch (property) {
        case AnimatedProperty::Scale: return rect.SetLocalScale({value, value, scale.z});
        case AnimatedProperty::ScaleX: return rect.SetLocalScale({value, scale.y, scale.z});
        case AnimatedProperty::ScaleY: return rect.SetLocalScale({scale.x, value, scale.z});
        case AnimatedProperty::Rotation: return rect.SetLocalEulerAngles({0, 0, value});
        case AnimatedProperty::OffsetX: return shift({1, 0});
        case AnimatedProperty::OffsetY: return shift({0, 1});
        case AnimatedProperty::Color: return object.GetComponent<Graphic>()->SetColor(colors.Evaluate(seconds));
        case AnimatedProperty::Alpha: {
            if (const auto group = object.GetComponent<CanvasGroup>()) return group->SetAlpha(value);
            const auto graphic = object.GetComponent<Graphic>();
            return graphic->SetColor(graphic->GetColor().WithAlpha(value));
        }
    }
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
    type.Field("name", &AnimationClip::Name)
        .Field("tracks", &AnimationClip::Tracks)
        .Field("minDuration", &AnimationClip::MinDuration)
        .Field("loop", &AnimationClip::Loop)
        .Field("next", &AnimationClip::Next)
        .Field("onStart", &AnimationClip::OnStart)
        .Field("onEnd", &AnimationClip::OnEnd);
}

float AnimationClip::Duration() const {
    // With a MinDuration of 2, tracks of 0.5 and 1.5 seconds give 2, and a track of 3 seconds
    // gives 3.
    float duration = MinDuration;
    for (const AnimationTrack& track : Tracks) duration = std::max(duration, track.Duration());
    return duration;
}

void AnimationClip::Apply(SceneObject& animated, float seconds) {
    for (AnimationTrack& track : Tracks) track.Apply(animated, seconds);
}

}  // namespace Praxim
