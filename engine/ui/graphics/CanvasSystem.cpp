/*
 * Turns enabled canvases into draw lists, hands these to the renderer, and finds the graphics
 * under a point. Canvases drawn on their own become layers, either over the screen or in a texture
 * shown in the world. Update synchronizes the layers and builds the lists; Draw renders them and
 * notes the texture revisions it used, against which NeedsDrawing and ChangedArea compare. The
 * flag layersOutdated asks for a new sorting, frameOutdated for new lists, and frameDrawn tells
 * that the current frame has been rendered. While walking is set, Synchronize returns at once, so
 * foreign code cannot alter a tree in use.
 */
#include "engine/ui/graphics/CanvasSystem.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Rects.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasNode.h"
#include "engine/ui/graphics/Masks.h"

namespace Praxim {
namespace {

/// Whether there is a canvas on or above the object, and none of them is disabled.
bool IsOnShownCanvas(const SceneObject& object) {
    // Inactive canvases are included, since a search that passed over them would miss the very
    // canvas that hides the object.
    const auto canvases = object.GetComponentsInParent<Canvas>(Inactive::Include);
    return !canvases.empty() &&
           std::ranges::all_of(canvases, [](const Ref<Canvas>& canvas) { return canvas->IsActiveAndEnabled(); });
}

}  // namespace

// A canvas drawn straight into the frame. The context is the one last synchronized, kept for
// drawing, for hit tests and for telling whether it has changed.
struct CanvasSystem::Layer {
    CanvasNode tree;
    CanvasNode::Context context;
};

// A root canvas drawn into a texture of its own. It keeps its last list, so that the texture is
// drawn again only for a different list or a new size.
struct CanvasSystem::WorldLayer {
    CanvasNode tree;
    Ref<Canvas> canvas;
    CanvasNode::Context context;
    DrawList list;
    std::shared_ptr<RenderTexture> texture;
    /// Whether the texture shows the list.
    bool drawn = false;
    // Takes the unit square to the canvas in the world: columns 0 and 1 are its edges and column 3
    // is the corner at (0, 0).
    Matrix4 quadToWorld{1};
};

namespace {

/// The largest side of a world canvas's texture.
constexpr int MaxWorldCanvasSide = 2048;

}  // namespace

CanvasSystem& CanvasSystem::Current() {
    return Engine::Current().State<CanvasSystem>();
}

// Defined here, where the layer types are complete, as the containers that hold them require.
CanvasSystem::CanvasSystem() = default;
CanvasSystem::~CanvasSystem() = default;

void CanvasSystem::SetScreenSize(Vector2 value) {
    // At least one pixel a side, because other code here divides by the screen size.
    value = glm::max(value, 1.0f);
    if (std::exchange(screenSize, value) == value) return;
    frameOutdated = true;
    // Runs over a copy, which stays valid should fitting one canvas add or remove another.
    for (const Ref<Canvas>& canvas : std::vector(canvases)) {
        if (canvas) canvas->FitToScreen();
    }
}

void CanvasSystem::Add(Canvas& canvas) {
    // Appending keeps the canvases in the order of enabling, on which SortLayers relies for equal
    // sorting orders.
    canvases.emplace_back(canvas);
}

void CanvasSystem::Remove(const Canvas& canvas) {
    std::erase(canvases, &canvas);
}

void CanvasSystem::Update() {
    // A second round catches what filling one mesh did to others, as when the glyph atlas starts over.
    bool settled = true;
    for (int round = 0; round < 2; ++round) {
        Synchronize();
        if (!frameOutdated) break;
        settled &= Build();
    }
    // Gathered over both rounds, so a graphic that asked for another frame in the first is heard
    // even if the second was quiet. The next Update then builds again.
    frameOutdated |= !settled;
}

void CanvasSystem::SortLayers() {
    std::vector<Ref<Canvas>> sorted;
    // A nested canvas that does not override sorting is left out here, since the tree of the
    // canvas above draws it.
    std::ranges::copy_if(canvases, std::back_inserter(sorted), [](const Ref<Canvas>& canvas) {
        return (canvas->OverrideSorting() || canvas->IsRoot()) && IsOnShownCanvas(canvas->Object());
    });
    // The sort must be stable: canvases A, B and C, enabled in that order with orders 0, 5 and 0,
    // come out as A, C, B.
    std::ranges::stable_sort(sorted, {}, [](const Ref<Canvas>& canvas) { return canvas->SortingOrder(); });

    // Layers of canvases that remain are moved over with their trees and textures; building them
    // anew would mean measuring and drawing everything again.
    std::vector<Layer> former = std::exchange(layers, {});
    std::vector<WorldLayer> formerWorld = std::exchange(worldLayers, {});
    for (const Ref<Canvas>& canvas : sorted) {
        SceneObject& object = canvas->Object();
        if (canvas->IsInWorld()) {
            const auto known = std::ranges::find(formerWorld, canvas, &WorldLayer::canvas);
            worldLayers.push_back(known != formerWorld.end() ? std::move(*known)
                                                             : WorldLayer{CanvasNode(object), canvas});
            continue;
        }
        const auto known =
            std::ranges::find(former, &object, [](const Layer& layer) { return layer.tree.Object().Get(); });
        layers.push_back(known != former.end() ? std::move(*known) : Layer{CanvasNode(object)});
    }
    // Set without comparing, as a new order changes the picture though no tree has changed.
    frameOutdated = true;
}

void CanvasSystem::Synchronize() {
    // A call from within a walk, such as a hit test made while a mesh is filled, works with the
    // trees as they stand.
    if (walking) return;
    walking = true;
    // The flag is cleared before sorting, so that a change made during the sorting asks for
    // another one.
    if (std::exchange(layersOutdated, false)) SortLayers();
    for (Layer& layer : layers) {
        Guarded([&] { frameOutdated |= layer.tree.Synchronize(); });
        const SceneObject* object = layer.tree.Object().Get();
        if (!object) continue;
        const SceneObject* parent = object->ParentOrNull();
        // World units of a fitted root are screen pixels, so its world transform serves as the one
        // to the screen. The effect is taken from the parent because the node applies the canvas's
        // own group itself; counted here too, an alpha of 0.5 would become 0.25.
        const CanvasNode::Context context{object->GetTransform().LocalToWorld(),
                                          {Rect::FromCorners({}, screenSize)},
                                          parent ? CanvasGroup::EffectOn(*parent) : CanvasGroup::Effect()};
        // Of the group effect just alpha is compared, since the other two parts bear on pointers
        // and not on the picture.
        frameOutdated |= context.ToScreen != layer.context.ToScreen || context.Group.Alpha != layer.context.Group.Alpha;
        layer.context = context;
    }
    for (WorldLayer& layer : worldLayers) Guarded([&] { SynchronizeWorldLayer(layer); });
    walking = false;
}

// Works out two mappings, one from the canvas to the pixels of its texture and one from the unit
// square to the place in the world where that texture is shown.
void CanvasSystem::SynchronizeWorldLayer(WorldLayer& layer) {
    frameOutdated |= layer.tree.Synchronize();
    if (!layer.canvas) return;
    const Canvas& canvas = *layer.canvas;
    const RectTransform& rect = canvas.GetRectTransform();
    Vector2 pixels;
    Matrix4 toTexture, quadToWorld;
    if (canvas.GetRenderMode() == RenderMode::WorldSpace) {
        const Rect area = rect.GetRect();
        // Kept above zero, so that a scale of zero or less does not collapse or mirror the
        // drawing.
        const float scale = std::max(canvas.PixelsPerUnit(), 1e-3f);
        pixels = area.Size() * scale;
        // Moves the lower corner to the origin, then scales. A rectangle from (-50, -25) to (50,
        // 25) at 2 pixels a unit fills 200 by 100, and its point (0, 0) lands on (100, 50).
        toTexture =
            glm::scale(Matrix4(1), Vector3(scale, scale, 1)) * glm::translate(Matrix4(1), Vector3(-area.Min(), 0));
        quadToWorld = rect.LocalToWorld() * glm::translate(Matrix4(1), Vector3(area.Min(), 0)) *
                      glm::scale(Matrix4(1), Vector3(area.Size(), 1));
    } else {
        // Fitted to the screen as an overlay is; it covers the camera's view at the plane distance.
        const Camera& camera = *canvas.WorldCamera();
        pixels = camera.PixelSize();
        // The canvas is laid out in screen pixels and is stretched to those of the camera: with a
        // screen 1000 wide and a camera 500 wide, x 800 becomes 400.
        toTexture = glm::scale(Matrix4(1), Vector3(pixels / screenSize, 1)) * rect.LocalToWorld();
        const float distance = canvas.PlaneDistance();
        const Vector3 corner = camera.ViewportToWorldPoint({0, 0, distance});
        // The edges are differences between corners of the view at the plane distance, so the quad
        // follows the camera's position, rotation and field of view.
        const Vector3 right = camera.ViewportToWorldPoint({1, 0, distance}) - corner;
        const Vector3 up = camera.ViewportToWorldPoint({0, 1, distance}) - corner;
        // The third axis only turns normals, which must not vanish.
        const Vector3 ahead = glm::normalize(glm::cross(right, up));
        quadToWorld = Matrix4(Vector4(right, 0), Vector4(up, 0), Vector4(ahead, 0), Vector4(corner, 1));
    }
    const glm::ivec2 size = glm::clamp(glm::ivec2(glm::round(pixels)), glm::ivec2(1), glm::ivec2(MaxWorldCanvasSide));
    if (!layer.texture || layer.texture->Width() != size.x || layer.texture->Height() != size.y) {
        layer.texture = std::make_shared<RenderTexture>(size.x, size.y, 0);
        // The new texture does not hold the list yet, and an equal list alone would not cause a
        // drawing.
        layer.drawn = false;
        frameOutdated = true;
    }
    // Makes up for rounding and the size limit, so that the whole canvas still fits: 4096 by 1024
    // pixels become 2048 by 1024, with x scaled by 0.5 and y by 1.
    toTexture = glm::scale(Matrix4(1), Vector3(Vector2(size) / glm::max(pixels, 1e-3f), 1)) * toTexture;
    const CanvasNode::Context context{toTexture, {Rect::FromCorners({}, Vector2(size))}, CanvasGroup::Effect()};
    frameOutdated |= context.ToScreen != layer.context.ToScreen;
    layer.context = context;
    layer.quadToWorld = quadToWorld;
}

bool CanvasSystem::Build() {
    // Cleared before the work, so that a change made by foreign code during the build can set it
    // again.
    frameOutdated = false;
    // The old list is kept for the comparison at the end, which decides whether this frame has to
    // be rendered at all.
    std::swap(frame, previousFrame);
    frame.Reset(screenSize);
    bool settled = true;
    walking = true;
    if (backdrop) {
        Mesh mesh;
        mesh.UseTexture(backdrop, BlendMode::Normal);
        mesh.AddRect(Rect::FromCorners({}, screenSize), Color::White());
        frame.Add(mesh, {}, frame.WholeScreen());
    }
    for (const Layer& layer : layers) Guarded([&] { settled &= layer.tree.Draw(frame, layer.context); });
    if (overlay) Guarded([&] { overlay(frame); });
    for (WorldLayer& layer : worldLayers) {
        // Filled apart from the kept list, so that both can be compared and an unchanged texture
        // is left as it is.
        DrawList list;
        list.Reset(layer.texture->Size(), Color::Clear());
        Guarded([&] { settled &= layer.tree.Draw(list, layer.context); });
        if (list != layer.list) {
            layer.list = std::move(list);
            layer.drawn = false;
        }
    }
    walking = false;
    // Much that changes in a scene does not show: it is clipped, covered by no graphic, or set back.
    frameDrawn = frameDrawn && frame == previousFrame;
    previousFrame.Reset({});
    return settled;
}

void CanvasSystem::KeepPictureThisFrame() {
    // Holding the frame's number instead of a flag lets the request lapse by itself when the next
    // frame starts.
    keptFrame = Time::FrameCount();
}

bool CanvasSystem::NeedsDrawing() const {
    if (keptFrame == Time::FrameCount()) return false;
    // An equal list can still look different when the contents of a texture it uses have changed,
    // hence the revision.
    return !frameDrawn || frame.TextureRevision() != drawnTextureRevision ||
           std::ranges::any_of(worldLayers, [](const WorldLayer& layer) { return !layer.drawn; }) ||
           std::ranges::any_of(painters, [](const Painter* painter) { return painter->NeedsPainting(); });
}

void CanvasSystem::SetBackdrop(std::shared_ptr<const Texture> texture) {
    if (std::exchange(backdrop, texture) == texture) return;
    frameOutdated = true;
    // Builds at once, so that a Draw following directly finds the new backdrop in the frame.
    Update();
}

std::vector<WorldCanvas> CanvasSystem::WorldCanvases() const {
    std::vector<WorldCanvas> shown;
    for (const WorldLayer& layer : worldLayers) {
        // A layer gets its texture when it is first synchronized; until then there is nothing to
        // show.
        if (!layer.canvas || !layer.texture) continue;
        const bool onCamera = layer.canvas->GetRenderMode() == RenderMode::ScreenSpaceCamera;
        shown.push_back(
            {layer.canvas, layer.texture, layer.quadToWorld, onCamera ? -1 : layer.canvas->Object().Layer()});
    }
    return shown;
}

void CanvasSystem::Draw(Renderer& renderer) {
    // World textures and painters come before the frame, which may show what they have drawn.
    for (WorldLayer& layer : worldLayers) {
        if (layer.drawn) continue;
        renderer.Draw(layer.list, layer.texture);
        layer.drawn = true;
    }
    // Runs over a copy, so that a painter may be added or removed while another paints.
    for (Painter* painter : std::vector(painters)) painter->Paint(renderer);
    // What the painters drew shows in the frame through its textures' revisions.
    if (const std::optional<Rect> changed = ChangedArea(renderer)) {
        renderer.Draw(frame, *changed);
    } else {
        renderer.Draw(frame);
    }
    frameDrawn = true;
    lastRenderer = &renderer;
    // Noted after drawing, and in the order of ForEachTexturedArea, so that ChangedArea can match
    // the revisions by position.
    drawnTextureRevision = frame.TextureRevision();
    drawnRevisions.clear();
    ForEachTexturedArea([&](const Texture& texture, const Rect&) { drawnRevisions.push_back(texture.Revision()); });
}

template <class Visit>
void CanvasSystem::ForEachTexturedArea(const Visit& visit) const {
    for (const DrawList::Batch& batch : frame.Batches()) {
        // Clipped, since a change in the part of the texture that is cut off does not show.
        if (batch.Texture) visit(*batch.Texture, batch.Bounds.Intersection(batch.Clip.Area));
    }
    for (const DrawList::Mask& mask : frame.Masks()) {
        for (const DrawList::Batch& batch : mask.Batches) {
            // What a mask lets through may change anywhere within it.
            if (batch.Texture) visit(*batch.Texture, mask.Area);
        }
    }
}

std::optional<Rect> CanvasSystem::ChangedArea(const Renderer& renderer) const {
    // Without a rendering of this very list by this renderer there is no picture to mend, and the
    // whole frame is drawn.
    if (!frameDrawn || lastRenderer != &renderer) return std::nullopt;
    Rect changed;
    size_t index = 0;
    bool matches = true;
    ForEachTexturedArea([&](const Texture& texture, const Rect& area) {
        matches &= index < drawnRevisions.size();
        // Revisions noted as 4, 7, 7 and now found as 4, 8, 7 give the second area alone. With no
        // difference the area stays empty. The index stops at the first use that has no noted
        // revision.
        if (matches && drawnRevisions[index++] != texture.Revision()) changed = Rects::Enclosing(changed, area);
    });
    // A different number of uses means the positions cannot be trusted to match, so no partial
    // area is given.
    if (!matches || index != drawnRevisions.size()) return std::nullopt;
    return changed;
}

std::optional<Bitmap> CanvasSystem::ReadScreen() {
    if (!screenReader) return std::nullopt;
    // Brings the lists up to date first, so that the reader does not work from an outdated frame.
    Update();
    return screenReader();
}

std::vector<Ref<Graphic>> CanvasSystem::GraphicsAt(Vector2 point) {
    // Hit testing needs current trees and transforms but no draw lists, so nothing is built here.
    Synchronize();
    std::vector<Ref<Graphic>> hits;
    if (!Rect::FromCorners({}, screenSize).Contains(point)) return hits;
    // The canvases in the world lie under the overlays, the farthest lowest.
    std::vector<std::pair<float, const WorldLayer*>> met;
    for (const WorldLayer& layer : worldLayers) {
        if (!PointOnLayer(layer, point)) continue;
        const Ref<Camera> camera = layer.canvas->WorldCamera() ? layer.canvas->WorldCamera() : Camera::Main();
        const float distance =
            camera ? glm::distance(camera->GetTransform().Position(), Vector3(layer.quadToWorld[3])) : 0;
        met.emplace_back(distance, &layer);
    }
    // The farthest comes first because hits are gathered in drawing order; the reversal at the end
    // puts the topmost graphic in front.
    std::ranges::sort(met, std::greater{}, [](const auto& entry) { return entry.first; });
    for (const auto& [distance, layer] : met)
        layer->tree.CollectHits(*PointOnLayer(*layer, point), layer->context, hits);
    for (const Layer& layer : layers) layer.tree.CollectHits(point, layer.context, hits);
    std::ranges::reverse(hits);
    return hits;
}

std::optional<Vector2> CanvasSystem::PointOnLayer(const WorldLayer& layer, Vector2 screen) const {
    if (!layer.canvas || !layer.texture) return std::nullopt;
    const Canvas& canvas = *layer.canvas;
    const Vector2 size = layer.texture->Size();
    if (canvas.GetRenderMode() == RenderMode::ScreenSpaceCamera) {
        const Camera& camera = *canvas.WorldCamera();
        // A camera that draws into a texture does not show its canvas on the screen, so no screen
        // point can meet it there.
        if (camera.TargetTexture()) return std::nullopt;
        // The canvas fills the view, so a plain proportion will do: x 800 on a screen 1000 wide is
        // 400 in a texture 500 wide.
        return screen / screenSize * size;
    }
    const Ref<Camera> camera = canvas.WorldCamera() ? canvas.WorldCamera() : Camera::Main();
    if (!camera || camera->TargetTexture()) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(screen);
    const Vector3 origin = layer.quadToWorld[3];
    const Vector3 right = layer.quadToWorld[0], up = layer.quadToWorld[1];
    const auto distance = Plane::Through(origin, glm::cross(right, up)).Raycast(ray);
    if (!distance) return std::nullopt;
    const Vector3 offset = ray.PointAt(*distance) - origin;
    // Dividing by the squared length gives the fraction along an edge: for an edge of length 4 and
    // an offset of 3 along it, 12 / 16 = 0.75. Fractions outside 0 to 1 miss the canvas.
    const Vector2 uv(glm::dot(offset, right) / glm::dot(right, right), glm::dot(offset, up) / glm::dot(up, up));
    if (uv.x < 0 || uv.y < 0 || uv.x > 1 || uv.y > 1) return std::nullopt;
    return uv * size;
}

Rect CanvasSystem::VisibleArea(const SceneObject& object) const {
    // The negated comparison also treats an alpha that is not a number as hidden.
    if (!object.ActiveInHierarchy() || !IsOnShownCanvas(object) || !(CanvasGroup::EffectOn(object).Alpha > 0))
        return {};
    Rect area = object.GetRectTransform().WorldRect().Intersection(Rect::FromCorners({}, screenSize));
    for (const SceneObject* below = &object; below->ParentOrNull(); below = below->ParentOrNull()) {
        // An overriding canvas is free from the masks above it, so the climb ends there. A mask on
        // that canvas's own object was already counted in the step before, for an object below it.
        if (const auto canvas = below->GetComponent<Canvas>(); canvas && canvas->OverrideSorting()) break;
        const RectTransform& above = below->ParentOrNull()->GetRectTransform();
        if (const auto mask = above.GetComponent<RectMask>(); mask && mask->Enabled()) {
            area = area.Intersection(Placement::From(above.LocalToWorld()).Apply(mask->Area()));
        }
        if (const auto mask = above.GetComponent<ShapeMask>(); mask && mask->Enabled()) {
            // As in hit testing, a shape mask counts with its rectangle, so the result may be
            // larger than what the shape lets through.
            area = area.Intersection(above.WorldRect());
        }
    }
    return area.IsEmpty() ? Rect() : area;
}

}  // namespace Praxim
