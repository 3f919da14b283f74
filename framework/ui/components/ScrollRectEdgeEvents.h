#pragma once

#include <cstdint>

#include "engine/scene/EngineEvent.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"
#include "framework/foundation/components/ObservableBehaviour.h"

namespace Praxim {

class ScrollView;

/// The events of one edge of a scroll view.
class IScrollRectEdgeEvents {
public:
    virtual IEngineEvent& OnScrolledToEdge() = 0;
    virtual IEngineEvent& OnScrolledFromEdge() = 0;
    /// True at the edge.
    virtual IEngineEventOf<bool>& OnScrolledToEdgeChanged() = 0;

protected:
    ~IScrollRectEdgeEvents() = default;
};

/// Publishes a scroll view's position as two bindable properties, and says when its content reaches or leaves each
/// edge, within a tolerance. The edges are judged a frame after it is enabled, once the layout has settled.
class ScrollRectEventHelper final : public ObservableBehaviour {
public:
    class ScrollRectEdgeEvents final : public IScrollRectEdgeEvents {
    public:
        static void Describe(TypeBuilder<ScrollRectEdgeEvents>& type);

        IEngineEvent& OnScrolledToEdge() override { return onScrolledToEdge; }
        IEngineEvent& OnScrolledFromEdge() override { return onScrolledFromEdge; }
        IEngineEventOf<bool>& OnScrolledToEdgeChanged() override { return onScrolledToEdgeChanged; }
        bool IsAtEdge() const { return currentState; }

        /// Raises the events when the state changes, or always when forced.
        void UpdateState(bool newState, bool force);

    private:
        InterfacedEngineEvent onScrolledToEdge, onScrolledFromEdge;
        InterfacedEngineEventOf<bool> onScrolledToEdgeChanged;
        bool currentState = false;
    };

    static void Describe(TypeBuilder<ScrollRectEventHelper>& type);

    ScrollRectEventHelper();
    ~ScrollRectEventHelper() override;

    /// 0 at the bottom, 1 at the top.
    float NormalizedVerticalPosition() const { return normalizedVerticalPosition; }
    /// 0 at the left, 1 at the right.
    float NormalizedHorizontalPosition() const { return normalizedHorizontalPosition; }

    ScrollRectEdgeEvents& TopEdge() { return topEdge; }
    ScrollRectEdgeEvents& BottomEdge() { return bottomEdge; }
    ScrollRectEdgeEvents& LeftEdge() { return leftEdge; }
    ScrollRectEdgeEvents& RightEdge() { return rightEdge; }

    void OnScrollChanged(Vector2 position);
    /// These judge the edges again, and always raise their events.
    void OnVerticalScrollbarChanged(bool vertical);
    void OnHorizontalScrollbarChanged(bool horizontal);

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    Vector2 Tolerance() const { return glm::abs(normalizedTolerance); }

    Ref<ScrollView> scrollRect;
    FloatObservable normalizedVerticalPosition{this, "NormalizedVerticalPosition"};
    FloatObservable normalizedHorizontalPosition{this, "NormalizedHorizontalPosition"};
    Vector2 normalizedScrollPos;
    Vector2 normalizedTolerance{0.05f, 0.05f};
    ScrollRectEdgeEvents topEdge, bottomEdge, leftEdge, rightEdge;
    bool hasScrollbarState = false;
    bool hadVerticalScrollbar = false;
    bool hadHorizontalScrollbar = false;
    bool useScrollbarDetection = false;
    int64_t injectFrame = -1;
};

/// Fades an element of a scroll view's top or bottom edge in or out as the content comes within `scrollOffset.y` of
/// that edge. When the content nearly fits, the element stays as it is at the edge. The scroll view is the one given,
/// or else the nearest above it.
class ScrollRectEdgeElementFader final : public Component {
public:
    enum class ElementPosition { TopEdge, BottomEdge };
    enum class FadeSetting { FadeInAtEdges, FadeOutAtEdges };
    /// The share of the content in view above which it nearly fits, and the element rests as at an edge.
    static constexpr float NearlyFits = 0.9f;

    static void Describe(TypeBuilder<ScrollRectEdgeElementFader>& type);

    ScrollRectEdgeElementFader();
    ~ScrollRectEdgeElementFader() override;

    void OnScrolled(Vector2 position);
    /// While nearly all of the content is in view there is nothing to scroll to, and the element rests as at an edge.
    /// It runs every frame.
    void CheckScrollbarSize();
    /// On its object's canvas group, if it has one.
    void SetAlpha(float alpha);
    float Value() const { return value; }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnUpdate() override { CheckScrollbarSize(); }

    Ref<ScrollView> scrollRect;
    Vector2 scrollOffset;
    ElementPosition edge = ElementPosition::TopEdge;
    FadeSetting fadeBehavior = FadeSetting::FadeInAtEdges;
    float value = 0;
};

}  // namespace Praxim
