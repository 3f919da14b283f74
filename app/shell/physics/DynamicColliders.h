#pragma once

#include "engine/scene/SceneObject.h"

namespace Praxim {

class BoxCollider2D;
class CapsuleCollider2D;
class CircleCollider2D;

/// Fits a collider to a rectangle when it is created, at every frame, or when asked, as its flags say.
class DynamicCollider : public Component {
public:
    static void Describe(TypeBuilder<DynamicCollider>& type);

    virtual void RunOnce() = 0;

protected:
    DynamicCollider() = default;

private:
    void OnCreated() override;
    void OnUpdate() override;

    bool doRunOnce = false;
    bool onAwake = true;
    bool onUpdate = false;
};

/// Keeps a box collider the size of a rectangle, for a body whose rectangle a layout or an animation resizes.
class DynamicBoxCollider final : public DynamicCollider {
public:
    static void Describe(TypeBuilder<DynamicBoxCollider>& type);

    void RunOnce() override;

private:
    /// Of its own object where not set.
    Ref<RectTransform> rect;
    Ref<BoxCollider2D> col;
};

/// Sizes a capsule collider to a rectangle when asked.
class DynamicCapsuleCollider final : public Component {
public:
    static void Describe(TypeBuilder<DynamicCapsuleCollider>& type);

    void UpdateSize();

private:
    Ref<CapsuleCollider2D> _capsuleCollider2D;
    Ref<RectTransform> _rectTransform;
};

/// Keeps a circle collider as wide as a rectangle, which it can also keep square.
class DynamicCircleCollider final : public DynamicCollider {
public:
    static void Describe(TypeBuilder<DynamicCircleCollider>& type);

    void RunOnce() override;

private:
    bool forceUniformWidthAndHeight = false;
    float RadiusOffset = 0;
    Ref<CircleCollider2D> col;
    /// Of its own object where not set.
    Ref<Praxim::RectTransform> RectTransform;
};

}  // namespace Praxim
