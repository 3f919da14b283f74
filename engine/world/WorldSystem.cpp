#include "engine/world/WorldSystem.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <span>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/world/DepthOfField.h"
#include "engine/world/Light.h"
#include "engine/world/QualitySettings.h"
#include "engine/world/Renderers.h"
#include "engine/world/SkinnedMeshRenderer.h"

namespace Praxim {
namespace {

bool IsBlended(const Material& material) {
    const std::string& shader = material.ShaderName();
    return shader == Shaders::Transparent || shader == Shaders::Particle || shader == Shaders::Glow ||
           (shader == Shaders::UnlitVertexColor && material.MainColor().a < 1);
}

/// Whether a box lies at least partly inside every plane.
bool Intersects(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    return std::ranges::all_of(planes, [&](const Plane& plane) {
        const float reach = glm::dot(glm::abs(plane.Normal), bounds.Extents);
        return plane.DistanceTo(bounds.Center) >= -reach;
    });
}

/// How many pixels of the screen a mesh's coarser level may stray by, and texels of the shadow map a caster's.
constexpr float DetailPixels = 1.0f, ShadowDetailTexels = 2.0f;

/// Of the world, the finest a texel of the shadow map needs to be, and the fewest texels it has along a side.
constexpr float FinestShadowTexel = 0.008f;
constexpr int SmallestShadowMap = 256;

/// The coarsest of the draw's levels of detail that strays from its mesh by at most `allowed` in the world.
int DetailWithin(const WorldDraw& draw, float allowed) {
    const std::span<const MeshDetail> details = draw.Mesh->Details();
    if (details.empty()) return 0;
    const Matrix4& toWorld = draw.Model;
    const float scale = std::max(
        {glm::length(Vector3(toWorld[0])), glm::length(Vector3(toWorld[1])), glm::length(Vector3(toWorld[2]))});
    int level = 0;
    while (level < std::ssize(details) && details[level].Error * scale <= allowed) ++level;
    return level;
}

/// A square of texture coordinates (0, 0) to (1, 1) at z = 0, facing -z so that a canvas reads right way round from
/// in front, as one looks at the screen.
std::shared_ptr<const Mesh3D> CanvasQuad() {
    auto mesh = std::make_shared<Mesh3D>();
    mesh->SetName("Canvas");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

/// The parts of the screen's texture under the frame's opaque graphics, in its pixels from its first row, which is the
/// top of the screen.
std::vector<Rect> Unseen(const DrawList& frame, const RenderTexture& screen) {
    std::vector<Rect> unseen;
    const Vector2 scale = Vector2(screen.Width(), screen.Height()) / glm::max(frame.Size(), 1.0f);
    for (const Rect& covered : frame.Opaque()) {
        unseen.push_back(Rect::FromCorners({covered.x * scale.x, (frame.Size().y - covered.Max().y) * scale.y},
                                           {covered.Max().x * scale.x, (frame.Size().y - covered.y) * scale.y}));
    }
    return unseen;
}

/// Whether some of what `covered` covered lies outside every rectangle of `now`: what was not drawn there shows.
bool Uncovers(std::span<const Rect> covered, std::span<const Rect> now) {
    // Slivers thinner than this are rounding.
    constexpr float Least = 1e-3f;
    std::vector<Rect> left(covered.begin(), covered.end()), pieces;
    for (const Rect& cover : now) {
        pieces.clear();
        for (const Rect& piece : left) {
            const Rect both = piece.Intersection(cover);
            if (both.width <= Least || both.height <= Least) {
                pieces.push_back(piece);
                continue;
            }
            // What lies below, above, left and right of the cover.
            pieces.push_back(Rect::FromCorners(piece.Min(), {piece.Max().x, both.y}));
            pieces.push_back(Rect::FromCorners({piece.x, both.Max().y}, piece.Max()));
            pieces.push_back(Rect::FromCorners({piece.x, both.y}, {both.x, both.Max().y}));
            pieces.push_back(Rect::FromCorners({both.Max().x, both.y}, {piece.Max().x, both.Max().y}));
        }
        left.clear();
        std::ranges::copy_if(pieces, std::back_inserter(left),
                             [](const Rect& piece) { return piece.width > Least && piece.height > Least; });
    }
    return !left.empty();
}

/// The part of its target that a view draws, in the target's pixels from the corner of its first row.
glm::ivec4 ViewArea(const WorldView& view) {
    const glm::ivec2 size(view.Target->Width(), view.Target->Height());
    if (view.Viewport.z <= 0 || view.Viewport.w <= 0) return {0, 0, size};
    return {view.Viewport.x, size.y - view.Viewport.y - view.Viewport.w, view.Viewport.z, view.Viewport.w};
}

/// Whether the rectangles leave nothing of the view's area seen.
bool CoverWholly(std::span<const Rect> unseen, const glm::ivec4& area) {
    const Rect whole = Rect::FromCorners(Vector2(area.x, area.y), Vector2(area.x + area.z, area.y + area.w));
    return !Uncovers(std::span(&whole, 1), unseen);
}

}  // namespace

WorldSystem& WorldSystem::Current() {
    return Engine::Current().State<WorldSystem>();
}

WorldSystem::WorldSystem(Engine&) {
    CanvasSystem::Current().AddPainter(*this);
}

WorldSystem::~WorldSystem() {
    if (Engine::Exists()) CanvasSystem::Current().RemovePainter(*this);
}

void WorldSystem::Add(WorldRenderer& renderer) {
    renderers.emplace_back(renderer);
}

void WorldSystem::Remove(const WorldRenderer& renderer) {
    std::erase(renderers, &renderer);
}

void WorldSystem::Add(Praxim::Light& light) {
    lights.emplace_back(light);
}

void WorldSystem::Remove(const Praxim::Light& light) {
    std::erase(lights, &light);
}

Ref<Light> WorldSystem::Sun() const {
    for (const Ref<Praxim::Light>& light : lights) {
        if (light && light->IsActiveAndEnabled()) return light;
    }
    return nullptr;
}

void WorldSystem::Update() {
    views.clear();
    viewCameras.clear();
    bool drawsToScreen = false;
    const std::vector<Ref<Camera>> cameras = Camera::AllCameras();
    BendSkins(cameras);
    for (const Ref<Camera>& camera : cameras) {
        WorldView& view = views.emplace_back();
        viewCameras.push_back(camera);
        const Vector2 pixels = camera->PixelSize();
        if (camera->TargetTexture()) {
            view.Target = camera->TargetTexture();
        } else {
            const glm::ivec2 size = glm::max(glm::ivec2(glm::round(pixels)), glm::ivec2(1));
            if (!screen || screen->Width() != size.x || screen->Height() != size.y) {
                screen = std::make_shared<RenderTexture>(size.x, size.y);
            }
            view.Target = screen;
            // Only the first camera on the screen clears it, unless a later one asks to.
            view.ClearsColor = !drawsToScreen || camera->ClearsColor();
            drawsToScreen = true;
        }
        if (camera->TargetTexture()) view.ClearsColor = camera->ClearsColor();
        view.View = camera->WorldToCameraMatrix();
        view.Projection = camera->ProjectionMatrix();
        view.Background = camera->BackgroundColor();
        view.SimpleShading = QualitySettings::SimpleShading();
        if (const Ref<DepthOfField> lens = camera->GetComponent<DepthOfField>(); lens && lens->IsActiveAndEnabled()) {
            view.Focus = FocusBlur{.Distance = lens->FocusDistance(),
                                   .Range = std::max(lens->FocusRange(), 0.0f),
                                   .Radius = std::max(lens->Blur(), 0.0f) * std::max(pixels.y, 1.0f) / 1080};
        }
        const Bounds seen = Gather(*camera, view);
        AddCanvases(*camera, view);
        Sort(*camera, view);
        Illuminate(view, seen);
    }
    if (!drawsToScreen) screen = nullptr;
    CanvasSystem::Current().SetBackdrop(screen);
    viewSignatures.clear();
    for (const WorldView& view : views) viewSignatures.push_back(Sign(view));
    signature = Sign();
}

void WorldSystem::BendSkins(std::span<const Ref<Camera>> cameras) const {
    // Bending every vertex of every character by its bones is most of what a frame of characters asks of the
    // processor; each skin is bent on its own, and those that no camera sees not at all.
    std::vector<std::array<Plane, 6>> frusta;
    for (const Ref<Camera>& camera : cameras) frusta.push_back(camera->FrustumPlanes());
    std::vector<std::function<void()>> jobs;
    for (const Ref<WorldRenderer>& renderer : renderers) {
        const auto* skin = dynamic_cast<const SkinnedMeshRenderer*>(renderer.Get());
        if (!skin || !skin->IsActiveAndEnabled()) continue;
        const int layer = skin->Object().Layer();
        const Bounds bounds = skin->WorldBounds();
        bool seen = false;
        for (size_t at = 0; at < cameras.size() && !seen; ++at) {
            seen = cameras[at]->Sees(layer) && Intersects(frusta[at], bounds);
        }
        if (!seen) continue;
        if (std::function<void()> job = skin->BendingWork()) jobs.push_back(std::move(job));
    }
    bending.Run(jobs);
}

Bounds WorldSystem::Gather(const Camera& camera, WorldView& view) const {
    const std::array<Plane, 6> planes = camera.FrustumPlanes();
    // Of the world, how much one pixel of the view covers at a distance of 1 in front of the camera; everywhere when
    // the camera is orthographic.
    const float pixel = 2 / (view.Projection[1][1] * std::max(camera.PixelSize().y, 1.0f));
    const Vector3 eye = camera.GetTransform().Position();
    const Vector3 ahead = glm::normalize(camera.GetTransform().TransformVector({0, 0, 1}));
    std::optional<Bounds> seen;
    for (const Ref<WorldRenderer>& renderer : renderers) {
        if (!renderer || !renderer->IsActiveAndEnabled() || !camera.Sees(renderer->Object().Layer())) continue;
        const Bounds bounds = renderer->WorldBounds();
        if (!Intersects(planes, bounds)) continue;
        const size_t before = view.Draws.size();
        renderer->Gather(camera, view.Draws);
        if (view.Draws.size() == before) continue;
        const float nearest = std::max(glm::dot(bounds.Center - eye, ahead) - glm::length(bounds.Extents),
                                       std::max(camera.NearPlane(), 1e-3f));
        const float allowed = DetailPixels * pixel * (camera.Orthographic() ? 1 : nearest);
        for (size_t index = before; index < view.Draws.size(); ++index) {
            WorldDraw& draw = view.Draws[index];
            draw.Box = bounds;
            draw.Detail = DetailWithin(draw, allowed);
        }
        if (renderer->CastsShadows()) {
            if (seen) {
                seen->Encapsulate(bounds);
            } else {
                seen = bounds;
            }
        }
    }
    return seen.value_or(Bounds{});
}

void WorldSystem::AddCanvases(const Camera& camera, WorldView& view) const {
    static const std::shared_ptr<const Mesh3D> quad = CanvasQuad();
    for (const WorldCanvas& canvas : CanvasSystem::Current().WorldCanvases()) {
        const bool seen = canvas.Layer < 0 ? canvas.Canvas->WorldCamera() == &camera : camera.Sees(canvas.Layer);
        if (!seen) continue;
        auto material = std::make_shared<Material>(Shaders::UnlitVertexColor);
        material->SetName(canvas.Canvas->Object().Name());
        material->SetMainTexture(canvas.Texture);
        view.Draws.push_back({.Mesh = quad,
                              .Material = std::move(material),
                              .Model = canvas.QuadToWorld,
                              .CastsShadows = false,
                              .Premultiplied = true,
                              .Box = quad->GetBounds().Transformed(canvas.QuadToWorld)});
    }
}

void WorldSystem::Sort(const Camera& camera, WorldView& view) {
    const Vector3 eye = camera.GetTransform().Position();
    // To the far side of what it draws, so that a floor under everything comes after what stands on it.
    const auto distance = [&](const WorldDraw& draw) {
        return glm::distance(eye, draw.Box.Center) + glm::length(draw.Box.Extents);
    };
    const auto blended = [](const WorldDraw& draw) { return draw.Premultiplied || IsBlended(*draw.Material); };
    const auto middle = std::stable_partition(view.Draws.begin(), view.Draws.end(), std::not_fn(blended));
    // Opaque ones by shader, so that the driver switches little, and then from the front, so that what lies behind
    // what is drawn is not shaded (a renderer may still hand on the surfaces that few triangles make before the bent
    // pieces, to have them drawn meanwhile); the rest from the back.
    std::stable_sort(view.Draws.begin(), middle, [&](const WorldDraw& a, const WorldDraw& b) {
        if (a.Material->ShaderName() != b.Material->ShaderName())
            return a.Material->ShaderName() < b.Material->ShaderName();
        return distance(a) < distance(b);
    });
    std::stable_sort(middle, view.Draws.end(),
                     [&](const WorldDraw& a, const WorldDraw& b) { return distance(a) > distance(b); });
}

void WorldSystem::Illuminate(WorldView& view, const Bounds& seen) const {
    const Ref<Praxim::Light> sun = Sun();
    view.HasLight = sun != nullptr;
    if (!sun) return;
    view.Light = {.Direction = sun->Direction(),
                  .Tint = sun->GetColor(),
                  .Intensity = sun->Intensity(),
                  .SkyAmbient = sun->SkyColor(),
                  .GroundAmbient = sun->GroundColor(),
                  .ShadowStrength = sun->ShadowStrength()};
    view.Shadows = {.Resolution = QualitySettings::ShadowResolution(), .Taps = QualitySettings::ShadowTaps()};
    if (view.Shadows.Resolution == 0 || seen.Extents == Vector3()) {
        view.Shadows.Resolution = 0;
        return;
    }
    // The shadow map covers what casts shadows in view, seen along the light. Its size goes in steps and its middle
    // by whole texels, so that shadows stay still while what casts them sways, and the still casters' map can be kept.
    const Vector3 direction = view.Light.Direction;
    const Vector3 up = std::abs(direction.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    constexpr float Step = 0.5f;
    const float radius = std::max(std::ceil(glm::length(seen.Extents) / Step), 1.0f) * Step;
    const Matrix4 turn = glm::lookAt(Vector3(), direction, up);
    // A small area needs fewer texels than the level allows: none finer than the soft edge shows.
    while (view.Shadows.Resolution > SmallestShadowMap &&
           2 * radius / static_cast<float>(view.Shadows.Resolution / 2) <= FinestShadowTexel) {
        view.Shadows.Resolution /= 2;
    }
    const float texel = 2 * radius / static_cast<float>(view.Shadows.Resolution);
    Vector3 middle = turn * Vector4(seen.Center, 1);
    middle = {std::floor(middle.x / texel) * texel, std::floor(middle.y / texel) * texel,
              std::floor(middle.z / Step) * Step};
    const Vector3 center = glm::inverse(turn) * Vector4(middle, 1);
    const Matrix4 lightView = glm::lookAt(center - direction * radius * 2.0f, center, up);
    const Matrix4 lightProjection = glm::ortho(-radius, radius, -radius, radius, radius, radius * 3.0f);
    view.LightViewProjection = lightProjection * lightView;
    for (WorldDraw& draw : view.Draws) {
        if (draw.CastsShadows) draw.ShadowDetail = DetailWithin(draw, ShadowDetailTexels * texel);
    }
}

uint64_t WorldSystem::Sign(const WorldView& view) {
    RunningHash signer;
    signer.Add(view.View);
    signer.Add(view.Projection);
    signer.Add(view.Target.get());
    signer.Add(view.ClearsColor);
    signer.Add(view.Background);
    signer.Add(view.HasLight);
    signer.Add(view.Light);
    signer.Add(view.Shadows);
    signer.Add(view.LightViewProjection);
    signer.Add(view.SimpleShading);
    signer.Add(view.Focus.has_value());
    if (view.Focus) signer.Add(*view.Focus);
    for (const WorldDraw& draw : view.Draws) {
        signer.Add(draw.Mesh.get());
        signer.Add(draw.Mesh->Revision());
        signer.Add(draw.SubMesh);
        // A canvas's material is made anew in each frame; its texture tells what changed.
        if (!draw.Premultiplied) {
            signer.Add(draw.Material.get());
            signer.Add(draw.Material->Revision());
        }
        if (const auto texture = draw.Material->MainTexture()) {
            signer.Add(texture.get());
            if (!texture->IsRendered()) signer.Add(texture->Revision());
        }
        signer.Add(draw.Model);
        signer.Add(draw.Moved ? draw.Moved->Revision : 0);
        signer.Add(draw.CastsShadows);
        signer.Add(draw.Detail);
        signer.Add(draw.ShadowDetail);
        for (const SubMesh& hidden : draw.Hidden) signer.Add(hidden);
    }
    return signer.Result();
}

uint64_t WorldSystem::Sign() const {
    RunningHash signer;
    for (const uint64_t each : viewSignatures) signer.Add(each);
    return signer.Result();
}

uint64_t WorldSystem::SignShownTextures(const WorldView& view) const {
    RunningHash signer;
    for (const WorldDraw& draw : view.Draws) {
        const auto texture = draw.Material->MainTexture();
        if (!texture || !texture->IsRendered()) continue;
        if (std::ranges::any_of(views, [&](const WorldView& each) { return each.Target == texture; })) continue;
        signer.Add(texture.get());
        signer.Add(texture->Revision());
    }
    return signer.Result();
}

bool WorldSystem::Shows(const WorldView& view, const Texture& texture) {
    return std::ranges::any_of(view.Draws,
                               [&](const WorldDraw& draw) { return draw.Material->MainTexture().get() == &texture; });
}

void WorldSystem::Paint(Renderer& renderer) {
    // A view is drawn again when it changed, or what it shows did.
    std::vector<uint64_t> shown(views.size());
    for (size_t index = 0; index < views.size(); ++index) shown[index] = SignShownTextures(views[index]);
    const bool sameViews = drawnViewSignatures.size() == views.size() && drawnShown.size() == views.size();
    std::vector<bool> redraw(views.size());
    for (size_t index = 0; index < views.size(); ++index) {
        redraw[index] =
            !sameViews || viewSignatures[index] != drawnViewSignatures[index] || shown[index] != drawnShown[index];
    }
    // The views of one texture are drawn together, since each draws over the one before; and what shows a view's
    // texture later in the frame shows it anew. The cameras with textures draw first.
    const auto together = [&] {
        for (size_t index = 0; index < views.size(); ++index) {
            if (!redraw[index]) continue;
            for (size_t other = 0; other < views.size(); ++other) {
                if (views[other].Target == views[index].Target) redraw[other] = true;
            }
        }
    };
    // What the frame's opaque graphics cover of the screen is neither shaded nor blurred, since it never shows; once
    // uncovered it is, though nothing in the world moved. More cover leaves what was drawn as good as ever.
    const bool sameCovers = sameViews && drawnUnseen.size() == views.size();
    for (size_t index = 0; index < views.size(); ++index) {
        WorldView& view = views[index];
        if (!screen || view.Target != screen) continue;
        view.Unseen = Unseen(CanvasSystem::Current().Frame(), *screen);
        if (!sameCovers || Uncovers(drawnUnseen[index], view.Unseen)) redraw[index] = true;
    }
    together();
    for (size_t index = 0; index < views.size(); ++index) {
        if (!redraw[index] || !views[index].Target) continue;
        for (size_t later = index + 1; later < views.size(); ++later) {
            if (Shows(views[later], *views[index].Target)) redraw[later] = true;
        }
    }
    together();
    if (!sameCovers) drawnUnseen.assign(views.size(), {});
    for (size_t index = 0; index < views.size(); ++index) {
        if (!redraw[index]) continue;
        const WorldView& view = views[index];
        drawnUnseen[index] = view.Unseen;
        // Nothing of a view under a cover shows: it is drawn once something of it does.
        if (view.Target == screen && CoverWholly(view.Unseen, ViewArea(view))) continue;
        Camera::SetCurrent(viewCameras[index]);
        renderer.DrawWorld(view);
    }
    drawnViewSignatures = viewSignatures;
    drawnShown = std::move(shown);
    drawnSignature = signature;
}

}  // namespace Praxim
