#pragma once

#include "engine/scene/EngineEvent.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/Handlers.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

class CanvasGroup;
class Image;
class ScrollView;

/// Says once when a list has been scrolled past its end, as the cue to fetch more. The one who appends re-arms it.
class OnScrollRectEndReached final : public Component {
public:
    static void Describe(TypeBuilder<OnScrollRectEndReached>& type);

    void Resett() { isEndReached = false; }
    EngineEvent<>& OnEndReached() { return onEndReached; }

    bool IsActive = true;
    bool CheckVertical = true;
    bool CheckHorizontal = false;

private:
    void OnCreated() override;
    void OnPositionChanged(Vector2 position);

    DebugLevel TraceLevel = DebugLevel::Warning;
    bool isEndReached = false;
    /// Of its own object where not set.
    Ref<ScrollView> scrollRect;
    EngineEvent<> onEndReached;
};

/// Pull to refresh: while a list at its top is pulled down, an icon turns and fills; released past the threshold, it
/// says so.
class OnScrollRectTopPull final : public Component, public IDragHandler {
public:
    static void Describe(TypeBuilder<OnScrollRectTopPull>& type);

    EngineEvent<>& OnTopPull() { return onTopPull; }
    bool IsTriggered() const { return _isTriggered; }

    RectTransform& Container();
    Ref<RectTransform> Content();

    void OnEndDrag(const PointerData& pointer) override;

private:
    void OnCreated() override;
    void OnPositionChanged(Vector2 position);
    void ShowRefreshIcon(float absolute, float amount);
    ScrollView& View();

    DebugLevel TraceLevel = DebugLevel::Warning;
    /// Canvas units of pull.
    float threshold = 180;
    Ref<Image> refreshIcon;
    Ref<SceneObject> triggerWarning;
    Ref<CanvasGroup> refreshIconCanvasGroup;
    bool _isTriggered = false;
    /// Of its own object where not set.
    Ref<ScrollView> _scrollRect;
    EngineEvent<> onTopPull;
};

}  // namespace Praxim
