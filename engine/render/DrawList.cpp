/*
 * Gathers placed meshes into one shared vertex array and batches of indices into it. Add and
 * AddMask both go through AddTo, which transforms and tints the vertices and lets BatchFor choose
 * where each section's indices go. A mask keeps its own batches but uses the same vertices. The
 * clip that AddMask returns is passed to later calls and names the mask by index, so it holds only
 * until Reset.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Rects.h"
#include "engine/render/Texture.h"

namespace Praxim {
namespace {

/// Triangles may join an earlier batch as long as nothing drawn since lies under them.
DrawList::Batch& BatchFor(std::vector<DrawList::Batch>& batches, const Mesh::Section& section, const Clip& clip,
                          const Rect& bounds) {
    constexpr size_t LookBack = 16;
    for (size_t back = 1; back <= std::min(LookBack, batches.size()); ++back) {
        DrawList::Batch& batch = batches[batches.size() - back];
        // A match is tried before the overlap test, since triangles appended to a batch are still
        // drawn after its earlier ones. A batch that does not match but overlaps ends the search,
        // because joining anything before it would put the new triangles underneath.
        if (batch.Texture == section.Texture && batch.Blend == section.Blend && batch.Clip == clip) {
            // The bounds must grow with the batch, or later searches would step past triangles
            // that they overlap.
            batch.Bounds = Rects::Enclosing(batch.Bounds, bounds);
            return batch;
        }
        if (batch.Bounds.Overlaps(bounds)) break;
    }
    batches.push_back({section.Texture, section.Blend, clip, bounds});
    return batches.back();
}

}  // namespace

Rect Placement::Apply(const Rect& rect) const {
    const Vector2 center = Apply(rect.Center());
    // The absolute axes give how far the turned rectangle reaches from its centre. A 4 by 2
    // rectangle turned a quarter reaches 1 across and 2 up, so its box is 2 by 4.
    const Vector2 reach = (glm::abs(XAxis) * rect.width + glm::abs(YAxis) * rect.height) / 2.0f;
    return Rect::FromCorners(center - reach, center + reach);
}

Vector2 Placement::Invert(Vector2 point) const {
    return glm::inverse(glm::mat2(XAxis, YAxis)) * (point - Origin);
}

bool Placement::IsUpright() const {
    constexpr float Slight = 1e-5f;
    // A half turn or a mirrored plane passes, but a quarter turn does not.
    return std::abs(XAxis.y) < Slight && std::abs(YAxis.x) < Slight;
}

void DrawList::Reset(Vector2 newSize, Color newBackground) {
    size = newSize;
    background = newBackground;
    vertices.clear();
    batches.clear();
    masks.clear();
    opaque.clear();
}

void DrawList::Add(const Mesh& mesh, const Placement& placement, const Clip& clip, Color32 tint) {
    if (tint.a > 0) AddTo(batches, mesh, placement, clip, tint);
    // An area counts as opaque only if neither tint nor mask lets anything through. The placement
    // must be upright because the box around a turned mesh would claim corners that the mesh
    // leaves bare.
    if (tint.a == 255 && clip.Mask < 0 && !mesh.OpaqueArea().IsEmpty() && placement.IsUpright()) {
        const Rect area = placement.Apply(mesh.OpaqueArea()).Intersection(clip.Area);
        if (!area.IsEmpty()) opaque.push_back(area);
    }
}

Clip DrawList::AddMask(const Mesh& mesh, const Placement& placement, const Clip& clip) {
    Mask mask;
    const Rect covered = AddTo(mask.Batches, mesh, placement, clip, Color::White());
    // The empty clip makes AddTo drop whatever is drawn with it.
    if (covered.IsEmpty()) return {};
    // Rounding outwards keeps partly covered edge pixels: 10.3 to 20.6 becomes 10 to 21.
    mask.Area = Rect::FromCorners(glm::floor(covered.Min()), glm::ceil(covered.Max()));
    for (const Mask& other : masks) {
        // The mask goes one sheet above the highest that it overlaps, so overlapping masks on
        // sheets 0 and 1 put it on 2.
        if (other.Area.Overlaps(mask.Area)) mask.Sheet = std::max(mask.Sheet, other.Sheet + 1);
    }
    masks.push_back(std::move(mask));
    return {masks.back().Area, static_cast<int>(masks.size()) - 1};
}

Rect DrawList::AddTo(std::vector<Batch>& target, const Mesh& mesh, const Placement& placement, const Clip& clip,
                     Color32 tint) {
    const Rect bounds = placement.Apply(mesh.Bounds());
    const Rect covered = bounds.Intersection(clip.Area);
    // Leaving before anything is appended keeps unseen meshes and infinite or undefined sizes out
    // of the list.
    if (covered.IsEmpty() || !std::isfinite(bounds.width + bounds.height)) return {};

    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), mesh.Vertices().begin(), mesh.Vertices().end());
    const bool tinted = tint != Color32(Color::White());
    for (Vertex& vertex : std::span(vertices).subspan(first)) {
        vertex.Position = placement.Apply(vertex.Position);
        if (tinted) vertex.Color = vertex.Color * tint;
    }
    for (size_t section = 0; section < mesh.Sections().size(); ++section) {
        const auto indices = mesh.IndicesOf(section);
        if (indices.empty()) continue;
        // Using the covered part and not the full bounds keeps clipped-away areas from blocking a
        // join.
        auto& batched = BatchFor(target, mesh.Sections()[section], clip, covered).Indices;
        const size_t start = batched.size();
        batched.insert(batched.end(), indices.begin(), indices.end());
        // Only the indices just added are shifted, as earlier ones already count from the start of
        // the shared array. With 100 vertices before this mesh, its index 2 becomes 102.
        for (uint32_t& index : std::span(batched).subspan(start)) index += first;
    }
    return covered;
}

uint64_t DrawList::TextureRevision() const {
    uint64_t sum = 0;
    const auto add = [&sum](std::span<const Batch> group) {
        // A texture counts once for each batch that uses it, so sums are comparable only for the
        // same batches.
        for (const Batch& batch : group) sum += batch.Texture ? batch.Texture->Revision() : 0;
    };
    add(batches);
    for (const Mask& mask : masks) add(mask.Batches);
    return sum;
}

}  // namespace Praxim
