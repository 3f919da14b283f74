#pragma once

#include "engine/ui/layout/Layout.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

class LayoutElement;
class TextGraphic;

/// Copies parts of another rectangle's layout onto its own, once or every frame.
class RectTransformLink final : public Component {
public:
    enum class SyncType { OnCreation, OnFirstFrame, EveryFrame, LateEveryFrame, Never };
    /// Flags; every bit set copies everything.
    enum class SyncData { Nothing = 1, Pivot = 2, Anchors = 4, Size = 8, AnchoredPosition = 16, Everything = -1 };

    static void Describe(TypeBuilder<RectTransformLink>& type);

    RectTransformLink();
    ~RectTransformLink() override;

    void SyncValue();

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    bool Has(SyncData part) const { return (static_cast<int>(data) & static_cast<int>(part)) != 0; }

    bool useWorldSpacePosition = false;
    Ref<RectTransform> source;
    SyncType syncType = SyncType::OnCreation;
    SyncData data = static_cast<SyncData>(30);
    DebugLevel traceLevel = DebugLevel::Info;
    Ref<LayoutElement> layoutElement;
};

/// Single numbers of a rectangle, for events, animations and bindings to drive.
class RectTransformWrapper final : public Component {
public:
    static void Describe(TypeBuilder<RectTransformWrapper>& type);

    RectTransform& Target() const { return rectTransform ? *rectTransform : GetRectTransform(); }

    float ScaleX() const { return Scale(0); }
    void SetScaleX(float value) { SetScale(0, value); }
    /// Hands the number to a receiver, such as a binding or an animation that starts from it.
    void GetScaleX(const ActionOf<float>& callback) const { callback(ScaleX()); }
    float ScaleY() const { return Scale(1); }
    void SetScaleY(float value) { SetScale(1, value); }
    float ScaleZ() const { return Scale(2); }
    void SetScaleZ(float value) { SetScale(2, value); }
    float GetUniformScaleXY() const { return ScaleX(); }
    void SetUniformScaleXY(float value);
    float Width() const;
    void SetWidth(float value);
    /// Degrees about z of its rotation in the world; setting it leaves a rotation about z alone.
    float RotationZ() const;
    void SetRotationZ(float degrees);
    void GetRotationZ(const ActionOf<float>& callback) const { callback(RotationZ()); }

private:
    float Scale(int axis) const;
    void SetScale(int axis, float value);

    Ref<RectTransform> rectTransform;
};

/// Slides sideways to stand under another rectangle, without leaving its parent.
class FollowOtherWithinParentBounds final : public Component {
public:
    static void Describe(TypeBuilder<FollowOtherWithinParentBounds>& type);

    FollowOtherWithinParentBounds();
    ~FollowOtherWithinParentBounds() override;

    /// The world x of the leftmost and the rightmost place that it may take.
    Vector2 X_MinMax() const;
    void FollowToTargetWithinBounds();

private:
    void OnLateUpdate() override;
    void OnRectResized() override { FollowToTargetWithinBounds(); }
    Vector3 HorizontalLerp(float share) const;

    Ref<RectTransform> followTarget;
    bool doThingInLateFrame = false;
    Vector3 followed;
};

/// Asks the layout for a size of a fixed aspect ratio, its parent's width or height deciding the other side.
class PreferedSizeByAspectRatio final : public Component, public ILayoutElement {
public:
    enum class LayoutMode { HeightControlsWidth, WidthControlsHeight };

    static void Describe(TypeBuilder<PreferedSizeByAspectRatio>& type);

    /// Width over height. A change below a hundredth is ignored.
    float AspectRatio() const { return aspectRatio; }
    void SetAspectRatio(float value);

    LayoutWish WishedWidth() override;
    LayoutWish WishedHeight(float width) override;
    /// Asks the layout to place its rectangle again, while it is active.
    void SetDirty();

private:
    void OnEnabled() override { SetDirty(); }
    void OnDisabled() override { Layout::MarkDirty(Object()); }
    void CalcSelf();

    float aspectRatio = 1;
    LayoutMode layoutMode = LayoutMode::HeightControlsWidth;
    float preferredWidth = 0, preferredHeight = 0;
};

/// Fixes the height of the layout element on its object by the shape of the screen: `height` on a phone held upright
/// (a canvas 1920 high or more), `shortHeight` on a tablet's 3:4 (1440 high) and less, and in proportion between them,
/// so that a picture leaves its question and answers room on a short screen. With `growsWhenShort`, on a screen shorter
/// than a phone's it also takes the room that the rest of its column leaves, as when fewer answers are left below it.
/// With `givesWay`, on a phone it is lower by as much as its scrolling column runs on below the view when that is too
/// little for the column to say that there is more below, so that nothing is cut off unannounced; never lower than
/// `shortHeight`.
class ShortScreenHeight final : public Component {
public:
    static void Describe(TypeBuilder<ShortScreenHeight>& type);

    /// The height for a canvas of that height.
    float HeightFor(float canvasHeight) const;
    /// Whether a canvas of that height is shorter than a phone's held upright.
    static bool IsShort(float canvasHeight);
    /// The height of the root canvas above the object, or 0 outside a canvas.
    static float CanvasHeightAbove(const Component& component);

private:
    void OnFirstFrame() override { Apply(); }
    void OnUpdate() override { Apply(); }
    void Apply();
    /// The height that leaves the column of the scroll view above room to fit, for a full height of `full`.
    float GivingWay(const LayoutElement& element, float full) const;

    float height = 0;
    float shortHeight = 0;
    bool growsWhenShort = false;
    bool givesWay = false;
    float appliedFor = -1;
};

/// Keeps a layout element's minimum or preferred height at a text's font size plus `offset`.
class TextSizeLayoutElementLink final : public Component {
public:
    enum class LayoutElementTarget { MinimumHeight, PreferredHeight };

    static void Describe(TypeBuilder<TextSizeLayoutElementLink>& type);

    TextSizeLayoutElementLink();
    ~TextSizeLayoutElementLink() override;

    /// The one given, or else the object's own.
    Ref<Praxim::LayoutElement> LayoutElement();
    /// The one given, or else the object's own; a missing one is logged.
    Ref<TextGraphic> TextComponent();

private:
    void OnUpdate() override;

    int offset = 0;
    Ref<TextGraphic> textComponent;
    LayoutElementTarget binding = LayoutElementTarget::MinimumHeight;
    Ref<Praxim::LayoutElement> layoutElement;
};

}  // namespace Praxim
