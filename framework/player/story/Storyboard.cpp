/*
 * Runs a scene's storyboard as a state machine over the frames on its child objects. Starting
 * collects and hides them, and Kickstart enters the start frame a moment later. From then on
 * ChangeFrameTo leaves one frame and enters another, keeping the current one in
 * currentStoryboardFrame.
 */
#include "framework/player/story/Storyboard.h"

#include "engine/core/Exceptions.h"
#include "framework/foundation/execution/Execute.h"

namespace Praxim {

void StoryboardFrame::Describe(TypeBuilder<StoryboardFrame>& type) {
    type.Base<Component>()
        .Field("NextSubState", &StoryboardFrame::nextSubState)
        .Field("_subState", &StoryboardFrame::subState);
}

void StoryboardFrame::SetSubState(std::optional<std::string> value) {
    subState = std::move(value);
    // Called after storing, so an override that reads SubState already sees the new value.
    OnSubState(subState);
}

void StoryboardFrame::PlayNextSubState() {
    const std::optional<std::string>& next = NextSubState();
    if (!next || next->empty()) {
        Logger::Error("Can't change to next SubState. NextSubState not set", this);
        return;
    }
    // The next substate is not cleared: unless OnSubState or a caller sets another, a second call
    // plays the same one again.
    SetSubState(next);
}

void StoryboardFrame::Enter() {
    throw InvalidOperationException(GetType().Name() + " does not say what entering it does");
}

void StoryboardFrame::Exit() {
    throw InvalidOperationException(GetType().Name() + " does not say what leaving it does");
}

void StoryboardFrame::Show() {
    Object().SetActive(true);
}

void StoryboardFrame::Hide() {
    Object().SetActive(false);
}

void Storyboard::Describe(TypeBuilder<Storyboard>& type) {
    type.Base<ObservableBehaviour>().Field("startStoryboardFrame", &Storyboard::startStoryboardFrame);
}

void Storyboard::OnStart() {
    currentStoryboardFrame = startStoryboardFrame;
    storyboardFrames.clear();
    for (const Ref<SceneObject>& child : Object().Children()) {
        if (const Ref<StoryboardFrame> frame = child->GetComponent<StoryboardFrame>())
            storyboardFrames.push_back(frame);
    }
    for (const Ref<StoryboardFrame>& frame : storyboardFrames) frame->Hide();
    Logger::Info("Invoking kickstart on 0.1 seconds", this);
    Execute::Delayed(0.1f, {this, &Storyboard::Kickstart}, true);
}

void Storyboard::Kickstart() {
    Logger::Info("Kickstart invoked!", this);
    // Without a start frame, all frames stay hidden until the first change.
    if (!currentStoryboardFrame) return;
    currentStoryboardFrame->Enter();
    currentStoryboardFrame->Show();
}

void Storyboard::ChangeFrameTo(const Type& frameClass) {
    Logger::Info("Changing storyboard frame to: " + frameClass.Name(), this);
    // Looked up before anything is left, so a missing class does not cost the current frame.
    if (!FindFrame(frameClass)) {
        Logger::Warning("The storyboard has no frame of the class " + frameClass.Name(), this);
        return;
    }
    if (currentStoryboardFrame) {
        // The old frame is left before the new one is entered. Changing to the class of the
        // current frame therefore leaves it and enters it again.
        currentStoryboardFrame->Exit();
        currentStoryboardFrame->Hide();
    }
    for (const Ref<StoryboardFrame>& frame : storyboardFrames) {
        // Derived classes match too, so asking for a shared base class enters and shows several
        // frames. Frames that no longer exist are passed over.
        if (!frame || !frame->GetType().IsA(frameClass)) continue;
        frame->Enter();
        frame->Show();
        currentStoryboardFrame = frame;
    }
}

Ref<StoryboardFrame> Storyboard::FindFrame(const Type& frameClass) const {
    for (const Ref<StoryboardFrame>& frame : storyboardFrames) {
        if (frame && frame->GetType().IsA(frameClass)) return frame;
    }
    return nullptr;
}

}  // namespace Praxim
