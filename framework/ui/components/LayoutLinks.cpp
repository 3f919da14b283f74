/*
 * Ties the size and position of UI rectangles to something else: another rectangle, the parent, a
 * text's font size or the height of the canvas. Some components copy values straight onto their
 * transform, others answer the layout system's questions or write their wishes into a layout
 * element. Those that run every frame mostly compare before writing, so that a steady state causes
 * no new work. The wrapper class merely exposes single transform values as reflected properties.
 */
#include "framework/ui/components/LayoutLinks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/rectangles/RectTransformData.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/ui/components/ScrollRectEdgeEvents.h"

namespace Praxim {
namespace {

// The canvas heights of a phone held upright and of a tablet, at the canvas width.
constexpr float TallCanvas = 1920;
constexpr float ShortCanvas = 1440;

}  // namespace

void RectTransformLink::Describe(TypeBuilder<RectTransformLink>& type) {
    using Self = RectTransformLink;
    type.Base<Component>()
        .Field("useWorldSpacePosition", &Self::useWorldSpacePosition)
        .Field("source", &Self::source)
        .Field("syncType", &Self::syncType)
        .Field("data", &Self::data)
        .Field("traceLevel", &Self::traceLevel)
        .Field("layoutElement", &Self::layoutElement)
        .Method("SyncValue", &Self::SyncValue);
}

RectTransformLink::RectTransformLink() = default;
RectTransformLink::~RectTransformLink() = default;

void RectTransformLink::OnCreated() {
    // Each of the four callbacks serves one sync type, so a link runs at a single point of the
    // frame; SyncValue can also be called directly.
    if (syncType == SyncType::OnCreation) SyncValue();
}

void RectTransformLink::OnFirstFrame() {
    if (syncType == SyncType::OnFirstFrame) SyncValue();
}

void RectTransformLink::OnUpdate() {
    if (syncType == SyncType::EveryFrame) SyncValue();
}

void RectTransformLink::OnLateUpdate() {
    if (syncType == SyncType::LateEveryFrame) SyncValue();
}

void RectTransformLink::SyncValue() {
    if (!source) return;
    // Reads the source once, so the steps below work from the same values even as this rectangle
    // changes.
    const RectTransformData snapshot = RectTransformData::Create(*source);
    RectTransform& own = GetRectTransform();
    const auto placeInWorld = [&] {
        // The snapshot is relative to the source's parent, so that parent is needed to turn it
        // into a world position. A source without one leaves the position as it is.
        if (const SceneObject* parent = source->Object().ParentOrNull()) {
            own.SetPosition(snapshot.GetWorldPosition(parent->GetRectTransform()));
        }
    };
    // All bits set, that is −1, means everything, including what has no flag of its own.
    const bool everything = static_cast<int>(data) == -1;
    if (Allow(traceLevel, DebugLevel::Verbose)) {
        if (everything) Logger::Info("hasEveryThing", this);
        for (const auto& [part, name] : {std::pair(SyncData::Pivot, "hasPivot"), std::pair(SyncData::Size, "hasSize"),
                                         std::pair(SyncData::AnchoredPosition, "hasAnchoredPosition"),
                                         std::pair(SyncData::Anchors, "hasAnchors")}) {
            if (!everything && Has(part)) Logger::Info(name, this);
        }
    }
    if (everything) {
        // A full copy is applied at once and returns, so the end-of-frame step for the size below
        // is not used here.
        RectTransformData::Apply(snapshot, own, true);
        if (useWorldSpacePosition) placeInWorld();
        return;
    }
    // Pivot and anchors change first, without moving the rectangle, and the position comes last,
    // because an anchored position is measured from both.
    if (Has(SyncData::Pivot)) RectTransformExtensions::SetPivotWithoutMoving(own, snapshot.Pivot);
    // Size and position are relative to the anchors too, so the anchors are matched even when just
    // one of those is asked for. With anchors stretched differently, the same size delta would
    // give another size.
    if (Has(SyncData::Size) || Has(SyncData::AnchoredPosition) || Has(SyncData::Anchors)) {
        RectTransformExtensions::SetAnchorsWithoutMoving(own, snapshot.AnchorMin, snapshot.AnchorMax);
    }
    if (Has(SyncData::Size)) {
        // After the layout of this frame, which may still change the source.
        Execute::OnEndOfFrame({this, [this] {
                                   // Checked again because the source may have gone between the
                                   // request and the end of the frame.
                                   if (!source) return;
                                   GetRectTransform().SetSizeDelta(source->SizeDelta());
                                   // The layout element gets the real width and height, not the
                                   // size delta, which is merely a difference when anchors are
                                   // stretched. An inactive source leaves the last wishes in
                                   // place.
                                   if (layoutElement && source->Object().ActiveInHierarchy()) {
                                       layoutElement->SetPreferredHeight(RectTransformExtensions::GetHeight(*source));
                                       layoutElement->SetPreferredWidth(RectTransformExtensions::GetWidth(*source));
                                   }
                               }});
    }
    if (Has(SyncData::AnchoredPosition)) {
        if (useWorldSpacePosition) {
            placeInWorld();
        } else {
            RectTransformExtensions::SetAnchoredPosition3D(own, snapshot.AnchoredPosition3D);
        }
    }
}

void RectTransformWrapper::Describe(TypeBuilder<RectTransformWrapper>& type) {
    using Self = RectTransformWrapper;
    type.Base<Component>()
        .Field("rectTransform", &Self::rectTransform)
        .Property("ScaleX", &Self::ScaleX, &Self::SetScaleX)
        .Property("ScaleY", &Self::ScaleY, &Self::SetScaleY)
        .Property("ScaleZ", &Self::ScaleZ, &Self::SetScaleZ)
        .Property("UniformScaleXY", &Self::GetUniformScaleXY, &Self::SetUniformScaleXY)
        .Property("Width", &Self::Width, &Self::SetWidth)
        .Property("RotationZ", &Self::RotationZ, &Self::SetRotationZ)
        .Method("SetScaleX", &Self::SetScaleX)
        .Method("SetScaleZ", &Self::SetScaleZ)
        .Method("SetUniformScaleXY", &Self::SetUniformScaleXY)
        .Method("SetRotationZ", &Self::SetRotationZ);
}

float RectTransformWrapper::Scale(int axis) const {
    return Target().LocalScale()[axis];
}

void RectTransformWrapper::SetScale(int axis, float value) {
    // The scale is read whole and written back whole, so the other two axes keep their values.
    Vector3 scale = Target().LocalScale();
    scale[axis] = value;
    Target().SetLocalScale(scale);
}

void RectTransformWrapper::SetUniformScaleXY(float value) {
    // Depth is kept; x and y are both replaced, whatever their ratio was.
    Target().SetLocalScale({value, value, Target().LocalScale().z});
}

float RectTransformWrapper::Width() const {
    return RectTransformExtensions::GetWidth(Target());
}

void RectTransformWrapper::SetWidth(float value) {
    RectTransformExtensions::SetWidth(Target(), value);
}

float RectTransformWrapper::RotationZ() const {
    return ToEuler(Target().Rotation()).z;
}

void RectTransformWrapper::SetRotationZ(float degrees) {
    // Sets the whole rotation: any turn about x or y becomes 0.
    Target().SetRotation(FromEuler({0, 0, degrees}));
}

void FollowOtherWithinParentBounds::Describe(TypeBuilder<FollowOtherWithinParentBounds>& type) {
    type.Base<Component>()
        .Field("followTarget", &FollowOtherWithinParentBounds::followTarget)
        .Field("doThingInLateFrame", &FollowOtherWithinParentBounds::doThingInLateFrame)
        .Method("FollowToTargetWithinBounds", &FollowOtherWithinParentBounds::FollowToTargetWithinBounds);
}

FollowOtherWithinParentBounds::FollowOtherWithinParentBounds() = default;
FollowOtherWithinParentBounds::~FollowOtherWithinParentBounds() = default;

Vector3 FollowOtherWithinParentBounds::HorizontalLerp(float share) const {
    const float parent = RectTransformExtensions::GetWidth(Object().Parent()->GetRectTransform());
    const float own = RectTransformExtensions::GetWidth(GetRectTransform());
    // Gives the place, from the parent's middle, at which this rectangle touches the left edge for
    // share 0 and the right edge for share 1. With a parent 100 wide and 20 of its own, that is
    // −40 and 40. It counts on both pivots being in the middle.
    return {-(parent / 2 - own / 2) + (parent - own) * share, 0, 0};
}

Vector2 FollowOtherWithinParentBounds::X_MinMax() const {
    const Transform& parent = Object().Parent()->GetTransform();
    // Converted to world space, since the target's position is compared there and the parent may
    // be scaled.
    return {parent.TransformPoint(HorizontalLerp(0)).x, parent.TransformPoint(HorizontalLerp(1)).x};
}

void FollowOtherWithinParentBounds::FollowToTargetWithinBounds() {
    if (!followTarget || !Object().ParentOrNull()) return;
    const float target = followTarget->Position().x, own = GetTransform().Position().x;
    // Already in line with the target, so the widths need not be measured.
    if (std::abs(target - own) <= 0.001f) return;
    const Vector2 bounds = X_MinMax();
    // A rectangle wider than its parent turns the bounds round: 100 in a parent of 20 gives 40 and
    // −40. Raising the upper bound to the lower one keeps the clamp valid, as its limits must not
    // cross. Just x follows; y is kept and z becomes 0.
    GetTransform().SetPosition(
        {std::clamp(target, bounds.x, std::max(bounds.x, bounds.y)), GetTransform().Position().y, 0});
}

void FollowOtherWithinParentBounds::OnLateUpdate() {
    if (!doThingInLateFrame || !followTarget) return;
    // Only a target that has moved is followed.
    if (const Vector3 at = followTarget->Position(); at != followed) {
        // Remembered before following, so a target at rest costs one comparison a frame. A change
        // in the parent's width alone does not count as movement.
        followed = at;
        FollowToTargetWithinBounds();
    }
}

void PreferedSizeByAspectRatio::Describe(TypeBuilder<PreferedSizeByAspectRatio>& type) {
    type.Base<Component>()
        .Field("aspectRatio", &PreferedSizeByAspectRatio::aspectRatio, &PreferedSizeByAspectRatio::SetAspectRatio)
        .Field("layoutMode", &PreferedSizeByAspectRatio::layoutMode);
}

void PreferedSizeByAspectRatio::SetAspectRatio(float value) {
    // Differences up to about 0.01 are ignored and the old ratio stays: from 1.5, a new 1.505 does
    // nothing while 1.6 asks for a new layout.
    if (std::abs(value - aspectRatio) <= 0.01f) return;
    aspectRatio = value;
    SetDirty();
}

void PreferedSizeByAspectRatio::SetDirty() {
    if (IsActiveAndEnabled()) Layout::MarkDirty(Object());
}

void PreferedSizeByAspectRatio::CalcSelf() {
    const SceneObject* parent = Object().ParentOrNull();
    // With no parent to measure, the last computed wishes remain.
    if (!parent) return;
    const Vector2 size = parent->GetRectTransform().Size();
    // The ratio is width over height. At 1.6, a parent 400 wide gives a height of 250, and in the
    // other mode a parent 250 high gives a width of 400. A ratio of 0 gives a height of 0 instead
    // of a division by zero.
    if (layoutMode == LayoutMode::WidthControlsHeight) {
        preferredWidth = size.x;
        preferredHeight = aspectRatio != 0 ? size.x / aspectRatio : 0;
    } else {
        preferredHeight = size.y;
        preferredWidth = size.y * aspectRatio;
    }
}

LayoutWish PreferedSizeByAspectRatio::WishedWidth() {
    // Both wishes measure the parent anew, so neither depends on the other having been asked
    // first.
    CalcSelf();
    return {.min = 0, .preferred = preferredWidth, .flexible = 0};
}

LayoutWish PreferedSizeByAspectRatio::WishedHeight(float) {
    CalcSelf();
    return {.min = 0, .preferred = preferredHeight, .flexible = 0};
}

void TextSizeLayoutElementLink::Describe(TypeBuilder<TextSizeLayoutElementLink>& type) {
    using Self = TextSizeLayoutElementLink;
    type.Base<Component>()
        .Field("offset", &Self::offset)
        .Field("textComponent", &Self::textComponent)
        .Field("binding", &Self::binding)
        .Field("layoutElement", &Self::layoutElement);
}

TextSizeLayoutElementLink::TextSizeLayoutElementLink() = default;
TextSizeLayoutElementLink::~TextSizeLayoutElementLink() = default;

Ref<LayoutElement> TextSizeLayoutElementLink::LayoutElement() {
    // Looked up until found and then kept; a reference set in the scene takes precedence. Inside
    // this class the method's name hides the type of the same name, hence the qualified name.
    if (!layoutElement) layoutElement = GetComponent<Praxim::LayoutElement>();
    return layoutElement;
}

Ref<TextGraphic> TextSizeLayoutElementLink::TextComponent() {
    if (!textComponent) textComponent = GetComponent<TextGraphic>();
    if (!textComponent)
        Logger::Error("Text Component missing. Add Text Component to object or assign reference.", this);
    return textComponent;
}

void TextSizeLayoutElementLink::OnUpdate() {
    if (!LayoutElement()) return;
    // These two calls also fill the fields, which is why the code below can use them directly.
    if (!TextComponent()) return;
    // A font size of 24 with an offset of 8 gives a height of 32.
    const float height = textComponent->FontSize() + static_cast<float>(offset);
    switch (binding) {
        case LayoutElementTarget::MinimumHeight:
            // Written just when it differs, so unchanged text does not touch the layout element
            // every frame.
            if (layoutElement->MinHeight() != height) layoutElement->SetMinHeight(height);
            return;
        case LayoutElementTarget::PreferredHeight:
            if (layoutElement->PreferredHeight() != height) layoutElement->SetPreferredHeight(height);
            return;
    }
    // Reached if the binding holds a number that is neither of the two targets.
    throw ArgumentOutOfRangeException("binding");
}

void ShortScreenHeight::Describe(TypeBuilder<ShortScreenHeight>& type) {
    type.Base<Component>()
        .Field("height", &ShortScreenHeight::height)
        .Field("shortHeight", &ShortScreenHeight::shortHeight)
        .Field("growsWhenShort", &ShortScreenHeight::growsWhenShort)
        .Field("givesWay", &ShortScreenHeight::givesWay);
}

float ShortScreenHeight::HeightFor(float canvasHeight) const {
    // Blends between the two heights and stops at both ends. With a height of 600 and a short
    // height of 400, a canvas of 1680 lies halfway and gives 500; 1920 and above give 600, 1440
    // and below give 400.
    const float t = std::clamp((canvasHeight - ShortCanvas) / (TallCanvas - ShortCanvas), 0.0f, 1.0f);
    return shortHeight + (height - shortHeight) * t;
}

bool ShortScreenHeight::IsShort(float canvasHeight) {
    return canvasHeight < TallCanvas;
}

float ShortScreenHeight::CanvasHeightAbove(const Component& component) {
    const Ref<Canvas> canvas = component.GetComponentInParent<Canvas>();
    const Ref<Canvas> root = canvas ? canvas->RootCanvas() : Ref<Canvas>();
    // The root canvas is measured, since a nested one may cover just part of the screen. 0 stands
    // for no canvas found.
    return root ? root->GetRectTransform().Size().y : 0;
}

void ShortScreenHeight::Apply() {
    const float canvasHeight = CanvasHeightAbove(*this);
    // Covers a missing canvas as well as one that has no size yet; nothing is recorded, so a later
    // call can still apply the height.
    if (canvasHeight == 0) return;
    const Ref<LayoutElement> element = GetComponent<LayoutElement>();
    if (!element) return;
    const float full = HeightFor(canvasHeight);
    // The basic height is set once per canvas height. Repeating it on each call would undo the
    // shrinking done further down.
    if (canvasHeight != appliedFor) {
        appliedFor = canvasHeight;
        element->FixHeight(full);
        if (growsWhenShort && IsShort(canvasHeight)) element->SetFlexibleHeight(1);
    }
    // Giving way is meant for canvases of full height; on short ones the blended height above
    // already stands.
    if (!givesWay || IsShort(canvasHeight)) return;
    const float wanted = GivingWay(*element, full);
    // Differences of up to half a unit are left alone, so rounding in the layout does not lead to
    // endless rewriting.
    if (std::abs(wanted - element->PreferredHeight().value_or(full)) > 0.5f) element->FixHeight(wanted);
}

float ShortScreenHeight::GivingWay(const LayoutElement& element, float full) const {
    const Ref<ScrollView> scroll = GetComponentInParent<ScrollView>();
    const Ref<RectTransform> content = scroll ? scroll->Content() : Ref<RectTransform>();
    // Outside a scroll view, or without content in it, there is no column to make room in.
    if (!content) return full;
    const float view = scroll->Viewport().GetRect().height;
    // The column's length were the picture at its full height.
    const float length = content->Size().y - element.PreferredHeight().value_or(full) + full;
    // Full height stays if the column fits, or if it overflows so far that a smaller picture would
    // not be the answer and it should scroll.
    if (length <= view || view / length <= ScrollRectEdgeElementFader::NearlyFits) return full;
    // Gives up just the overflow, but never goes below the short height. With content of 2000, a
    // present wish of 500 and a full height of 600, the length is 2100; a view of 2000 then gives
    // 500. The next call finds the same 2100 and the same 500, so the height does not swing back
    // and forth.
    return std::max(shortHeight, full - (length - view));
}

}  // namespace Praxim
