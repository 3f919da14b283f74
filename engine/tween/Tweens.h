#pragma once

#include <type_traits>
#include <vector>

#include "engine/tween/Tween.h"

namespace Praxim {

/// Springs out and swings back to rest.
struct PunchSettings {
    /// Swings a second.
    int Vibrato = 10;
    /// How far it swings past its start on the way back, from 0 to 1.
    float Elasticity = 1;
};

/// Trembles and comes to rest.
struct ShakeSettings {
    /// Swings a second.
    int Vibrato = 10;
    /// How much the swings differ, from 0 to 180.
    float Randomness = 90;
    bool FadeOut = true;
};

/// Makes and finds tweens. Getters and setters are methods of the owner, or lambdas.
///
///     Tweens::To(this, &Bar::Fill, &Bar::SetFill, 1, 0.5f).SetEase(Ease::OutBack).OnComplete({this, &Bar::Flash});
namespace Tweens {
namespace Erased {

using Getter = Delegate<TweenValue()>;
using Setter = ActionOf<const TweenValue&>;
using Path = Delegate<TweenValue(const TweenValue&, const TweenValue&, float)>;

Tween To(Getter getter, Setter setter, const TweenValue& end, float duration, Path path);
Tween Punch(Getter getter, Setter setter, Vector3 punch, float duration, PunchSettings settings);
Tween Shake(Getter getter, Setter setter, Vector3 strength, float duration, ShakeSettings settings);
Sequence NewSequence(Detail::Owner owner);

template <class O, class G>
using ValueOf = std::remove_cvref_t<std::invoke_result_t<decltype(Detail::Bind(std::declval<O>(), std::declval<G>()))>>;

template <class T, class O, class S>
Setter SetterOf(const O& owner, S setter) {
    return {owner, [set = Detail::Bind(owner, std::move(setter))](const TweenValue& value) mutable {
                set(std::get<T>(value));
            }};
}

}  // namespace Erased

/// Of a float, an int, a vector, a colour or a rotation.
template <DelegateOwner O, class G, class S>
Tween To(const O& owner, G getter, S setter, Erased::ValueOf<O, G> end, float duration) {
    return Erased::To({owner, std::move(getter)}, Erased::SetterOf<decltype(end)>(owner, std::move(setter)), end,
                      duration, nullptr);
}

/// By a way of the caller's own: `path(start, end, t)` gives the value at the eased fraction `t`.
template <DelegateOwner O, class G, class S, class P>
Tween To(const O& owner, G getter, S setter, Erased::ValueOf<O, G> end, float duration, P path) {
    using T = decltype(end);
    auto erased = [path = std::move(path)](const TweenValue& from, const TweenValue& to, float t) -> T {
        return path(std::get<T>(from), std::get<T>(to), t);
    };
    return Erased::To({owner, std::move(getter)}, Erased::SetterOf<T>(owner, std::move(setter)), end, duration,
                      {owner, std::move(erased)});
}

template <class T, DelegateOwner O, class S>
Tween FromTo(const O& owner, S setter, T start, std::type_identity_t<T> end, float duration) {
    return Erased::To(nullptr, Erased::SetterOf<T>(owner, std::move(setter)), end, duration, nullptr)
        .SetStartValue(start);
}

template <DelegateOwner O, class G, class S>
Tween Punch(const O& owner, G getter, S setter, Vector3 punch, float duration, PunchSettings settings = {}) {
    return Erased::Punch({owner, std::move(getter)}, Erased::SetterOf<Vector3>(owner, std::move(setter)), punch,
                         duration, settings);
}

template <DelegateOwner O, class G, class S>
Tween Shake(const O& owner, G getter, S setter, Vector3 strength, float duration, ShakeSettings settings = {}) {
    return Erased::Shake({owner, std::move(getter)}, Erased::SetterOf<Vector3>(owner, std::move(setter)), strength,
                         duration, settings);
}

/// A member whose own owner is destroyed falls silent, and the rest of the sequence goes on.
template <DelegateOwner O>
Sequence NewSequence(const O& owner) {
    return Erased::NewSequence(Detail::Owner(owner));
}

/// The living tweens with that target, but for those inside sequences.
std::vector<Tween> OfTarget(const Trackable& target);
bool IsTweening(const Trackable& target);
void Complete(const Trackable& target);
void Kill(const Trackable& target, bool complete = false);

}  // namespace Tweens
}  // namespace Praxim
