/*
 * Keeps drawing away from the covered pixels of an area, given as x, y, width and height.
 * SeenParts cuts the rest into rectangles that do not overlap, while SpareUnseen fills the covered
 * depth with the nearest value. Both round covered rectangles inwards to whole pixels and clip
 * them to the area.
 */
#include "engine/render/gl/SeenParts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <GLES3/gl3.h>

namespace Praxim::WorldGl {

std::vector<glm::ivec4> SeenParts(const glm::ivec4& area, std::span<const Rect> unseen) {
    std::vector<glm::ivec4> boxes;
    for (const Rect& rect : unseen) {
        // A rectangle from 10.2 to 19.8 becomes 11 to 19, so a pixel covered in part still counts
        // as seen.
        const glm::ivec2 min = glm::max(glm::ivec2(glm::ceil(rect.Min())), glm::ivec2(area.x, area.y));
        const glm::ivec2 max =
            glm::min(glm::ivec2(glm::floor(rect.Max())), glm::ivec2(area.x + area.z, area.y + area.w));
        if (min.x < max.x && min.y < max.y) boxes.emplace_back(min, max);
    }
    if (boxes.empty()) return {area};
    // Between two neighbouring edges no box starts or ends, so a band is covered by the same spans
    // throughout its height.
    std::vector<int> edges{area.y, area.y + area.w};
    for (const glm::ivec4& box : boxes) edges.insert(edges.end(), {box.y, box.w});
    std::ranges::sort(edges);
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<glm::ivec4> parts;
    // The spans, from x to x, that the band before left seen, and the parts that they began.
    std::vector<glm::ivec2> before;
    size_t beforeFirst = 0;
    for (size_t band = 0; band + 1 < edges.size(); ++band) {
        const int bottom = edges[band], top = edges[band + 1];
        std::vector<glm::ivec2> covered;
        for (const glm::ivec4& box : boxes) {
            if (box.y <= bottom && box.w >= top) covered.emplace_back(box.x, box.z);
        }
        std::ranges::sort(covered, {}, [](glm::ivec2 span) { return span.x; });
        std::vector<glm::ivec2> seen;
        int from = area.x;
        for (const glm::ivec2& span : covered) {
            if (span.x > from) seen.emplace_back(from, span.x);
            // Keeps the farthest end so far, since a span may lie within an earlier one.
            from = std::max(from, span.y);
        }
        if (from < area.x + area.z) seen.emplace_back(from, area.x + area.z);
        if (seen == before) {
            for (size_t i = 0; i < seen.size(); ++i) parts[beforeFirst + i].w += top - bottom;
            continue;
        }
        beforeFirst = parts.size();
        for (const glm::ivec2& span : seen) parts.emplace_back(span.x, bottom, span.y - span.x, top - bottom);
        before = std::move(seen);
    }
    return parts;
}

void SpareUnseen(const WorldView& view, const glm::ivec4& area) {
    // With a Focus radius of 2.5 the rectangles shrink by 3 + 4 = 7 pixels on each side, so the
    // depth near their borders is left alone.
    const float reach = view.Focus ? std::ceil(view.Focus->Radius) + 4 : 0;
    bool spared = false;
    for (const Rect& rect : view.Unseen) {
        const glm::ivec2 min = glm::max(glm::ivec2(glm::ceil(rect.Min() + reach)), glm::ivec2(area.x, area.y));
        const glm::ivec2 max =
            glm::min(glm::ivec2(glm::floor(rect.Max() - reach)), glm::ivec2(area.x + area.z, area.y + area.w));
        if (min.x >= max.x || min.y >= max.y) continue;
        // At depth 0 a less-than test turns away what is drawn there later. Scissor testing must
        // already be on for the clear to stay inside the box.
        if (!std::exchange(spared, true)) glClearDepthf(0);
        glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (!spared) return;
    glClearDepthf(1);
    glScissor(area.x, area.y, area.z, area.w);
}

}  // namespace Praxim::WorldGl
