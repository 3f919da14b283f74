#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <GLES3/gl31.h>
// After the core headers, which it extends.
#include <GLES2/gl2ext.h>
#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/render/DrawList.h"
#include "engine/render/LoaderTables.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/BatchKinds.h"
#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/GlWorld.h"

namespace Praxim {
namespace {

constexpr const char* VertexShader = R"(#version 300 es
uniform vec2 screenSize;
uniform float flip;
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 uv;
out vec4 tint;
out vec2 texel;
void main() {
    gl_Position = vec4((position / screenSize * 2.0 - 1.0) * vec2(1.0, flip), 0.0, 1.0);
    tint = vec4(color.rgb * color.a, color.a);
    texel = vec2(uv.x, 1.0 - uv.y);
})";

constexpr const char* FragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
uniform sampler2D sheet;
in vec4 tint;
in vec2 texel;
out vec4 result;
void main() {{
    result = (tint{}{}){};
}})";

/// What a batch needs of its shader. Each combination is a program of its own, so that none pays for another's work.
struct Shading {
    enum class Source { Plain, Picture, Coverage };
    Source source = Source::Plain;
    bool masked = false;
    bool drawsMask = false;

    auto operator<=>(const Shading&) const = default;

    std::string Code() const {
        // The bias picks the larger of the two nearest mipmaps, which keeps pictures sharp.
        const char* sample = source == Source::Picture    ? " * texture(picture, texel, -0.45)"
                             : source == Source::Coverage ? " * texture(picture, texel).r"
                                                          : "";
        return fmt::format(FragmentShader, sample, masked ? " * texelFetch(sheet, ivec2(gl_FragCoord.xy), 0).r" : "",
                           drawsMask ? ".aaaa" : "");
    }
};

/// What the driver's code for a batch depends on besides its program.
struct BatchKind {
    enum class Into { Window, Sheet, Picture };
    enum class Sampling { None, Smooth, Mipmapped, Unfiltered };
    Shading shading;
    Into into = Into::Window;
    bool additive = false;
    Sampling sampling = Sampling::None;
    bool powerOfTwo = false;

    auto operator<=>(const BatchKind&) const = default;
};

std::atomic<int> batchKindsFirstDrawn = 0;

bool HasExtension(std::string_view name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint at = 0; at < count; ++at) {
        if (reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, at)) == name) return true;
    }
    return false;
}

/// Whether a picture drawn into can hold its pixels as the window does: blue, green, red and alpha, from its top row
/// down. Its rows are turned with the rest of what is drawn, as the window's are, so that it is drawn as the window is
/// to the last pixel.
bool CanKeepAsTheWindow() {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Where the second is given to the framebuffer's parameters, which came with version 3.1.
    return (major > 3 || (major == 3 && minor >= 1)) && HasExtension("GL_EXT_texture_format_BGRA8888") &&
           HasExtension("GL_MESA_framebuffer_flip_y");
}

/// Shape masks are drawn as coverage and not into a stencil, which gives them smooth edges.
struct MaskSheet {
    GlObject texture = GlObject::NewTexture();
    GlObject framebuffer = GlObject::NewFramebuffer();
};

class GlRenderer final : public Renderer {
public:
    GlRenderer() {
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        SetAttribute(0, 2, GL_FLOAT, offsetof(Vertex, Position));
        SetAttribute(1, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, Color));
        SetAttribute(2, 2, GL_FLOAT, offsetof(Vertex, Uv));
        glEnable(GL_BLEND);
        glDisable(GL_DITHER);
    }

    void Draw(const DrawList& list) override {
        ReleaseDriverTablesOnceShown();
        windowSize = glm::max(list.Size(), 0.0f);
        kept.valid = false;
        DrawInto(list, 0, 1, WholeOf(list));
        windowDrawn = true;
    }

    /// The window's pictures do not last from one frame to the next, so the list is drawn into a picture of its own,
    /// which keeps what did not change and is copied to the window whole.
    void Draw(const DrawList& list, const Rect& changed) override {
        ReleaseDriverTablesOnceShown();
        windowSize = glm::max(list.Size(), 0.0f);
        // Copying the picture to the window costs a software driver about as much as drawing a third of a page, and
        // what changes, as a 3D view in a card, is often the costliest part: so only a small change is drawn alone.
        // Even one picture alone, with nothing over it, as a dialogue's stage at more than a quarter of a phone's
        // screen, costs about as much drawn alone and copied as the whole frame does. A picture held as the window is
        // is copied row by row, several times quicker, and then only a change to most of the screen is drawn whole.
        const Rect whole = WholeOf(list), area = OutToPixels(changed.Intersection(whole));
        const float drawnAloneUpTo = keptAsWindow ? 0.75f : 0.25f;
        if (area.width * area.height > whole.width * whole.height * drawnAloneUpTo) return Draw(list);
        Keep(windowSize);
        if (!kept.valid || !area.IsEmpty()) DrawInto(list, kept.framebuffer, 1, kept.valid ? area : whole);
        kept.valid = true;
        ShowKept(kept.size);
        windowDrawn = true;
    }

    void Draw(const DrawList& list, const std::shared_ptr<RenderTexture>& target) override {
        world.BindTarget(target);
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        // Its rows run from the top, as every texture's do.
        DrawInto(list, static_cast<GLuint>(framebuffer), -1, WholeOf(list));
        target->MarkDrawn();
    }

    void DrawWorld(const WorldView& view) override {
        world.Draw(view);
        AfterWorld();
        world.ReleaseUnused();
    }

    Bitmap ReadPixels(const std::shared_ptr<RenderTexture>& texture) override {
        Bitmap picture = world.ReadPixels(texture);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return picture;
    }

    /// The world's kinds go first once asked for, since a 3D view is then on its way; the pages' kinds were mostly
    /// readied before it, from the start on.
    bool Prepare(Kinds kinds) override {
        if (!driverTablesReleased) {
            ReleaseDriverTables();
            return true;
        }
        textures.RedrawWhereReady();
        const bool withWorld = kinds == Kinds::BatchesAndWorld;
        if (withWorld && worldRehearsing) {
            worldRehearsing = world.Prepare();
            AfterWorld();
        } else {
            PrepareBatch();
        }
        const bool more = rehearsing || (withWorld && worldRehearsing);
        // Asked again with nothing left to compile, as between the frames after the first, the start is over: what
        // the loader alone needed of the libraries loaded since the renderer was made can go too.
        if (!more && std::exchange(readied, true)) LoaderTables::Release();
        return more;
    }

    void ReadPixels(Bitmap& picture) override {
        const glm::ivec2 size = windowSize;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        picture.Reshape(size.x, size.y, PixelFormat::Rgba);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.Bytes().data());
        // Whole rows at a time, which stays quick in a build without optimisation too.
        std::vector<uint8_t> row;
        for (int y = 0; y < size.y / 2; ++y) {
            const std::span<uint8_t> top = picture.Row(y), bottom = picture.Row(size.y - 1 - y);
            row.assign(top.data(), top.data() + top.size());
            std::memcpy(top.data(), bottom.data(), top.size());
            std::memcpy(bottom.data(), row.data(), row.size());
        }
    }

private:
    /// The driver came with the context, and its compiler with it: what the loader alone needed of them goes before the
    /// start fills the memory with its pages, but not on the way to the first frame. So it goes at the first
    /// preparation or the frame after the first, whichever comes first.
    void ReleaseDriverTables() {
        if (!std::exchange(driverTablesReleased, true)) LoaderTables::Release();
    }

    void ReleaseDriverTablesOnceShown() {
        if (windowDrawn) ReleaseDriverTables();
    }

    /// Each kind of batch is drawn once into each kind of target, since the driver's code for it depends on both; what
    /// a camera drew is shown on the screen, and never drawn into another texture.
    void PrepareBatch() {
        if (!rehearsing) return;
        if (rehearsals.empty()) rehearsals = Rehearsals(glm::max(size, glm::ivec2(8)));
        const DrawList& list = rehearsals[rehearsed % rehearsals.size()];
        switch (static_cast<Target>(rehearsed / rehearsals.size())) {
            case Target::Window: Draw(list); break;
            case Target::KeptPicture:
                // The copy of the kept picture to the window is a kind of its own, readied in a call of its own.
                if (!keptShown) return RehearseCopy(list);
                Rehearse(list, 1);
                break;
            case Target::Texture: Rehearse(list, -1); break;
        }
        if (++rehearsed < rehearsals.size() * TargetKinds - CameraRehearsals) return;
        rehearsals.clear();
        rehearsing = false;
    }

    /// What a list is drawn into: the window, the picture that partial frames are drawn into, or a texture, whose
    /// rows run from the top and which keeps its coverage. All but the window hold RGBA.
    enum class Target { Window, KeptPicture, Texture };
    static constexpr size_t TargetKinds = 3;
    /// The rehearsals of what a camera drew, the last ones, which are not drawn into a texture, the last target.
    static constexpr size_t CameraRehearsals = 2;

    /// Leaves the state as the 2D batches expect it after the world was drawn.
    void AfterWorld() {
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glActiveTexture(GL_TEXTURE0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    /// Has the kept picture be of this size.
    void Keep(glm::ivec2 pictureSize) {
        if (kept.size == pictureSize) return;
        kept = {.size = pictureSize};
        glBindTexture(GL_TEXTURE_2D, kept.texture);
        const glm::ivec2 texels = glm::max(kept.size, glm::ivec2(1));
        if (keptAsWindow) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, texels.x, texels.y, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
            // Complete with its one level, as the other layout's fixed storage of one level is.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        } else {
            glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, texels.x, texels.y);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, kept.framebuffer);
        if (keptAsWindow) glFramebufferParameteri(GL_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_TRUE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, kept.texture, 0);
    }

    /// Copies the kept picture's corner of this size to the window's.
    void ShowKept(glm::ivec2 corner) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, kept.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, corner.x, corner.y, 0, 0, corner.x, corner.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The driver's code for the copy is a kind of its own.
        if (!keptShown) {
            keptShown = true;
            ++batchKindsFirstDrawn;
        }
    }

    /// Draws a rehearsal into a picture of the kind of the kept one, which then no longer holds the last frame.
    void Rehearse(const DrawList& list, float flipped) {
        Keep(glm::max(list.Size(), 0.0f));
        DrawInto(list, kept.framebuffer, flipped, WholeOf(list));
        kept.valid = false;
    }

    /// Copies a corner of the kept picture, cleared, to the window, over the picture shown, as partial frames are, for
    /// a driver that compiles code for the copy.
    void RehearseCopy(const DrawList& list) {
        Keep(glm::max(list.Size(), 0.0f));
        BeginTarget(kept.framebuffer, Color::Clear());
        kept.valid = false;
        ShowKept(glm::min(kept.size, glm::ivec2(4)));
    }

    static Rect WholeOf(const DrawList& list) { return Rect::FromCorners({}, glm::max(list.Size(), 0.0f)); }

    /// The whole pixels that a rectangle touches.
    static Rect OutToPixels(const Rect& rect) {
        return rect.IsEmpty() ? Rect() : Rect::FromCorners(glm::floor(rect.Min()), glm::ceil(rect.Max()));
    }

    /// Draws what of the list lies within `area`, in pixels of the target.
    void DrawInto(const DrawList& list, GLuint framebuffer, float flipped, const Rect& area) {
        if (const glm::ivec2 newSize = glm::max(list.Size(), 0.0f); std::exchange(size, newSize) != newSize) {
            sheets.clear();
        }
        flip = flipped;
        drawnArea = area;
        drawnFramebuffer = framebuffer;
        glViewport(0, 0, size.x, size.y);
        const auto vertices = list.Vertices();
        glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_STREAM_DRAW);

        UploadTextures(list);
        DrawMasks(list);
        const bool toScreen = flipped > 0;
        const std::span batches = list.Batches();
        size_t first = 0;
        const std::optional<Covering> covering = LastCovering(list);
        if (covering) {
            // What it paints over never shows, and the target is as opaque where it lies as it makes it.
            BeginTarget(framebuffer, covering->color.WithAlpha(1), Scissor(area));
            first = covering->batch + 1;
            DrawBatch(list, batches[covering->batch], false, covering->next);
        } else if (list.Background().a > 0 || toScreen) {
            BeginTarget(framebuffer, toScreen ? list.Background().WithAlpha(1) : list.Background(), Scissor(area));
        } else {
            BeginTarget(framebuffer, Color::Clear(), Scissor(area));
        }
        for (const DrawList::Batch& batch : batches.subspan(first)) DrawBatch(list, batch, false);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        textures.ReleaseUnused();
    }

    /// Two triangles of a batch that paint all that is drawn of the target in one opaque colour.
    struct Covering {
        size_t batch = 0;
        /// Of the batch's indices, the first after the two triangles.
        size_t next = 0;
        Color color;
    };

    /// The last two triangles of the list that make one upright rectangle in one opaque colour over all that is drawn
    /// of the target: the target is cleared to its colour, and neither they nor what lies beneath them are drawn. A
    /// driver that draws in software fills the target as quickly as it clears it, and needs no code of its own for
    /// that: a page's first frame, its background alone, is drawn without any.
    std::optional<Covering> LastCovering(const DrawList& list) const {
        // The pixels drawn, as the scissor rounds them; the centre of each lies within the rectangle, none on its edge.
        const Vector2 low = glm::round(drawnArea.Min()), high = glm::round(drawnArea.Max());
        const glm::ivec4 drawn = Scissor(drawnArea);
        const auto vertices = list.Vertices();
        const std::span batches = list.Batches();
        for (size_t at = batches.size(); at-- > 0;) {
            const DrawList::Batch& batch = batches[at];
            if (batch.Texture || batch.Blend != BlendMode::Normal || batch.Clip.Mask >= 0 || batch.Indices.size() < 6 ||
                Scissor(batch.Clip.Area.Intersection(drawnArea)) != drawn) {
                continue;
            }
            for (size_t first = batch.Indices.size() - 6;; first -= 3) {
                // Most triangles have a corner within what is drawn, and are passed over at once.
                const Vector2 corner = vertices[batch.Indices[first]].Position;
                const bool outside =
                    (corner.x <= low.x || corner.x >= high.x) && (corner.y <= low.y || corner.y >= high.y);
                const std::span<const uint32_t> indices(batch.Indices.data() + first, 6);
                if (const std::optional<Filled> filled = outside ? FilledRectangle(vertices, indices) : std::nullopt;
                    filled && glm::all(glm::lessThanEqual(filled->rect.Min(), low)) &&
                    glm::all(glm::greaterThanEqual(filled->rect.Max(), high))) {
                    return Covering{at, first + 6, filled->color.ToColor()};
                }
                if (first < 3) break;
            }
        }
        return {};
    }

    struct Filled {
        Rect rect;
        Color32 color;
    };

    /// The rectangle and colour of two triangles that make one upright rectangle in one opaque colour; none for any
    /// other two.
    static std::optional<Filled> FilledRectangle(std::span<const Vertex> vertices, std::span<const uint32_t> indices) {
        const Color32 color = vertices[indices[0]].Color;
        if (color.a != 255) return {};
        Vector2 low = vertices[indices[0]].Position, high = low;
        for (const uint32_t index : indices) {
            if (vertices[index].Color != color) return {};
            low = glm::min(low, vertices[index].Position);
            high = glm::max(high, vertices[index].Position);
        }
        if (!glm::all(glm::lessThan(low, high))) return {};
        // Each corner as a number from 0 to 3: which of its sides, low or high, in x and in y.
        int corners[6];
        for (size_t at = 0; at < 6; ++at) {
            const Vector2 position = vertices[indices[at]].Position;
            const glm::bvec2 isLow = glm::equal(position, low), isHigh = glm::equal(position, high);
            if (!(isLow.x || isHigh.x) || !(isLow.y || isHigh.y)) return {};
            corners[at] = (isHigh.x ? 1 : 0) + (isHigh.y ? 2 : 0);
        }
        // Each triangle has three corners, and the corner that one lacks lies opposite the one that the other lacks.
        for (const int at : {0, 3}) {
            if (corners[at] == corners[at + 1] || corners[at] == corners[at + 2] || corners[at + 1] == corners[at + 2])
                return {};
        }
        if ((corners[0] ^ corners[1] ^ corners[2] ^ corners[3] ^ corners[4] ^ corners[5]) != 3) return {};
        return Filled{Rect::FromCorners(low, high), color};
    }

    /// A rectangle of the target in whole pixels from its bottom left corner: x, y, width, height.
    glm::ivec4 Scissor(const Rect& area) const {
        const glm::ivec2 min = glm::round(area.Min()), max = glm::round(area.Max());
        return {min.x, flip > 0 ? min.y : size.y - max.y, max.x - min.x, max.y - min.y};
    }

    static void SetAttribute(GLuint location, GLint count, GLenum type, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
    }

    /// Clears the target, or only a rectangle of it.
    static void BeginTarget(GLuint framebuffer, Color background, std::optional<glm::ivec4> scissor = {}) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        if (scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(scissor->x, scissor->y, scissor->z, scissor->w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
    }

    /// A mask inside another lies on a later sheet, so the sheets are filled in order.
    void DrawMasks(const DrawList& list) {
        int count = 0;
        for (const DrawList::Mask& mask : list.Masks()) count = std::max(count, mask.Sheet + 1);
        for (int sheet = 0; sheet < count; ++sheet) {
            if (sheet == std::ssize(sheets)) AddSheet();
            BeginTarget(sheets[sheet].framebuffer, Color::Clear());
            for (const DrawList::Mask& mask : list.Masks()) {
                if (mask.Sheet != sheet) continue;
                for (const DrawList::Batch& batch : mask.Batches) DrawBatch(list, batch, true);
            }
        }
    }

    void AddSheet() {
        const MaskSheet& sheet = sheets.emplace_back();
        glBindTexture(GL_TEXTURE_2D, sheet.texture);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, sheet.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sheet.texture, 0);
    }

    /// Pictures, glyphs and frames of video that changed are uploaded before anything is drawn: a driver that draws in
    /// software and is asked to change a texture that the frame's earlier batches read first waits until it has drawn
    /// them, and then draws the rest apart.
    void UploadTextures(const DrawList& list) {
        const auto upload = [&](const DrawList::Batch& batch) {
            if (batch.Texture && !batch.Texture->IsRendered()) BindTexture(list, batch);
        };
        for (const DrawList::Mask& mask : list.Masks()) std::ranges::for_each(mask.Batches, upload);
        std::ranges::for_each(list.Batches(), upload);
    }

    /// Binds the batch's texture, uploading first what the driver lacks. Returns whether it is read without filtering.
    bool BindTexture(const DrawList& list, const DrawList::Batch& batch) {
        const bool isPicture = batch.Texture->Filter() == TextureFilter::Mipmapped;
        const bool unfiltered = batch.Texture->IsRendered() && TexelPerPixel(list, batch);
        textures.Bind(batch.Texture, isPicture ? DrawnSize(list, batch) : Vector2(), unfiltered);
        return unfiltered;
    }

    /// Draws the batch's triangles from the index `from` on.
    void DrawBatch(const DrawList& list, const DrawList::Batch& batch, bool drawsMask, size_t from = 0) {
        if (from >= batch.Indices.size()) return;
        Shading shading{.masked = batch.Clip.Mask >= 0, .drawsMask = drawsMask};
        if (shading.masked) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, sheets.at(list.Masks()[batch.Clip.Mask].Sheet).texture);
            glActiveTexture(GL_TEXTURE0);
        }
        BatchKind kind{.into = drawsMask               ? BatchKind::Into::Sheet
                               : drawnFramebuffer == 0 ? BatchKind::Into::Window
                                                       : BatchKind::Into::Picture,
                       .additive = batch.Blend == BlendMode::Additive};
        if (batch.Texture) {
            const bool isPicture = batch.Texture->Filter() == TextureFilter::Mipmapped;
            const bool unfiltered = BindTexture(list, batch);
            const bool rgba = batch.Texture->Format() == PixelFormat::Rgba;
            shading.source = rgba ? Shading::Source::Picture : Shading::Source::Coverage;
            kind.sampling = unfiltered                                  ? BatchKind::Sampling::Unfiltered
                            : isPicture && !batch.Texture->IsRendered() ? BatchKind::Sampling::Mipmapped
                                                                        : BatchKind::Sampling::Smooth;
            kind.powerOfTwo = std::has_single_bit(static_cast<unsigned>(batch.Texture->Width())) &&
                              std::has_single_bit(static_cast<unsigned>(batch.Texture->Height()));
        }
        UseProgram(shading);
        kind.shading = shading;
        // A texture keeps its coverage, so that what shows it blends it in turn.
        const bool intoTexture = flip < 0;
        glBlendFuncSeparate(GL_ONE, batch.Blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA,
                            intoTexture ? GL_ONE : GL_ZERO, intoTexture ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);

        // A mask is drawn whole, since what it masks may lie anywhere on it.
        const Rect area = batch.Clip.Area.Intersection(drawsMask ? list.WholeScreen().Area : drawnArea);
        if (area.IsEmpty() || !(drawsMask || batch.Bounds.Overlaps(drawnArea))) return;
        const glm::ivec4 scissor = Scissor(area);
        glScissor(scissor.x, scissor.y, scissor.z, scissor.w);

        const auto indices = std::span(batch.Indices).subspan(from);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), GL_STREAM_DRAW);
        if (kindsDrawn.insert(kind).second) ++batchKindsFirstDrawn;
        glDrawElements(GL_TRIANGLES, indices.size(), GL_UNSIGNED_INT, nullptr);
    }

    /// Whether the batch shows the whole of its texture upright on whole pixels, a texel to a pixel.
    static bool TexelPerPixel(const DrawList& list, const DrawList::Batch& batch) {
        const Vector2 size(static_cast<float>(batch.Texture->Width()), static_cast<float>(batch.Texture->Height()));
        const Vector2 at = batch.Bounds.Min();
        constexpr float Near = 1e-3f;
        if (glm::any(glm::greaterThan(glm::abs(batch.Bounds.Size() - size), Vector2(Near))) ||
            glm::any(glm::greaterThan(glm::abs(at - glm::round(at)), Vector2(Near)))) {
            return false;
        }
        // Its rows may run either way.
        const auto vertices = list.Vertices();
        const auto shows = [&](bool flipped) {
            return std::ranges::all_of(batch.Indices, [&](uint32_t index) {
                const Vertex& vertex = vertices[index];
                Vector2 expected = (vertex.Position - at) / size;
                if (flipped) expected.y = 1 - expected.y;
                return glm::all(glm::lessThanEqual(glm::abs(vertex.Uv - expected), Vector2(Near)));
            });
        };
        return shows(false) || shows(true);
    }

    /// How many pixels the whole of the batch's texture covers.
    static Vector2 DrawnSize(const DrawList& list, const DrawList::Batch& batch) {
        const auto vertices = list.Vertices();
        Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (const uint32_t index : batch.Indices) {
            low = glm::min(low, vertices[index].Uv);
            high = glm::max(high, vertices[index].Uv);
        }
        return batch.Bounds.Size() / glm::max(high - low, 1e-4f);
    }

    void UseProgram(Shading shading) {
        Program& program = programs[shading];
        if (!program.object) program.object = GlObject::NewProgram(VertexShader, shading.Code().c_str());
        glUseProgram(program.object);
        if (std::exchange(program.size, size) != size || std::exchange(program.flip, flip) != flip) {
            glUniform2f(glGetUniformLocation(program.object, "screenSize"), size.x, size.y);
            glUniform1f(glGetUniformLocation(program.object, "flip"), flip);
            glUniform1i(glGetUniformLocation(program.object, "sheet"), 1);
        }
    }

    /// A small frame for each kind of batch: plain, or with each kind of texture, of a size that is a power of two and
    /// of one that is not; blended normally or added; masked or not, by a plain or a textured mask; and what a camera
    /// drew, read with and without filtering. Each draws at most one kind that those before it did not, so that no
    /// frame waits for two. Text comes first, since the splash shows it in the frame after its first.
    static std::vector<DrawList> Rehearsals(glm::ivec2 screen) {
        const auto picture = [](int side, TextureFilter filter) {
            return std::make_shared<Texture>(Bitmap(side, side, Color::White()), filter);
        };
        using enum TextureFilter;
        const std::shared_ptr<const Texture> oddPicture = picture(3, Mipmapped);
        const std::shared_ptr<const Texture> alpha =
            std::make_shared<Texture>(Bitmap(4, 4, PixelFormat::Alpha), Linear);
        const std::shared_ptr<const Texture> textures[] = {
            alpha, nullptr, picture(4, Mipmapped), oddPicture, picture(4, Linear), picture(3, Linear),
        };
        const auto square = [](const std::shared_ptr<const Texture>& texture, BlendMode blend, float side = 4) {
            Mesh mesh;
            mesh.UseTexture(texture, blend);
            mesh.AddRect({0, 0, side, side}, Color::White());
            return mesh;
        };
        using Mask = std::optional<std::shared_ptr<const Texture>>;
        std::vector<DrawList> lists;
        for (const BlendMode blend : {BlendMode::Normal, BlendMode::Additive}) {
            for (const auto& texture : textures) {
                for (const Mask& mask : {Mask(), Mask(nullptr), Mask(oddPicture), Mask(alpha)}) {
                    if (mask && *mask && (texture || blend != BlendMode::Normal)) continue;
                    // A mask alone first.
                    for (const bool masked : {false, true}) {
                        if (!masked && !mask) continue;
                        DrawList& list = lists.emplace_back();
                        list.Reset(screen);
                        const Clip clip = mask ? list.AddMask(square(*mask, BlendMode::Normal), {}, list.WholeScreen())
                                               : list.WholeScreen();
                        if (masked) list.Add(square(texture, blend), {}, clip);
                    }
                }
            }
        }
        // What a camera drew, as a set's view a texel to a pixel, which reads it unfiltered, and a dialogue's stage
        // scaled. These come last: see `CameraRehearsals`.
        const auto rendered = std::make_shared<RenderTexture>(3, 3, 0);
        for (const float drawn : {3, 4}) {
            DrawList& list = lists.emplace_back();
            list.Reset(screen);
            list.Add(square(rendered, BlendMode::Normal, drawn), {}, list.WholeScreen());
        }
        return lists;
    }

    struct Program {
        GlObject object;
        /// The screen size that its uniforms were set for.
        glm::ivec2 size;
        float flip = 0;
    };

    /// The picture that partial frames are drawn into; valid while it holds the list last drawn.
    struct KeptPicture {
        glm::ivec2 size{0};
        GlObject texture = GlObject::NewTexture();
        GlObject framebuffer = GlObject::NewFramebuffer();
        bool valid = false;
    };

    glm::ivec2 size, windowSize;
    /// What the list being drawn draws of the target, and the target.
    Rect drawnArea;
    GLuint drawnFramebuffer = 0;
    KeptPicture kept;
    /// -1 while drawing into a texture, whose rows run from the top.
    float flip = 1;
    GlObject vertexBuffer = GlObject::NewBuffer();
    GlObject indexBuffer = GlObject::NewBuffer();
    GlTextures textures;
    GlWorld world{textures};
    std::map<Shading, Program> programs;
    std::set<BatchKind> kindsDrawn;
    std::vector<MaskSheet> sheets;
    std::vector<DrawList> rehearsals;
    size_t rehearsed = 0;
    bool rehearsing = true;
    bool worldRehearsing = true;
    /// Whether the kept picture was ever copied to the window.
    bool keptShown = false;
    /// Whether the kept picture holds its pixels as the window does. A driver that draws in software then copies it to
    /// the window row by row, and otherwise through code of its own, which it compiles at the first copy and holds.
    bool keptAsWindow = CanKeepAsTheWindow();
    /// Whether a call to `Prepare` found nothing left to do.
    bool readied = false;
    bool driverTablesReleased = false;
    /// Whether a frame was drawn into the window.
    bool windowDrawn = false;
};

}  // namespace

int BatchKindsFirstDrawn() {
    return batchKindsFirstDrawn;
}

std::unique_ptr<Renderer> Renderer::CreateForOpenGl() {
    if (!glGetString(GL_VERSION)) throw InvalidOperationException("There is no OpenGL context to draw with");
    return std::make_unique<GlRenderer>();
}

}  // namespace Praxim
