#include "engine/render/gl/ShadowReach.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>

namespace Praxim {

std::optional<Bounds> ShadowReach(const Bounds& caster, Vector3 direction, const Bounds& receiver) {
    // The caster moved by t along the light meets the receiver, along each axis, for t in a range: where all ranges
    // overlap, past the caster itself, lies what its shadow can reach.
    const Vector3 casterMin = caster.Min(), casterMax = caster.Max();
    const Vector3 receiverMin = receiver.Min(), receiverMax = receiver.Max();
    float from = 0, to = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float step = direction[axis];
        if (std::abs(step) < 1e-6f) {
            if (casterMin[axis] > receiverMax[axis] || casterMax[axis] < receiverMin[axis]) return std::nullopt;
            continue;
        }
        const float enters =
            (step > 0 ? receiverMin[axis] - casterMax[axis] : receiverMax[axis] - casterMin[axis]) / step;
        const float leaves =
            (step > 0 ? receiverMax[axis] - casterMin[axis] : receiverMin[axis] - casterMax[axis]) / step;
        from = std::max(from, enters);
        to = std::min(to, leaves);
    }
    if (from > to) return std::nullopt;
    // The caster's box at both ends of the range holds it at every step between.
    const Vector3 low = glm::min(casterMin + direction * from, casterMin + direction * to);
    const Vector3 high = glm::max(casterMax + direction * from, casterMax + direction * to);
    return Bounds::FromMinMax(glm::max(low, receiverMin), glm::min(high, receiverMax));
}

glm::ivec4 ProjectedRect(const Bounds& box, const Matrix4& viewProjection, const glm::ivec4& viewport) {
    std::array<Vector4, 8> corners;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        corners[corner] = viewProjection * Vector4(box.Center + box.Extents * sign, 1);
    }
    // Of what lies behind the eye, only where the box's edges cross a plane just before it counts.
    constexpr float Nearest = 1e-3f;
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    const auto add = [&](const Vector4& clip) {
        const Vector2 at = (Vector2(clip) / clip.w * 0.5f + 0.5f) * Vector2(viewport.z, viewport.w);
        low = glm::min(low, at);
        high = glm::max(high, at);
    };
    for (int corner = 0; corner < 8; ++corner) {
        const Vector4& from = corners[corner];
        if (from.w >= Nearest) add(from);
        for (const int axis : {1, 2, 4}) {
            const Vector4& to = corners[corner ^ axis];
            if ((corner & axis) || (from.w >= Nearest) == (to.w >= Nearest)) continue;
            add(glm::mix(from, to, (Nearest - from.w) / (to.w - from.w)));
        }
    }
    if (low.x > high.x) return {viewport.x, viewport.y, 0, 0};
    // Far off the viewport, points near the eye would overflow whole pixels.
    const Vector2 size(viewport.z, viewport.w);
    low = glm::clamp(low, -size, 2.0f * size);
    high = glm::clamp(high, -size, 2.0f * size);
    const glm::ivec2 from = glm::max(glm::ivec2(glm::floor(low)) - 1, glm::ivec2(0));
    const glm::ivec2 to = glm::min(glm::ivec2(glm::ceil(high)) + 1, glm::ivec2(viewport.z, viewport.w));
    return {viewport.x + from.x, viewport.y + from.y, to.x - from.x, to.y - from.y};
}

glm::ivec4 RectWithin(const glm::ivec4& rect, const glm::ivec4& area) {
    const glm::ivec2 low = glm::max(glm::ivec2(rect), glm::ivec2(area));
    const glm::ivec2 high =
        glm::min(glm::ivec2(rect) + glm::ivec2(rect.z, rect.w), glm::ivec2(area) + glm::ivec2(area.z, area.w));
    return {low, high - low};
}

void MergeRects(std::vector<glm::ivec4>& rects, size_t most) {
    const auto size = [](const glm::ivec4& rect) { return int64_t{rect.z} * rect.w; };
    const auto join = [](const glm::ivec4& a, const glm::ivec4& b) {
        const glm::ivec2 low = glm::min(glm::ivec2(a), glm::ivec2(b));
        const glm::ivec2 high = glm::max(glm::ivec2(a) + glm::ivec2(a.z, a.w), glm::ivec2(b) + glm::ivec2(b.z, b.w));
        return glm::ivec4(low, high - low);
    };
    const auto added = [&](size_t a, size_t b) {
        return size(join(rects[a], rects[b])) - size(rects[a]) - size(rects[b]);
    };
    // The pair whose join adds least goes first, the first such pair in order where several do. Each rectangle keeps
    // its best partner among those after it, so that a join costs a pass over the others rather than over all pairs.
    struct Best {
        int64_t added = INT64_MAX;
        size_t with = 0;
    };
    const size_t count = rects.size();
    std::vector<bool> alive(count, true);
    std::vector<Best> best(count);
    const auto findBest = [&](size_t a) {
        best[a] = {};
        for (size_t b = a + 1; b < count; ++b) {
            if (!alive[b]) continue;
            const int64_t more = added(a, b);
            if (more < best[a].added) best[a] = {more, b};
        }
    };
    for (size_t a = 0; a < count; ++a) findBest(a);
    for (size_t left = count;;) {
        size_t first = count;
        for (size_t a = 0; a < count; ++a) {
            if (alive[a] && best[a].added != INT64_MAX && (first == count || best[a].added < best[first].added))
                first = a;
        }
        if (first == count || (best[first].added > 0 && left <= most)) break;
        const size_t second = best[first].with;
        rects[first] = join(rects[first], rects[second]);
        alive[second] = false;
        --left;
        for (size_t a = 0; a < first; ++a) {
            if (!alive[a]) continue;
            if (best[a].with == second || best[a].with == first) {
                findBest(a);
                continue;
            }
            const int64_t more = added(a, first);
            if (more < best[a].added || (more == best[a].added && first < best[a].with)) best[a] = {more, first};
        }
        findBest(first);
        for (size_t a = first + 1; a < second; ++a) {
            if (alive[a] && best[a].with == second) findBest(a);
        }
    }
    size_t kept = 0;
    for (size_t at = 0; at < count; ++at) {
        if (alive[at]) rects[kept++] = rects[at];
    }
    rects.resize(kept);
}

}  // namespace Praxim
