#pragma once

#include <memory>
#include <optional>

#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

class Canvas;
struct Brush;
struct Placement;

/// Something that a canvas draws and that pointers can hit. It fills its own mesh, which is kept until it is marked
/// dirty; moving, fading or tinting it costs no new mesh. An object shows its first enabled graphic.
class Graphic : public Component {
public:
    static void Describe(TypeBuilder<Graphic>& type);

    Color GetColor() const { return color; }
    virtual void SetColor(Color value);

    /// Multiplies the finished mesh. It is for passing states, such as a press, and leaves the colour alone.
    Color Tint() const { return tint; }
    void SetTint(Color value);
    /// Moves the tint there evenly, in unscaled time, in place of any fade in progress.
    void FadeTint(Color target, float seconds);

    /// Whether pointers hit it, however transparent it is.
    bool TakesHits() const { return takesHits; }
    void SetTakesHits(bool value) { takesHits = value; }
    /// The rectangle that takes hits, in its own space: its own, grown by the `hitMargin` field.
    Rect HitRect() const;
    /// Whether a point of its own space inside `HitRect` is on it. A graphic whose shape is not its rectangle says
    /// where it is not, and a pointer there reaches what lies below.
    virtual bool TakesHitAt(Vector2) const { return true; }

    /// What the mesh is drawn with unless `FillMesh` chooses otherwise. Null is plain colour.
    virtual std::shared_ptr<const Texture> MainTexture() const { return nullptr; }

    /// The nearest one, if any.
    Ref<Canvas> GetCanvas() const;

    /// The mesh is filled again before it is next drawn. Enabling, resizing and recolouring do this by themselves.
    void MarkMeshDirty();
    /// The mesh in its own space, filled first if it is dirty.
    const Mesh& GetMesh();

protected:
    Graphic() = default;
    explicit Graphic(Color color) : color(color) {}

    /// Fills an empty mesh, in the object's own space. The object's mesh effects run afterwards.
    virtual void FillMesh(Mesh& mesh) = 0;

    /// A rectangle that the mesh will stay within, if that can be told cheaply. With one, a graphic that is clipped
    /// away is not asked for its mesh at all.
    virtual std::optional<Rect> EstimateBounds() const { return std::nullopt; }

    /// Whether, while it is upright and not changing scale, it is drawn with its rectangle's top left corner on a
    /// whole pixel. That keeps text and feathered edges crisp.
    virtual bool SnapsToPixels() const { return false; }

    // For `FillMesh`. The mesh is filled again when either changes.
    /// The size of a screen pixel in its own units.
    float PixelSize() const { return pixelSize; }
    /// Whether its edges run along the screen's.
    bool IsUpright() const { return upright; }

    /// Its rectangle with the top left corner kept and the size rounded to whole pixels.
    Rect SnappedRect() const;
    /// Its colour and pixel size, with the whole texture spread over its rectangle.
    Brush MakeBrush() const;

    /// For setters: stores a value and, if that changed it, marks the mesh dirty. Returns whether it did.
    template <class T>
    bool SetAndRefill(T& field, T value) {
        if (field == value) return false;
        field = std::move(value);
        MarkMeshDirty();
        return true;
    }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnRectResized() override;

private:
    friend class CanvasNode;

    /// In its own space: around all that it draws and all that takes hits.
    Rect Reach();
    /// Brings the mesh up to date for a place on the screen, and snaps that place to pixels. While the scale is
    /// changing a mesh that nearly fits is kept; then it returns false, and wants to be asked again in the next frame.
    bool Prepare(Placement& placement);
    void Refill(const Placement& placement);
    Routine Fade(Color target, float seconds);

    Color color = Color::White();
    bool takesHits = true;
    Insets hitMargin;

    Color tint = Color::White();
    std::optional<Color> fadeTarget;
    RoutineHandle fading;

    Mesh mesh;
    bool meshDirty = true;
    bool upright = true;
    float pixelSize = 1;
    /// As it was last drawn; differs from the mesh's own while a change of scale is under way.
    float drawnPixelSize = 0;
};

/// Changes the mesh of the graphic on its object each time that is filled. Effects run in the order of the components.
class MeshEffect : public Component {
public:
    static void Describe(TypeBuilder<MeshEffect>& type);

    virtual void ModifyMesh(Mesh& mesh, const Graphic& graphic) = 0;
    /// An effect that adds to the mesh says here how far a mesh within `bounds` can grow.
    virtual Rect Grow(const Rect& bounds) const { return bounds; }
    /// Whether what the mesh painted opaque stays so, as when the effect only adds beneath or on top.
    virtual bool KeepsOpaqueArea() const { return false; }

protected:
    /// Call it when a setting changes.
    void MarkMeshDirty();

    void OnEnabled() override { MarkMeshDirty(); }
    void OnDisabled() override { MarkMeshDirty(); }
};

}  // namespace Praxim
