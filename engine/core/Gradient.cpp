#include "engine/core/Gradient.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace Praxim {
namespace {

template <class Key>
auto Blend(const std::vector<Key>& keys, float time) {
    if (keys.empty()) return Key().Value;
    const auto to = std::ranges::find_if(keys, [&](const Key& key) { return key.Time > time; });
    if (to == keys.begin()) return to->Value;
    const Key& from = to[-1];
    return to == keys.end() ? from.Value : Lerp(from.Value, to->Value, InverseLerp(from.Time, to->Time, time));
}

}  // namespace

Gradient Gradient::Between(Color start, Color end) {
    return {{{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}}};
}

Color Gradient::Evaluate(float time) const {
    return Blend(ColorKeys, time).WithAlpha(Clamp01(Blend(AlphaKeys, time)));
}

}  // namespace Praxim
