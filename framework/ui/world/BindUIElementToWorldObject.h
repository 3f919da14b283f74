#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/layout/Layout.h"

namespace Praxim {

class Camera;
class Canvas;
class CanvasScaler;
class RectTransform;
class Transform;

/// The planes of a camera's view, in the order in which the camera gives them.
enum class FrustumIndex { Left = 0, Right = 1, Down = 2, Up = 3, Near = 4, Far = 5 };

/// Keeps an element of the interface over a thing in the world, or over a fixed place, on any kind of canvas. A thing
/// out of view keeps the element on the edge of the view where it lies; on a canvas in the world the element stays
/// inside its parent. Layout groups leave the element alone.
class BindUIElementToWorldObject final : public Component, public ILayoutIgnorer {
public:
    static void Describe(TypeBuilder<BindUIElementToWorldObject>& type);

    bool IgnoresLayout() const override { return true; }

    const Ref<SceneObject>& Target() const { return target; }
    void SetTarget(Ref<SceneObject> value);
    bool DontObscureObject() const { return dontObscureObject; }
    void SetDontObscureObject(bool value) { dontObscureObject = value; }
    Vector3 WorldOffset() const { return worldOffset; }
    void SetWorldOffset(Vector3 value) { worldOffset = value; }
    Vector3 UiOffset() const { return {uiOffset, 0}; }
    void SetUiOffset(Vector3 value) { uiOffset = {value.x, value.y}; }

    /// The camera set, else the main camera, which is then kept.
    Ref<Camera> ProjectionCamera();
    void SetProjectionCamera(Ref<Camera> value) { uiCamera = std::move(value); }

    /// Follows a fixed place from now on.
    void AnchorToWorldPosition(Vector3 position);
    void Unanchor() { isAnchored = false; }

    Ref<Praxim::Canvas> Canvas() const;
    Ref<Praxim::CanvasScaler> CanvasScaler() const;
    RectTransform& RectTransform() const;
    Vector3 Origin() const;
    float ScaleFactor() const;
    Vector3 TargetWorldPosition() const;
    Vector3 AnchoredWorldPosition() const { return anchoredWorldPosition + worldOffset; }

    void Bind();
    /// On a canvas in the world, in the parent's space; else in screen pixels.
    Vector3 GetBoundCanvasOrScreenPosition(Vector3 world);
    Vector3 WorldPositionToBoundScreenPosition(Vector3 world);
    Vector3 WorldPositionToBoundWorldCanvasPosition(Vector3 world) const;
    /// Slides the point along the camera's view until it enters the view through that plane, and says how far.
    static std::pair<Vector3, float> ConvertWorldPositionToFrustumSurfacePosition(const Camera& camera,
                                                                                  FrustumIndex plane, Vector3 world);
    void SetPositionOnCanvas(Vector3 position);

    /// Of the last projection.
    Vector3 topBotRaycastFrustrumPosition{};
    Vector3 leftRightRaycastFrustrumPosition{};
    Vector3 frustrumDrivenWorldPos{};

private:
    void OnUpdate() override;
    void OnLateUpdate() override;

    Ref<Camera> uiCamera;
    Ref<SceneObject> target;
    bool isAnchored = false;
    Vector3 anchoredWorldPosition{};
    bool dontObscureObject = false;
    Vector2 offsetDirection{};
    float offsetPadding = 10;
    Vector3 worldOffset{};
    Vector2 uiOffset{};
    bool bindInEditorMode = false;
    bool bindOnLateFrame = true;
    Ref<Transform> originOverride;
    Ref<Praxim::Canvas> canvas;
    Ref<Praxim::CanvasScaler> canvasScaler;
    Ref<Praxim::RectTransform> rectTransform;
    Ref<Praxim::Canvas> targetParentCanvas;
};

}  // namespace Praxim
