#pragma once

#include <vector>

#include "framework/ui/panels/FullscreenPanel.h"

namespace Praxim {

/// Shows a row of full-screen panels one at a time, like pages that slide. It shows and hides them by name, so each
/// must be in the registry. A step does not wait for the one before it.
///
///     <FullscreenPanelSlideshow slides="@first, @second" startAutomatically="true" instantShowOnStart="true"/>
class FullscreenPanelSlideshow final : public Component {
public:
    enum class Orientation { Vertical, Horizontal };
    enum class Direction { Forwards, Backwards };
    enum class SlideAction { Show, Hide };

    static void Describe(TypeBuilder<FullscreenPanelSlideshow>& type);

    /// The side that a slide enters from.
    static OffscreenPosition OriginFromOrientationAndDirection(Orientation orientation, Direction direction);

    /// The first step shows the start slide. With nowhere to go, these two call back at once.
    void NextSlide(Action onComplete = nullptr, bool skipAnimation = false);
    void PreviousSlide(Action onComplete = nullptr, bool skipAnimation = false);
    /// For the current index it does nothing and does not call back. Throws `ArgumentOutOfRangeException`.
    void GoToSlide(int index, bool instant = false, Action onComplete = nullptr);
    void Restart(bool instant = false, Action onComplete = nullptr);
    void Stop(bool instant = false, Action onComplete = nullptr);

    /// Each of these two turns the other off.
    void EnableLoopAround();
    /// A step past either end then leaves no slide shown.
    void EnableEmptyEndSlides();

    std::vector<Ref<FullscreenPanel>>& Slides() { return slides; }
    Ref<FullscreenPanel> GetCurrentSlide() const { return SlideAt(currentSlideIndex); }
    Ref<FullscreenPanel> GetNextSlide() const;
    Ref<FullscreenPanel> GetPreviousSlide() const;

    int CurrentSlideIndex() const { return currentSlideIndex; }
    void SetCurrentSlideIndex(int value) { currentSlideIndex = value; }
    bool IsStarted() const { return isStarted; }
    void SetIsStarted(bool value) { isStarted = value; }
    bool IsBeforeFirstSlide() const { return isBeforeFirstSlide; }
    void SetIsBeforeFirstSlide(bool value) { isBeforeFirstSlide = value; }
    bool IsPastLastSlide() const { return isPastLastSlide; }
    void SetIsPastLastSlide(bool value) { isPastLastSlide = value; }

    bool OnFirstSlide() const { return currentSlideIndex == 0; }
    bool OnLastSlide() const { return currentSlideIndex == LastIndex(); }
    bool DontGoPastEnd() const;

private:
    void OnFirstFrame() override;

    int LastIndex() const { return static_cast<int>(slides.size()) - 1; }
    int StartIndex() const;
    Ref<FullscreenPanel> SlideAt(int index) const;
    OffscreenPosition OriginFromSlideActionAndDirection(SlideAction action, Direction direction) const;
    /// Makes a slide the current one and shows it.
    void Enter(int index, Direction direction, bool instant, Action onComplete = nullptr);
    void Leave(int index, Direction direction, bool instant, Action onComplete = nullptr);
    /// Leaves the current slide, unless the screen is empty, for another.
    void Change(int index, Direction direction, bool instant, Action onComplete);

    Orientation orientation = Orientation::Horizontal;
    int startIndex = 0;
    bool startAutomatically = false;
    bool instantShowOnStart = false;
    std::vector<Ref<FullscreenPanel>> slides;
    bool addEmptyEndSlides = false;
    bool loopAround = false;
    bool overrideDuration = false;
    float duration = 0.3f;
    bool noMovement = false;

    bool isStarted = false;
    int currentSlideIndex = 0;
    bool isBeforeFirstSlide = false;
    bool isPastLastSlide = false;
};

}  // namespace Praxim
