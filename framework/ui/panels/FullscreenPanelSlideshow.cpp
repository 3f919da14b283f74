/*
 * Steps through a list of panels by index, choosing the side each one enters from or leaves to and
 * then asking PanelSupervisor to show or hide it by name. The public steps decide where to go, and
 * hand the work to Enter, Leave or Change. They share the current index and three flags. When a
 * step has gone past an end, the index still holds the end slide and isBeforeFirstSlide or
 * isPastLastSlide says that the screen is empty, so stepping back enters that same slide again.
 */
#include "framework/ui/panels/FullscreenPanelSlideshow.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/ui/panels/PanelSupervisor.h"

namespace Praxim {

using enum FullscreenPanelSlideshow::Direction;

void FullscreenPanelSlideshow::Describe(TypeBuilder<FullscreenPanelSlideshow>& type) {
    using Self = FullscreenPanelSlideshow;
    type.Base<Component>()
        .Field("orientation", &Self::orientation)
        .Field("startIndex", &Self::startIndex)
        .Field("startAutomatically", &Self::startAutomatically)
        .Field("instantShowOnStart", &Self::instantShowOnStart)
        .Field("slides", &Self::slides)
        .Field("addEmptyEndSlides", &Self::addEmptyEndSlides)
        .Field("loopAround", &Self::loopAround)
        .Field("overrideDuration", &Self::overrideDuration)
        .Field("duration", &Self::duration)
        .Field("noMovement", &Self::noMovement)
        .Method("NextSlide", [](Self& show) { show.NextSlide(); })
        .Method("PreviousSlide", [](Self& show) { show.PreviousSlide(); })
        .Method("GoToSlide", [](Self& show, int index) { show.GoToSlide(index); })
        .Method("Restart", [](Self& show) { show.Restart(); })
        .Method("Stop", [](Self& show) { show.Stop(); });
}

OffscreenPosition FullscreenPanelSlideshow::OriginFromOrientationAndDirection(Orientation orientation,
                                                                              Direction direction) {
    const OffscreenPosition ahead =
        orientation == Orientation::Horizontal ? OffscreenPosition::Right : OffscreenPosition::Top;
    // Horizontally, a forward step brings a slide in from the right and a backward step from the
    // left; vertically, from the top and from the bottom.
    return direction == Forwards ? ahead : SupervisedPanelExtensions::Opposite(ahead);
}

OffscreenPosition FullscreenPanelSlideshow::OriginFromSlideActionAndDirection(SlideAction action,
                                                                              Direction direction) const {
    if (noMovement) return OffscreenPosition::None;
    const OffscreenPosition entry = OriginFromOrientationAndDirection(orientation, direction);
    // The old slide leaves by the side opposite the new one's entry, so both travel the same way:
    // forwards and horizontally, one enters from the right while the other goes off to the left.
    return action == SlideAction::Show ? entry : SupervisedPanelExtensions::Opposite(entry);
}

void FullscreenPanelSlideshow::OnFirstFrame() {
    if (slides.empty()) return;
    if (overrideDuration) {
        for (const Ref<FullscreenPanel>& slide : slides) slide->SetTransitionDuration(duration);
    }
    // Its page may have stepped it in the very frame in which it became active.
    if (isStarted) return;

    currentSlideIndex = StartIndex();
    for (int index = 0; index <= LastIndex(); ++index) {
        const Ref<FullscreenPanel> slide = SlideAt(index);
        const bool wanted = startAutomatically && index == currentSlideIndex;
        // A slide already in the wanted state is not asked again.
        if (wanted == slide->IsShownOrInShowTransision()) continue;
        // A target would take precedence over the origin when hiding, and Leave sets only the
        // origin.
        slide->OffScreenTarget = OffscreenPosition::None;
        // Leaving backwards parks the other slides on the side that a forward step enters from:
        // the right, when horizontal.
        wanted ? Enter(index, Forwards, instantShowOnStart) : Leave(index, Backwards, true);
    }
    isStarted = startAutomatically;
}

// The flags change before a slide is asked to move, since a callback that runs at once may take the next step.

void FullscreenPanelSlideshow::NextSlide(Action onComplete, bool skipAnimation) {
    if (slides.empty()) return onComplete();
    // The first step enters the start slide itself rather than the one after it.
    if (!std::exchange(isStarted, true)) return Enter(StartIndex(), Forwards, skipAnimation, onComplete);
    // The index is still that of the first slide, so it is entered again, not stepped over.
    if (std::exchange(isBeforeFirstSlide, false)) return Enter(currentSlideIndex, Forwards, skipAnimation, onComplete);
    if (!OnLastSlide()) return Change(currentSlideIndex + 1, Forwards, skipAnimation, onComplete);
    if (loopAround) return Change(0, Forwards, skipAnimation, onComplete);
    // The flag is set only when DontGoPastEnd allows the step. With three slides and empty ends, a
    // step from index 2 hides that slide and keeps index 2; another step forward just calls back.
    if (DontGoPastEnd() || std::exchange(isPastLastSlide, true)) return onComplete();
    Leave(currentSlideIndex, Forwards, skipAnimation, onComplete);
}

void FullscreenPanelSlideshow::PreviousSlide(Action onComplete, bool skipAnimation) {
    if (slides.empty() || (!isStarted && !loopAround)) return onComplete();
    // Wraps from index 0 to the last slide, which is used only when looping; without it, the
    // checks below turn the step into a leave or a plain callback.
    const int previous = currentSlideIndex > 0 ? currentSlideIndex - 1 : LastIndex();
    if (!std::exchange(isStarted, true)) return Enter(previous, Backwards, skipAnimation, onComplete);
    if (std::exchange(isPastLastSlide, false)) return Enter(currentSlideIndex, Backwards, skipAnimation, onComplete);
    if (!OnFirstSlide() || loopAround) return Change(previous, Backwards, skipAnimation, onComplete);
    if (DontGoPastEnd() || std::exchange(isBeforeFirstSlide, true)) return onComplete();
    Leave(currentSlideIndex, Backwards, skipAnimation, onComplete);
}

void FullscreenPanelSlideshow::GoToSlide(int index, bool instant, Action onComplete) {
    if (index == currentSlideIndex) return;
    // With no slides LastIndex is -1, so an index that gets this far throws.
    if (index < 0 || index > LastIndex()) throw ArgumentOutOfRangeException(fmt::format("index: {}", index));
    if (!std::exchange(isStarted, true)) return Enter(index, Forwards, instant, onComplete);
    // From an empty screen the slide enters forwards whatever its index; otherwise going from 3 to
    // 1 counts as backwards.
    const bool forwards = index > currentSlideIndex || isBeforeFirstSlide || isPastLastSlide;
    Change(index, forwards ? Forwards : Backwards, instant, onComplete);
}

void FullscreenPanelSlideshow::Restart(bool instant, Action onComplete) {
    if (slides.empty()) return;
    isBeforeFirstSlide = isPastLastSlide = false;
    if (const Ref<FullscreenPanel> slide = GetCurrentSlide()) {
        // The current slide may also be the start slide, and a panel that is already shown ignores
        // a show and does not call back. Hiding it without animation first lets its entry play
        // again.
        PanelSupervisor::HidePanel(slide->Object().Name(), nullptr, PanelTiming::Instant());
    }
    Enter(StartIndex(), Forwards, instant, onComplete);
}

void FullscreenPanelSlideshow::Stop(bool instant, Action onComplete) {
    if (!std::exchange(isStarted, false)) return;
    isBeforeFirstSlide = isPastLastSlide = false;
    // The index is reset before the hide begins, while Leave still gets the old one. A callback
    // that calls NextSlide at once thus finds a stopped show and enters the start slide.
    Leave(std::exchange(currentSlideIndex, StartIndex()), Forwards, instant, onComplete);
}

void FullscreenPanelSlideshow::EnableLoopAround() {
    loopAround = true;
    addEmptyEndSlides = false;
}

void FullscreenPanelSlideshow::EnableEmptyEndSlides() {
    addEmptyEndSlides = true;
    loopAround = false;
}

Ref<FullscreenPanel> FullscreenPanelSlideshow::GetNextSlide() const {
    // Without looping, the index after the last one is out of range and SlideAt gives null.
    return SlideAt(OnLastSlide() && loopAround ? 0 : currentSlideIndex + 1);
}

Ref<FullscreenPanel> FullscreenPanelSlideshow::GetPreviousSlide() const {
    return SlideAt(OnFirstSlide() && loopAround ? LastIndex() : currentSlideIndex - 1);
}

bool FullscreenPanelSlideshow::DontGoPastEnd() const {
    const Ref<FullscreenPanel> slide = GetCurrentSlide();
    // Going past an end needs empty ends turned on and a current slide that is shown or on its way
    // in, so there is something to leave.
    return !addEmptyEndSlides || !slide || !slide->IsShownOrInShowTransision();
}

int FullscreenPanelSlideshow::StartIndex() const {
    // The inner max keeps the upper bound from falling below the lower one when there are no
    // slides, which clamp does not permit. A startIndex of 7 with three slides gives 2.
    return std::clamp(startIndex, 0, std::max(LastIndex(), 0));
}

Ref<FullscreenPanel> FullscreenPanelSlideshow::SlideAt(int index) const {
    return index >= 0 && index <= LastIndex() ? slides[index] : nullptr;
}

void FullscreenPanelSlideshow::Enter(int index, Direction direction, bool instant, Action onComplete) {
    // The index must be in range, since SlideAt gives null for others and the result is
    // dereferenced here.
    FullscreenPanel& slide = *SlideAt(index);
    currentSlideIndex = index;
    slide.OffScreenOrigin = OriginFromSlideActionAndDirection(SlideAction::Show, direction);
    PanelSupervisor::ShowPanel(slide.Object().Name(), std::move(onComplete), instant);
}

void FullscreenPanelSlideshow::Leave(int index, Direction direction, bool instant, Action onComplete) {
    const Ref<FullscreenPanel> slide = SlideAt(index);
    if (!slide) return onComplete();
    // Overwrites the side the slide came in from, which is why Enter sets the origin anew each
    // time.
    slide->OffScreenOrigin = OriginFromSlideActionAndDirection(SlideAction::Hide, direction);
    PanelSupervisor::HidePanel(slide->Object().Name(), std::move(onComplete), instant);
}

void FullscreenPanelSlideshow::Change(int index, Direction direction, bool instant, Action onComplete) {
    // Leave has to come before Enter, which replaces currentSlideIndex. It gets no callback, so
    // onComplete goes only with the slide that enters, and both slides move at the same time.
    if (!isBeforeFirstSlide && !isPastLastSlide) Leave(currentSlideIndex, direction, instant);
    isBeforeFirstSlide = isPastLastSlide = false;
    Enter(index, direction, instant, std::move(onComplete));
}

}  // namespace Praxim
