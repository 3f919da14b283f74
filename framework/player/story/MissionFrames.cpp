/*
 * Ties the storyboard to the mission's phases through the event bus. When a phase ends, the driver
 * hands it to the interlude frame, which gathers the next phase's objectives and writes them out
 * on entering; when a phase begins, the driver changes to the play frame.
 */
#include "framework/player/story/MissionFrames.h"

#include "engine/ui/text/TextGraphic.h"
#include "framework/events/bus/EventBus.h"

namespace Praxim {

void MissionPlayFrame::Describe(TypeBuilder<MissionPlayFrame>& type) {
    type.Base<StoryboardFrame>();
}

void MissionInterludeFrame::Describe(TypeBuilder<MissionInterludeFrame>& type) {
    type.Base<StoryboardFrame>().Field("nextText", &MissionInterludeFrame::nextText);
}

void MissionInterludeFrame::SetFinishedPhase(const MissionPhase& phase) {
    // Cleared first, so a last or unknown phase leaves an empty text and not the previous one.
    next.clear();
    const auto& phases = phase.Mission().Phases();
    const auto at = std::ranges::find_if(phases, [&](const auto& each) { return each.get() == &phase; });
    if (at == phases.end() || std::next(at) == phases.end()) return;
    for (const auto& objective : (*std::next(at))->Objectives()) {
        if (!objective || !objective->DescriptionFromData()) continue;
        // Objectives marked as hidden are left out, like those without a description. "A", a
        // hidden one and "B" give two lines, A and B.
        if (*objective->DescriptionFromData() == Mission::C_hideMissionObjective) continue;
        if (!next.empty()) next += "\n";
        next += *objective->DescriptionFromData();
    }
}

void MissionInterludeFrame::Enter() {
    if (nextText) nextText->SetText(next);
}

void MissionStoryboardDriver::Describe(TypeBuilder<MissionStoryboardDriver>& type) {
    type.Base<Component>();
}

void MissionStoryboardDriver::OnCreated() {
    EventBus::Subscribe(this, &MissionStoryboardDriver::PhaseEnded);
    EventBus::Subscribe(this, &MissionStoryboardDriver::PhaseBegan);
}

void MissionStoryboardDriver::PhaseEnded(MissionPhase::MissionPhaseEnded& ended) {
    const auto& phases = ended.MissionPhase->Mission().Phases();
    if (phases.empty() || phases.back() == ended.MissionPhase || !Storyboard::Exists()) return;
    if (const Ref<MissionInterludeFrame> interlude = Storyboard::GetFrame<MissionInterludeFrame>()) {
        // Must come before the change of frame, since Enter puts the gathered text on screen.
        interlude->SetFinishedPhase(*ended.MissionPhase);
        Storyboard::ChangeFrame<MissionInterludeFrame>();
    }
}

void MissionStoryboardDriver::PhaseBegan(MissionPhase::MissionPhaseBegan&) {
    // Asking for the frame first leaves a storyboard without a play frame where it is, with no
    // warning logged.
    if (Storyboard::Exists() && Storyboard::GetFrame<MissionPlayFrame>()) Storyboard::ChangeFrame<MissionPlayFrame>();
}

}  // namespace Praxim
