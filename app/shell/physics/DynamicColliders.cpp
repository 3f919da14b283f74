/*
 * These components copy the size of a rectangle to a 2D collider. The box and the circle do it in
 * `RunOnce`, which the shared base calls on creation or every frame according to its flags, while
 * the capsule waits for a call to `UpdateSize`. Where a rectangle or collider is not set, it is
 * looked up on the same object.
 */
#include "app/shell/physics/DynamicColliders.h"

#include "engine/physics2d/Colliders2D.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"

namespace Praxim {

namespace {

/// What a field that is not set stands for: the component of that type on the same object, found once.
template <typename T>
Ref<T>& OwnUnlessSet(Ref<T>& field, Component& self) {
    // Written back into the caller's field, so the search is repeated only while nothing has been
    // found.
    if (!field) field = self.GetComponent<T>();
    return field;
}

}  // namespace

void DynamicCollider::Describe(TypeBuilder<DynamicCollider>& type) {
    type.Base<Component>()
        .Field("doRunOnce", &DynamicCollider::doRunOnce)
        .Field("onAwake", &DynamicCollider::onAwake)
        .Field("onUpdate", &DynamicCollider::onUpdate)
        .Method("RunOnce", &DynamicCollider::RunOnce);
}

void DynamicCollider::OnCreated() {
    if (onAwake) RunOnce();
}

void DynamicCollider::OnUpdate() {
    if (onUpdate) RunOnce();
}

void DynamicBoxCollider::Describe(TypeBuilder<DynamicBoxCollider>& type) {
    type.Base<DynamicCollider>().Field("rect", &DynamicBoxCollider::rect).Field("col", &DynamicBoxCollider::col);
}

void DynamicBoxCollider::RunOnce() {
    const Ref<Praxim::RectTransform>& source = OwnUnlessSet(rect, *this);
    const Ref<BoxCollider2D>& collider = OwnUnlessSet(col, *this);
    // With either one missing the call does nothing, and a later call tries again.
    if (source && collider) collider->SetSize(source->Size());
}

void DynamicCapsuleCollider::Describe(TypeBuilder<DynamicCapsuleCollider>& type) {
    type.Base<Component>()
        .Field("_capsuleCollider2D", &DynamicCapsuleCollider::_capsuleCollider2D)
        .Field("_rectTransform", &DynamicCapsuleCollider::_rectTransform)
        .Method("UpdateSize", &DynamicCapsuleCollider::UpdateSize);
}

void DynamicCapsuleCollider::UpdateSize() {
    const Ref<RectTransform>& source = OwnUnlessSet(_rectTransform, *this);
    const Ref<CapsuleCollider2D>& collider = OwnUnlessSet(_capsuleCollider2D, *this);
    if (source && collider) collider->SetSize(source->Size());
}

void DynamicCircleCollider::Describe(TypeBuilder<DynamicCircleCollider>& type) {
    type.Base<DynamicCollider>()
        .Field("forceUniformWidthAndHeight", &DynamicCircleCollider::forceUniformWidthAndHeight)
        .Field("RadiusOffset", &DynamicCircleCollider::RadiusOffset)
        .Field("col", &DynamicCircleCollider::col)
        .Field("RectTransform", &DynamicCircleCollider::RectTransform);
}

void DynamicCircleCollider::RunOnce() {
    // The type needs its namespace here, because the member of the same name hides it inside this
    // class.
    const Ref<Praxim::RectTransform>& source = OwnUnlessSet(RectTransform, *this);
    const Ref<CircleCollider2D>& collider = OwnUnlessSet(col, *this);
    if (!source || !collider) return;
    Vector2 size = source->Size();
    if (forceUniformWidthAndHeight && size.y != size.x) {
        // The width leads and the rectangle itself is changed: 100 by 60 becomes 100 by 100.
        source->SetSize(Axis::Vertical, size.x);
        size.y = size.x;
    }
    // The offset is added to the diameter, so half of it reaches the radius: a width of 100 with
    // an offset of 10 gives 55.
    const float radius = (size.x + RadiusOffset) / 2;
    // This may run every frame, so the collider is touched only when the radius has really
    // changed.
    if (collider->Radius() != radius) collider->SetRadius(radius);
}

}  // namespace Praxim
