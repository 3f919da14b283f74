#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Praxim {

class Camera;
class CanvasGroup;
class Mesh3D;
class MeshFilter;
class MeshRenderer;
class RectTransform;

/// A coloured wedge from a rectangle of the user interface, such as a label, to a point: an object in the world or a
/// fixed place on the screen. It writes the mesh of its own object late in each frame, when something it follows has
/// changed. In the camera modes the wedge lies just beyond the camera's near plane, as a flat overlay from the side of
/// the rectangle that faces the point; in the world mode it runs from the point to a side of a rectangle in the world.
/// In the first-person camera mode a point out of view gets a short wedge that points the way to it.
class MapPin final : public Component {
public:
    enum class GUIMode : int32_t { Camera = 0, CameraFPS = 1, WorldSpace = 2 };
    enum class WorldSpaceSideSelection : int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };
    enum class ForcedSide : int32_t { None = 0, TopOrBottom = 1, LeftOrRight = 2 };

    static void Describe(TypeBuilder<MapPin>& type);

    bool IsWorldSpacePinPoint() const { return isWorldSpacePinPoint; }
    void SetIsWorldSpacePinPoint(bool value) { isWorldSpacePinPoint = value; }
    /// As fractions of the screen's width and height, for a pin that is not in the world.
    Vector2 PinPointScreenPos() const { return _pinPointScreenPos; }
    void SetPinPointScreenPos(Vector2 value) { _pinPointScreenPos = value; }
    Ref<Transform> PinPoint() const { return _pinPoint; }

    /// The filter of its own object, kept.
    Ref<Praxim::MeshFilter> MeshFilter();
    /// The filter's mesh, or a new one that it then holds.
    std::shared_ptr<Mesh3D> Mesh();
    /// The world corners of a rectangle as the camera of its canvas sees them, in screen pixels.
    Rect GetScreenRect(const RectTransform& rectangle) const;
    /// Shrinks the vector towards the origin until its x and y lie in the rectangle.
    static Vector3 ClampFit(Vector3 vector, Rect rectangle);
    /// The point, or the point at most that far out of the rectangle on the way to it.
    static Vector3 ShortenTowards(Rect rectangle, Vector3 point, float longest);

    /// The vertices of the last rebuild, in the world.
    const std::array<Vector3, 4>& Vertices() const { return _vertices; }

private:
    struct Watched {
        Color startColor, endColor;
        Vector3 pinPosition;
        Rect screenRect;
        float endWidth = 0, offset = 0, widthPercentage = 0, zOffset = 0, cameraFov = 0;
        Vector3 cameraPosition;
        Quaternion cameraRotation;
        WorldSpaceSideSelection sideSelection{};
        GUIMode guiMode{};
        ForcedSide forcedSide{};
        glm::ivec2 screenResolution{};
        Vector2 pinPointScreenPos;
        bool worldSpacePinPoint = true;
        float canvasGroupAlpha = 0;

        bool Matches(const Watched& other) const;
    };

    void OnLateUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    Watched Observe() const;
    Vector3 PinPosition() const;
    void ReCalculateMesh();
    void PlaceOnCamera(Camera& camera);
    void PlaceInWorld();

    GUIMode _guiMode = GUIMode::Camera;
    WorldSpaceSideSelection _worldSpaceSideSelection = WorldSpaceSideSelection::Bottom;
    Ref<Camera> _cameraRef;
    float _zOffset = 0;
    Ref<RectTransform> _rectTarget;
    Ref<Transform> _pinPoint;
    Vector2 _pinPointScreenPos{0, 0};
    Color _startColor{0, 0, 1, 1};
    Color _endColor{1, 0, 0, 1};
    float _widthPercentage = 100;
    float _offset = 0;
    float _endWidth = 1;
    ForcedSide _forcedSide = ForcedSide::None;
    bool _attemptOverrideCamera = false;
    bool _debug = false;
    Ref<MeshRenderer> _meshRenderer;
    std::array<Vector3, 4> _vertices{};

    Ref<Praxim::MeshFilter> meshFilter;
    std::shared_ptr<Mesh3D> mesh;
    std::optional<Watched> last;
    bool lastTargetActiveInHierarchy = false;
    bool isWorldSpacePinPoint = true;
    Ref<CanvasGroup> targetCanvasGroup;
    float canvasGroupAlpha = 1;
    float lastCanvasGroupAlpha = 0;
    Color alphaModifiedStartColor, alphaModifiedEndColor;
};

}  // namespace Praxim
