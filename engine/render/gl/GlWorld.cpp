#include "engine/render/gl/GlWorld.h"

#include <array>
#include <utility>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlWorldState.h"
#include "engine/render/gl/QuadSharing.h"
#include "engine/render/gl/SeenParts.h"
#include "engine/world/WorldView.h"

namespace Praxim {

using namespace WorldGl;

namespace {

/// Whether a draw is blended over what lies behind it, and so comes after every opaque one.
bool Blended(const WorldDraw& draw) {
    const Kind kind = KindOf(*draw.Material);
    return kind == Kind::Transparent || kind == Kind::Particle || kind == Kind::Glow || draw.Premultiplied ||
           (kind == Kind::Unlit && ColorOf(*draw.Material, kind).a < 1);
}

}  // namespace

void GlWorld::State::DrawReceiver(const WorldView& view, const WorldDraw& draw, const Matrix4& viewProjection,
                                  const glm::ivec4& area, const ShadowPlan& plan) {
    if (plan.within.empty()) return DrawOne(view, draw, viewProjection, plan.shadowed);
    // What is drawn first keeps its pixels: the same depth fails a test for less.
    glDepthFunc(GL_LESS);
    for (const glm::ivec4& rect : plan.within) {
        glScissor(rect.x, rect.y, rect.z, rect.w);
        DrawOne(view, draw, viewProjection, true);
    }
    glScissor(area.x, area.y, area.z, area.w);
    DrawOne(view, draw, viewProjection, false);
    glDepthFunc(GL_LEQUAL);
}

void GlWorld::State::DrawOne(const WorldView& view, const WorldDraw& draw, const Matrix4& viewProjection,
                             bool shadowed) {
    if (!draw.Mesh || !draw.Material) return;
    const Material& material = *draw.Material;
    const Kind kind = KindOf(material);
    const std::shared_ptr<Texture> texture = material.MainTexture();
    const Program& program = UseProgram(KeyOf(view, material, draw.Premultiplied, shadowed));
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        textures.Bind(texture, Vector2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height())));
    }
    const Color color = ColorOf(material, kind);
    SetUniforms(program, view, material, color, draw.Model, viewProjection);

    const bool blended = Blended(draw);
    if (blended) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_ONE, kind == Kind::Glow ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                            GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    if (kind == Kind::Unlit || kind == Kind::Particle) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(kind == Kind::Outline ? GL_FRONT : GL_BACK);
    }
    GpuMesh& gpu = Upload(draw.Mesh);
    BindVertices(draw, gpu);
    DrawElements(draw, gpu, draw.Detail);
}

void GlWorld::State::BindTarget(const std::shared_ptr<RenderTexture>& texture) {
    Target& target = targets[texture];
    const unsigned color = textures.RenderedName(texture);
    GLint bound = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &bound);
    if (static_cast<unsigned>(bound) != color) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        if (texture->DepthBits() > 0) {
            target.depth = GlObject::NewTexture();
            glBindTexture(GL_TEXTURE_2D, target.depth);
            glTexStorage2D(GL_TEXTURE_2D, 1, texture->DepthBits() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                           texture->Width(), texture->Height());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.depth, 0);
        }
    }
    glViewport(0, 0, texture->Width(), texture->Height());
}

GlWorld::GlWorld(GlTextures& textures) : state(std::make_unique<State>(textures)) {}

GlWorld::~GlWorld() = default;

void GlWorld::BindTarget(const std::shared_ptr<RenderTexture>& target) {
    state->BindTarget(target);
}

void GlWorld::Draw(const WorldView& view) {
    const bool shadowed = view.HasLight && view.Shadows.Resolution > 0 && view.Light.ShadowStrength > 0;
    // Found out before any state is set, since finding out changes it.
    if (shadowed && (view.Shadows.Taps == 4 || view.Shadows.Taps == 9)) QuadsShare();
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    state->PrepareMerge(view, state->moving, true);
    state->PrepareMerge(view, state->still, false);
    if (shadowed) state->DrawShadows(view);

    // The world's axes are mirrored in the driver's, where the camera looks along -z, so a face whose normal points
    // at the camera winds clockwise on the screen. A texture keeps its top row first, as every other texture does, so
    // the picture is drawn upside down into it, which mirrors it back.
    Matrix4 projection = view.Projection;
    if (view.Target) {
        state->BindTarget(view.Target);
        projection = glm::scale(Matrix4(1), Vector3(1, -1, 1)) * projection;
        glFrontFace(GL_CCW);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glFrontFace(GL_CW);
    }
    GLint area[4] = {};
    glGetIntegerv(GL_VIEWPORT, area);
    if (view.Viewport.z > 0 && view.Viewport.w > 0) {
        const int height = view.Target ? view.Target->Height() : 0;
        const int y = view.Target ? height - view.Viewport.y - view.Viewport.w : view.Viewport.y;
        glViewport(view.Viewport.x, y, view.Viewport.z, view.Viewport.w);
        area[0] = view.Viewport.x;
        area[1] = y;
        area[2] = view.Viewport.z;
        area[3] = view.Viewport.w;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(area[0], area[1], area[2], area[3]);
    glDepthMask(GL_TRUE);
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    if (view.ClearsColor) {
        const Color background = view.Background;
        glClearColor(background.r * background.a, background.g * background.a, background.b * background.a,
                     background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glClear(clear);
    SpareUnseen(view, glm::ivec4(area[0], area[1], area[2], area[3]));
    if (shadowed) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, state->sampled->texture);
        glActiveTexture(GL_TEXTURE0);
    }
    const Matrix4 viewProjection = projection * view.View;
    const glm::ivec4 viewport(area[0], area[1], area[2], area[3]);
    // Worked out before the first draw, which waits for the shadow map: the driver draws the map meanwhile.
    std::vector<ShadowPlan> plans(view.Draws.size());
    if (shadowed) {
        const std::vector<Bounds> casters = state->CasterBoxes(view);
        for (size_t at = 0; at < view.Draws.size(); ++at) {
            plans[at] = State::PlanReceiver(view, view.Draws[at], viewProjection, viewport, casters);
        }
    }
    const std::array batches = {state->BatchMerge(view, plans, state->moving),
                                state->BatchMerge(view, plans, state->still)};
    const auto drawAt = [&](size_t at) {
        bool merged = false;
        for (const auto& [merge, theirs] :
             {std::pair(&state->moving, &batches[0]), std::pair(&state->still, &batches[1])}) {
            const int batch = merge->batchOf[at];
            if (batch < 0) continue;
            merged = true;
            if ((*theirs)[batch].at == at) state->DrawBatch(view, (*theirs)[batch], viewProjection, *merge->buffers);
        }
        if (!merged) state->DrawReceiver(view, view.Draws[at], viewProjection, viewport, plans[at]);
    };
    // A software driver shades and places the vertices of each draw on this thread, and draws its pixels on threads of
    // its own once it is handed what it was given. The opaque surfaces that are few triangles and many pixels, as
    // walls, floors and props, go first and are handed on at once, to be drawn while this thread works out the pieces
    // bent into the world, whose many small triangles are most of its work; what is blended comes last.
    std::vector<size_t> bent, blended;
    for (size_t at = 0; at < view.Draws.size(); ++at) {
        const WorldDraw& draw = view.Draws[at];
        if (state->moving.batchOf[at] >= 0) {
            bent.push_back(at);
        } else if (draw.Material && Blended(draw)) {
            blended.push_back(at);
        } else {
            drawAt(at);
        }
    }
    if (!bent.empty() && bent.size() < view.Draws.size()) glFlush();
    for (const size_t at : bent) drawAt(at);
    for (const size_t at : blended) drawAt(at);
    state->moving.buffers = state->still.buffers = nullptr;
    if (view.Focus) state->DrawFocus(view, projection);

    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    if (view.Target) view.Target->MarkDrawn();
}

Bitmap GlWorld::ReadPixels(const std::shared_ptr<RenderTexture>& target) {
    state->BindTarget(target);
    // Every pixel is read: none needs clearing first.
    Bitmap picture;
    picture.Reshape(target->Width(), target->Height(), PixelFormat::Rgba);
    glReadPixels(0, 0, target->Width(), target->Height(), GL_RGBA, GL_UNSIGNED_BYTE, picture.Bytes().data());
    return picture;
}

bool GlWorld::Prepare() {
    if (!state->rehearsing) return false;
    if (state->rehearsals.empty()) state->rehearsals = state->Rehearsals();
    Draw(state->rehearsals[state->rehearsed]);
    if (++state->rehearsed < state->rehearsals.size()) return true;
    state->rehearsals.clear();
    state->rehearsing = false;
    ReleaseUnused();
    return false;
}

bool GlWorld::SharesShadowSamples() {
    return QuadsShareAsFound();
}

void GlWorld::LetQuadsShare(bool share) {
    LetQuadsShareWork(share);
}

void GlWorld::LetPiecesMerge(bool merge) {
    State::piecesMayMerge = merge;
}

uint64_t GlWorld::DriverDraws() {
    return State::driverDraws;
}

uint64_t GlWorld::StillVerticesPlaced() {
    return State::stillVerticesPlaced;
}

void GlWorld::ReleaseUnused() {
    std::erase_if(state->meshes, [](const auto& entry) { return entry.first.expired(); });
    std::erase_if(state->moved, [](const auto& entry) { return entry.first.expired(); });
    std::erase_if(state->targets, [](const auto& entry) { return entry.first.expired(); });
    std::erase_if(state->merged, [](const auto& entry) { return entry.first.expired(); });
    std::erase_if(state->mergedStill, [](const auto& entry) { return entry.first.expired(); });
}

}  // namespace Praxim
