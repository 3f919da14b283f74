#include "engine/ui/graphics/CanvasSystem.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasNode.h"
#include "engine/ui/graphics/Masks.h"

namespace Praxim {
namespace {

/// Whether there is a canvas on or above the object, and none of them is disabled.
bool IsOnShownCanvas(const SceneObject& object) {
    const auto canvases = object.GetComponentsInParent<Canvas>(Inactive::Include);
    return !canvases.empty() &&
           std::ranges::all_of(canvases, [](const Ref<Canvas>& canvas) { return canvas->IsActiveAndEnabled(); });
}

}  // namespace

struct CanvasSystem::Layer {
    CanvasNode tree;
    CanvasNode::Context context;
};

CanvasSystem& CanvasSystem::Current() {
    return Engine::Current().State<CanvasSystem>();
}

CanvasSystem::CanvasSystem() = default;
CanvasSystem::~CanvasSystem() = default;

void CanvasSystem::SetScreenSize(Vector2 value) {
    value = glm::max(value, 1.0f);
    if (std::exchange(screenSize, value) == value) return;
    frameOutdated = true;
    for (const Ref<Canvas>& canvas : std::vector(canvases)) {
        if (canvas) canvas->FitToScreen();
    }
}

void CanvasSystem::Add(Canvas& canvas) {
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
    frameOutdated |= !settled;
}

void CanvasSystem::SortLayers() {
    std::vector<Ref<Canvas>> sorted;
    std::ranges::copy_if(canvases, std::back_inserter(sorted), [](const Ref<Canvas>& canvas) {
        return (canvas->OverrideSorting() || canvas->IsRoot()) && IsOnShownCanvas(canvas->Object());
    });
    std::ranges::stable_sort(sorted, {}, [](const Ref<Canvas>& canvas) { return canvas->SortingOrder(); });

    std::vector<Layer> former = std::exchange(layers, {});
    for (const Ref<Canvas>& canvas : sorted) {
        SceneObject& object = canvas->Object();
        const auto known =
            std::ranges::find(former, &object, [](const Layer& layer) { return layer.tree.Object().Get(); });
        layers.push_back(known != former.end() ? std::move(*known) : Layer{CanvasNode(object)});
    }
    frameOutdated = true;
}

void CanvasSystem::Synchronize() {
    if (walking) return;
    walking = true;
    if (std::exchange(layersOutdated, false)) SortLayers();
    for (Layer& layer : layers) {
        Guarded([&] { frameOutdated |= layer.tree.Synchronize(); });
        const SceneObject* object = layer.tree.Object().Get();
        if (!object) continue;
        const SceneObject* parent = object->ParentOrNull();
        const CanvasNode::Context context{object->GetTransform().LocalToWorld(),
                                          {Rect::FromCorners({}, screenSize)},
                                          parent ? CanvasGroup::EffectOn(*parent) : CanvasGroup::Effect()};
        frameOutdated |= context.ToScreen != layer.context.ToScreen || context.Group.Alpha != layer.context.Group.Alpha;
        layer.context = context;
    }
    walking = false;
}

bool CanvasSystem::Build() {
    frameOutdated = false;
    std::swap(frame, previousFrame);
    frame.Reset(screenSize);
    bool settled = true;
    walking = true;
    for (const Layer& layer : layers) Guarded([&] { settled &= layer.tree.Draw(frame, layer.context); });
    walking = false;
    // Much that changes in a scene does not show: it is clipped, covered by no graphic, or set back.
    frameDrawn = frameDrawn && frame == previousFrame;
    previousFrame.Reset({});
    return settled;
}

bool CanvasSystem::NeedsDrawing() const {
    return !frameDrawn || frame.TextureRevision() != drawnTextureRevision;
}

void CanvasSystem::Draw(Renderer& renderer) {
    renderer.Draw(frame);
    frameDrawn = true;
    drawnTextureRevision = frame.TextureRevision();
}

std::vector<Ref<Graphic>> CanvasSystem::GraphicsAt(Vector2 point) {
    Synchronize();
    std::vector<Ref<Graphic>> hits;
    if (!Rect::FromCorners({}, screenSize).Contains(point)) return hits;
    for (const Layer& layer : layers) layer.tree.CollectHits(point, layer.context, hits);
    std::ranges::reverse(hits);
    return hits;
}

Rect CanvasSystem::VisibleArea(const SceneObject& object) const {
    if (!object.ActiveInHierarchy() || !IsOnShownCanvas(object) || !(CanvasGroup::EffectOn(object).Alpha > 0))
        return {};
    Rect area = object.GetRectTransform().WorldRect().Intersection(Rect::FromCorners({}, screenSize));
    for (const SceneObject* below = &object; below->ParentOrNull(); below = below->ParentOrNull()) {
        if (const auto canvas = below->GetComponent<Canvas>(); canvas && canvas->OverrideSorting()) break;
        const RectTransform& above = below->ParentOrNull()->GetRectTransform();
        if (const auto mask = above.GetComponent<RectMask>(); mask && mask->Enabled()) {
            area = area.Intersection(Placement::From(above.LocalToWorld()).Apply(mask->Area()));
        }
        if (const auto mask = above.GetComponent<ShapeMask>(); mask && mask->Enabled()) {
            area = area.Intersection(above.WorldRect());
        }
    }
    return area.IsEmpty() ? Rect() : area;
}

}  // namespace Praxim
