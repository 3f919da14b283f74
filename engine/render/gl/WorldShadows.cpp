// The sun's shadow maps: the casters drawn into them, kept while still, and where each receiver samples them.
#include "engine/render/gl/WorldShadows.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/gl/GlWorldState.h"
#include "engine/render/gl/ShadowReach.h"

namespace Praxim {
namespace WorldGl {

ShadowMap::ShadowMap(int side) : resolution(side) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, side, side);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
}

}  // namespace WorldGl

using namespace WorldGl;

namespace {

/// Still casters of at most so many triangles are drawn into each frame's shadow map rather than kept in one of their
/// own.
constexpr size_t FewStillTriangles = 2000;

}  // namespace

bool GlWorld::State::CastsShadow(const WorldDraw& draw) {
    return draw.CastsShadows && draw.Mesh && draw.Material && KindOf(*draw.Material) == Kind::Lit;
}

size_t GlWorld::State::StillTriangles(const WorldView& view) {
    size_t triangles = 0;
    for (const WorldDraw& draw : view.Draws) {
        if (!CastsShadow(draw) || draw.Moved) continue;
        const std::span<const MeshDetail> details = draw.Mesh->Details();
        const std::span<const SubMesh> parts =
            draw.ShadowDetail <= 0 || details.empty()
                ? draw.Mesh->SubMeshes()
                : std::span(details[std::min<size_t>(draw.ShadowDetail, details.size()) - 1].SubMeshes);
        if (!parts.empty()) triangles += parts[std::min<size_t>(draw.SubMesh, parts.size() - 1)].IndexCount / 3;
    }
    return triangles;
}

uint64_t GlWorld::State::SignStill(const WorldView& view) {
    RunningHash hash;
    hash.Add(view.LightViewProjection);
    hash.Add(view.Shadows.Resolution);
    for (const WorldDraw& draw : view.Draws) {
        if (!CastsShadow(draw) || draw.Moved) continue;
        hash.Add(draw.Mesh.get());
        hash.Add(draw.Mesh->Revision());
        hash.Add(draw.SubMesh);
        hash.Add(draw.Model);
    }
    return hash.Result();
}

void GlWorld::State::BeginDepth(const ShadowMap& map) {
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glViewport(0, 0, map.resolution, map.resolution);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both sides of an open mesh, so that a single face casts its shadow whichever way it looks. The light's
    // projection is mirrored by the world's axes alone, not by a texture's rows.
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
}

bool GlWorld::State::CastTogether(const WorldDraw& a, const WorldDraw& b) {
    return a.Mesh == b.Mesh && a.Moved == b.Moved && a.ShadowDetail == b.ShadowDetail && a.Model == b.Model;
}

void GlWorld::State::DrawCasters(const WorldView& view, bool moving) {
    if (moving) DrawPieceShadows(view);
    const auto casts = [&](size_t at) {
        const WorldDraw& draw = view.Draws[at];
        return CastsShadow(draw) && (draw.Moved != nullptr) == moving && !(moving && this->moving.blockOf[at] >= 0);
    };
    std::vector<bool> drawn(view.Draws.size());
    Runs runs;
    for (size_t at = 0; at < view.Draws.size(); ++at) {
        const WorldDraw& draw = view.Draws[at];
        if (drawn[at] || !casts(at)) continue;
        GpuMesh& gpu = Upload(draw.Mesh);
        runs.clear();
        for (size_t other = at; other < view.Draws.size(); ++other) {
            if (drawn[other] || !casts(other) || !CastTogether(draw, view.Draws[other])) continue;
            drawn[other] = true;
            AddRuns(view.Draws[other], gpu, draw.ShadowDetail, runs);
        }
        const Runs merged = Joined(std::move(runs));
        runs = {};
        const Program& program = UseProgram({.kind = Kind::Depth});
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &view.LightViewProjection[0][0]);
        glUniformMatrix4fv(program.model, 1, GL_FALSE, &draw.Model[0][0]);
        // Of a closed mesh, only the faces turned to the light can be nearest to it; so too of a character's
        // pieces, which wrap a body.
        if (gpu.closed || draw.Moved) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        BindVertices(draw, gpu);
        DrawRuns(merged);
    }
}

void GlWorld::State::DrawShadows(const WorldView& view) {
    const int resolution = view.Shadows.Resolution;
    if (!shadow || shadow->resolution != resolution) {
        shadow = std::make_unique<ShadowMap>(resolution);
        stills.clear();
    }
    shadowResolution = resolution;
    // The light's projection is orthographic: its rows are the light's axes over the map's half side.
    const Matrix4& light = view.LightViewProjection;
    const float halfSide = 1 / std::max(glm::length(Vector3(light[0][0], light[1][0], light[2][0])), 1e-6f);
    shadowOffset = 2 * (2 * halfSide / static_cast<float>(resolution));
    const auto moving = [](const WorldDraw& draw) { return draw.Moved != nullptr; };
    const bool anyStill =
        std::ranges::any_of(view.Draws, [&](const WorldDraw& draw) { return CastsShadow(draw) && !moving(draw); });
    const bool anyMoving =
        std::ranges::any_of(view.Draws, [&](const WorldDraw& draw) { return CastsShadow(draw) && moving(draw); });
    if (!anyStill) {
        shadow->copyOf.reset();
        sampled = shadow.get();
        BeginDepth(*shadow);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(view, true);
        glDisable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    // A few still casters, as a stage's props, are drawn again sooner than their kept map is copied, which also
    // waits for the driver to finish all it was given.
    if (StillTriangles(view) <= FewStillTriangles) {
        shadow->copyOf.reset();
        sampled = shadow.get();
        BeginDepth(*shadow);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(view, false);
        DrawCasters(view, true);
        glDisable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    const uint64_t signature = SignStill(view);
    ++shadowUses;
    auto still = std::ranges::find(stills, signature, &ShadowMap::signature);
    if (still == stills.end()) {
        // A few, for the several cameras that may draw each frame.
        constexpr size_t kept = 3;
        if (stills.size() < kept) {
            stills.emplace_back(resolution);
            still = stills.end() - 1;
        } else {
            still = std::ranges::min_element(stills, {}, &ShadowMap::lastUse);
        }
        still->signature = signature;
        BeginDepth(*still);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(view, false);
    }
    still->lastUse = shadowUses;
    sampled = &*still;
    if (anyMoving) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, still->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadow->framebuffer);
        // A copy is made whole once; after that only where moving casters drew over it is it copied again.
        if (shadow->copyOf != signature) {
            shadow->drawnOver.assign(1, {0, 0, resolution, resolution});
            shadow->copyOf = signature;
        }
        for (const glm::ivec4& square : shadow->drawnOver) {
            glBlitFramebuffer(square.x, square.y, square.x + square.z, square.y + square.w, square.x, square.y,
                              square.x + square.z, square.y + square.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        }
        FindMovingSquares(view, shadow->drawnOver);
        BeginDepth(*shadow);
        DrawCasters(view, true);
        sampled = shadow.get();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlWorld::State::FindMovingSquares(const WorldView& view, std::vector<glm::ivec4>& squares) const {
    squares.clear();
    const float side = static_cast<float>(shadowResolution);
    for (const WorldDraw& draw : view.Draws) {
        if (!CastsShadow(draw) || !draw.Moved) continue;
        const Bounds seen = draw.Moved->Box.Transformed(view.LightViewProjection * draw.Model);
        const glm::ivec2 low =
            glm::clamp(glm::ivec2(glm::floor((Vector2(seen.Min()) * 0.5f + 0.5f) * side)) - 1, 0, shadowResolution);
        const glm::ivec2 high =
            glm::clamp(glm::ivec2(glm::ceil((Vector2(seen.Max()) * 0.5f + 0.5f) * side)) + 1, 0, shadowResolution);
        const glm::ivec4 square(low, high - low);
        if (square.z > 0 && square.w > 0 && std::ranges::find(squares, square) == squares.end()) {
            squares.push_back(square);
        }
    }
}

std::vector<Bounds> GlWorld::State::CasterBoxes(const WorldView& view) const {
    std::vector<Bounds> boxes;
    for (const WorldDraw& draw : view.Draws) {
        if (!CastsShadow(draw)) continue;
        const Bounds box{draw.Box.Center, draw.Box.Extents + Vector3(2 * shadowOffset)};
        if (std::ranges::find(boxes, box) == boxes.end()) boxes.push_back(box);
    }
    return boxes;
}

ShadowPlan GlWorld::State::PlanReceiver(const WorldView& view, const WorldDraw& draw, const Matrix4& viewProjection,
                                        const glm::ivec4& area, std::span<const Bounds> casters) {
    if (!draw.Mesh || !draw.Material) return {};
    const Material& material = *draw.Material;
    const bool takesShadows = KindOf(material) == Kind::Lit && !draw.Premultiplied && !view.SimpleShading &&
                              material.ShaderName() != Shaders::LitSimple;
    if (!takesShadows) return {.shadowed = true};
    // Drawing in parts pays only for a surface of few triangles that the shadows cover a small part of.
    constexpr uint32_t FewIndices = 3000;
    constexpr size_t MostParts = 4;
    const auto size = [](const glm::ivec4& rect) {
        return rect.z > 0 && rect.w > 0 ? size_t(rect.z) * size_t(rect.w) : size_t{0};
    };
    // And for one that covers a good part of the view: of a small one, only whether any shadow reaches it counts.
    const bool few = DrawnIndices(draw) <= FewIndices;
    const glm::ivec4 own = few ? RectWithin(ProjectedRect(draw.Box, viewProjection, area), area) : glm::ivec4();
    const bool parts = few && 16 * size(own) >= size(area);
    // A caster is among those whose shadows can reach it.
    if (!parts && CastsShadow(draw)) return {.shadowed = true};
    const Vector3 direction = view.Light.Direction;
    std::vector<glm::ivec4> rects;
    bool reached = false;
    for (const Bounds& caster : casters) {
        const std::optional<Bounds> reach = ShadowReach(caster, direction, draw.Box);
        if (!reach) continue;
        reached = true;
        if (!parts) break;
        const glm::ivec4 rect = RectWithin(ProjectedRect(*reach, viewProjection, area), area);
        if (size(rect) > 0 && std::ranges::find(rects, rect) == rects.end()) rects.push_back(rect);
    }
    if (!reached) return {};
    if (!parts) return {.shadowed = true};
    // Reached only out of view.
    if (rects.empty()) return {};
    MergeRects(rects, MostParts);
    size_t shadowed = 0;
    for (const glm::ivec4& rect : rects) shadowed += size(rect);
    if (rects.size() > MostParts || 4 * shadowed >= 3 * size(own)) return {.shadowed = true};
    return {.shadowed = true, .within = std::move(rects)};
}

}  // namespace Praxim
