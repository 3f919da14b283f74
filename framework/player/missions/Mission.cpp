/*
 * Runs missions as a chain of phases and builds them from a text script. Compile creates the
 * missions with their phases and objectives; after Begin, the owner's calls to Update drive
 * everything, passing from the mission to its current phase and on to that phase's objectives.
 * Status travels back up by polling: a phase is done once no objective is in progress, and the
 * mission then schedules the next one. Events on the bus announce the steps, and since they carry
 * shared pointers, a mission must be owned by a shared_ptr before it begins.
 */
#include "framework/player/missions/Mission.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/scene/Time.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/missions/ObjectiveCompiler.h"
#include "framework/player/missions/ObjectiveKinds.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

void PlayClip(std::string_view name) {
    AudioManager::Instance().PlayClipByName(name);
}

// The lock is released on return, so the reference is good only while someone else owns the
// mission.
Mission& Owner(const std::weak_ptr<Mission>& mission) {
    const std::shared_ptr<Mission> owner = mission.lock();
    if (!owner) throw InvalidOperationException("The mission is gone");
    return *owner;
}

}  // namespace

Mission::Mission(std::string name) : name(std::move(name)) {}

Mission::~Mission() = default;

std::string Mission::Description() const {
    return Texts::Get(name);
}

// Searches for the current phase and gives -1 while none is current, as in the wait between two
// phases, when currentPhaseIndex already names the next one.
int Mission::GetCurrentPhaseIndex() const {
    const auto found = std::ranges::find(phases, currentPhase);
    return currentPhase && found != phases.end() ? static_cast<int>(found - phases.begin()) : -1;
}

void Mission::AppendSource(std::string_view line) {
    rawSource += line;
    rawSource += '\n';
}

// The phase takes a weak pointer to the mission in its constructor, so the mission must already be
// held by a shared_ptr.
MissionPhase& Mission::AddPhase() {
    currentPhase = phases.emplace_back(std::make_shared<MissionPhase>(*this));
    return *currentPhase;
}

void Mission::Begin() {
    // Compiling leaves the last phase current. Without this reset, NextPhase would announce the
    // end of a phase that never began.
    currentPhase = nullptr;
    currentPhaseIndex = -1;
    NextPhase(0);
    EventBus::Publish<MissionBegan>(shared_from_this());
    listening = std::make_shared<int>();
    // The bus reports the objectives of every mission, hence the comparison. The handler captures
    // a bare pointer, so its subscription is tied to a token that the mission itself holds.
    EventBus::Subscribe<MissionObjective::ObjectiveEnded>({listening, [this](MissionObjective::ObjectiveEnded& ended) {
                                                               if (ended.Mission.get() == this) UpdateVisibility();
                                                           }});
}

// With three phases, leaving the last one raises the index to 3, no phase is waiting, and the
// mission is done. A mission without phases is done as soon as it begins.
void Mission::NextPhase(float switchTime) {
    if (currentPhase) currentPhase->End();
    currentPhase = nullptr;
    ++currentPhaseIndex;
    if (currentPhaseIndex < static_cast<int>(phases.size())) {
        nextPhase = phases[static_cast<size_t>(currentPhaseIndex)];
        isSwitchingPhase = true;
        nextPhaseSwitchTime = Time::SinceSceneLoad() + switchTime;
    } else if (!nextPhase) {
        isDone = true;
        isSwitchingPhase = false;
    }
}

// The phase's done flag dates from its previous update, so a phase finished in this frame is left
// in the next. A phase that begins here gets its first update one frame later, because the switch
// returns early.
void Mission::Update() {
    EventBus::PublishExclusive<OnUpdateLoop>(std::make_shared<OnUpdateLoop>(shared_from_this()));
    if (currentPhase && currentPhase->IsDone()) NextPhase(1);
    if (isSwitchingPhase) return CheckSwitchPhase();
    if (!isDone && currentPhase) currentPhase->Update();
}

void Mission::CheckSwitchPhase() {
    if (Time::SinceSceneLoad() < nextPhaseSwitchTime) return;
    isSwitchingPhase = false;
    // Emptying nextPhase matters: NextPhase takes an empty one past the last index as the sign
    // that the mission is done.
    currentPhase = std::exchange(nextPhase, nullptr);
    currentPhase->Begin();
    UpdateVisibility();
}

// Visits all phases and not just the current one, since JumpToPhase can leave objectives of an
// earlier phase running. Their status stays InProgress and no end is announced for them.
void Mission::End() {
    for (const std::shared_ptr<MissionPhase>& phase : phases) {
        for (const std::shared_ptr<MissionObjective>& objective : phase->Objectives()) {
            if (objective && objective->Status() == MissionObjective::ObjectiveStatus::InProgress) {
                objective->StopListening();
            }
        }
    }
    listening = nullptr;
    EventBus::Publish<MissionEnded>(shared_from_this());
}

void Mission::JumpToPhase(int index) {
    if (index < 0 || index >= static_cast<int>(phases.size())) {
        throw ArgumentOutOfRangeException(
            fmt::format("The mission \"{}\" has no phase {} of {}", name, index, phases.size()));
    }
    currentPhaseIndex = index;
    // Cancels a pending switch, which would otherwise replace the chosen phase at a later update.
    isSwitchingPhase = false;
    nextPhase = nullptr;
    currentPhase = phases[static_cast<size_t>(index)];
    currentPhase->Begin();
    UpdateVisibility();
}

// Compares the translated text, not the token from the script. An objective without a description
// differs from the hiding word and so counts as visible. The result is stored, so a change through
// SetShowInGUI takes effect at the next call.
void Mission::UpdateVisibility() {
    isVisible = showInGui && currentPhase && std::ranges::any_of(currentPhase->Objectives(), [](const auto& objective) {
                    return objective && objective->DescriptionFromData() != C_hideMissionObjective;
                });
}

// The base is initialised before the member, so the phase is still readable here and is moved from
// only afterwards.
MissionPhaseEvent::MissionPhaseEvent(std::shared_ptr<Praxim::MissionPhase> phase)
    : MissionEvent(phase->Mission().shared_from_this()), MissionPhase(std::move(phase)) {}

MissionObjectiveEvent::MissionObjectiveEvent(std::shared_ptr<MissionObjective> objective)
    : MissionEvent(objective->Mission().shared_from_this()), Objective(std::move(objective)) {}

Mission& MissionPhase::Mission() const {
    return Owner(mission);
}

void MissionPhase::Begin() {
    beginTime = Time::SinceSceneLoad();
    hasBegun = true;
    PlayClip(C_phaseBeganAudioName);
    for (const std::shared_ptr<MissionObjective>& objective : objectives) {
        if (!objective) {
            Logger::Error("Mission objective did not compilde correctly. Misspelled??");
            continue;
        }
        objective->Begin();
    }
    // Sent after the objectives have begun, so handlers find them already running.
    EventBus::Publish<MissionPhaseBegan>(shared_from_this());
}

void MissionPhase::End() {
    EventBus::Publish<MissionPhaseEnded>(shared_from_this());
}

void MissionPhase::Update() {
    for (const std::shared_ptr<MissionObjective>& objective : objectives) {
        if (objective) objective->Update();
    }
    // Failed objectives let the phase finish just as successful ones do. A phase with no
    // objectives, or only empty slots, is done at its first update.
    isDone = std::ranges::none_of(objectives, [](const auto& objective) {
        return objective && objective->Status() == MissionObjective::ObjectiveStatus::InProgress;
    });
}

// Before the phase begins the objective is only stored, and Begin starts it with the others.
void MissionPhase::AddObjective(std::shared_ptr<MissionObjective> objective) {
    objectives.push_back(objective);
    if (!hasBegun || !objective) return;
    objective->Begin();
    PlayClip(C_phaseObjectiveAddedAudioName);
}

// The kind is matched without regard to case, so "TalkTo" and "talkto" are the same. Most kinds
// use just the first name of a list, or an empty string when there is none, while talkto keeps
// both lists whole.
std::shared_ptr<MissionObjective> MissionObjective::Factory(Praxim::Mission& mission, const ObjectiveData& data) {
    const std::string kind = Strings::ToLowerAscii(data.Type);
    const auto first = [](const std::optional<std::vector<std::string>>& names) {
        return names && !names->empty() ? names->front() : std::string();
    };
    std::shared_ptr<MissionObjective> made;
    if (kind == "place") {
        auto place = std::make_shared<PlaceObjective>();
        place->Item = first(data.Primaries);
        place->Target = first(data.Secondaries);
        made = place;
    } else if (kind == "interactwith") {
        auto interact = std::make_shared<InteractWithObjective>();
        interact->SetCount(data.Count);
        interact->Item = first(data.Primaries);
        made = interact;
    } else if (kind == "pickup") {
        auto pickup = std::make_shared<PickupObjective>();
        pickup->SetCount(data.Count);
        pickup->Item = first(data.Primaries);
        made = pickup;
    } else if (kind == "talkto") {
        auto talk = std::make_shared<TalkToObjective>();
        talk->SetCount(data.Count);
        talk->Valid = data.Primaries;
        talk->Invalid = data.Secondaries;
        if (data.Meta) talk->TalkAbout = std::string(Strings::Trim(*data.Meta));
        made = talk;
    } else if (kind == "trigger") {
        auto trigger = std::make_shared<TriggerObjective>();
        trigger->SetCount(data.Count);
        trigger->TriggerName = first(data.Primaries);
        made = trigger;
    } else {
        Logger::Error("Mission System did not recognise objective type " + data.Type + "!");
        return nullptr;
    }
    made->must = data.Must;
    // Weak, because the mission owns its phases and they own the objectives; a shared pointer
    // would form a cycle that is never freed.
    made->mission = mission.weak_from_this();
    made->withinSeconds = data.Seconds;
    // The name keeps the raw token, while the description holds the text looked up for it.
    made->name = data.Description;
    if (data.Description) made->descriptionFromData = Texts::Get(*data.Description);
    return made;
}

Mission& MissionObjective::Mission() const {
    return Owner(mission);
}

void MissionObjective::Begin() {
    // Uses a different clock from the phase, which counts from the scene load, so the two begin
    // times cannot be compared.
    beginTime = Time::Now();
    status = ObjectiveStatus::InProgress;
    EventBus::Publish<ObjectiveBegan>(shared_from_this());
}

// Only announces the end. Succeed and Fail set the status first, so that handlers read the final
// one.
void MissionObjective::End() {
    EventBus::Publish<ObjectiveEnded>(shared_from_this());
}

void MissionObjective::Succeed() {
    status = ObjectiveStatus::Success;
    End();
}

void MissionObjective::Fail() {
    status = ObjectiveStatus::Failed;
    End();
}

// With a limit of 10 begun at 100, the result is 6 at 103.5, still 0 at 110.5 and -1 at 111.
// Update fails the objective on a negative value, so that happens a full second after the limit.
int MissionObjective::RemainingSeconds() const {
    return static_cast<int>(std::trunc(withinSeconds - Time::Now() + beginTime));
}

// The loop event goes out whatever the status, and its handlers may end the objective, so the
// status is read afterwards. It is tested again before OnUpdate, which must not run in the frame
// of a timeout. A limit of 0 means none.
void MissionObjective::Update() {
    EventBus::PublishExclusive<OnUpdateLoop>(std::make_shared<OnUpdateLoop>(shared_from_this()));
    if (status == ObjectiveStatus::InProgress && withinSeconds != 0 && RemainingSeconds() < 0) {
        status = ObjectiveStatus::Failed;
        End();
    }
    if (status == ObjectiveStatus::InProgress) OnUpdate();
}

std::string MissionObjective::Description() const {
    return descriptionFromData.value_or(className) + " " + GetPostDescription();
}

std::string MissionObjective::Heading() const {
    const char* box = status == ObjectiveStatus::Failed    ? "\u2612"
                      : status == ObjectiveStatus::Success ? "\u2611"
                                                           : "\u2610";
    return std::string(box) + " " + Description();
}

// 125 seconds left give " - 02:05".
std::string MissionObjective::TimerText() const {
    if (withinSeconds == 0) return {};
    const int remaining = RemainingSeconds();
    // Two digits each, with a minus sign before them once the time is past: "00:-05".
    const auto twoDigits = [](int value) { return fmt::format("{}{:02}", value < 0 ? "-" : "", std::abs(value)); };
    return " - " + twoDigits(remaining / 60) + ":" + twoDigits(remaining % 60);
}

std::string MissionObjective::GetObjectiveText() const {
    return Heading() + TimerText();
}

// The count is stored before the event, so handlers read the new value. Reaching the target ends
// nothing here; IsReached only reports it.
void CountedMissionObjective::SetCurrentCount(int value) {
    if (currentCount != 0 && value == currentCount) return;
    currentCount = value;
    EventBus::Publish<ObjectiveUpdated>(shared_from_this());
}

// Heading ends in a space when there is no post description, so the counter follows directly, as
// in "Find apples (1 / 3) - 00:42" after the status box.
std::string CountedMissionObjective::GetObjectiveText() const {
    std::string text = Heading();
    if (Count() > 0) text += fmt::format("({} / {})", currentCount, Count());
    return text + TimerText();
}

// A title, two objectives, two blank lines and one more objective give one mission with two
// phases, of two objectives and one.
std::vector<std::shared_ptr<Mission>> MissionCompiler::Compile(std::string_view script) {
    std::vector<std::shared_ptr<Mission>> missions;
    bool phasePending = false;
    int number = 0;
    for (const std::string_view line : Strings::Split(script, '\n')) {
        ++number;
        const std::string_view trimmed = Strings::Trim(line);
        // Skipped before the blank-line test, so a comment neither ends a phase nor enters the
        // mission's source, even when indented.
        if (trimmed.starts_with("//")) continue;
        if (trimmed.empty()) {
            // Only marks that a phase is due. It is created with the next objective, so several
            // blank lines in a row leave no empty phase.
            phasePending = true;
            if (!missions.empty()) missions.back()->AppendSource(line);
            continue;
        }
        if (line.front() != '\t' && line.front() != ' ') {
            missions.push_back(std::make_shared<Mission>(std::string(trimmed)));
            missions.back()->AppendSource(line);
            // Guarantees that the first objective below a title creates a phase, so CurrentPhase
            // is never empty further down.
            phasePending = true;
            continue;
        }
        if (missions.empty()) {
            throw FormatException(
                fmt::format("Line {}: the objective \"{}\" comes before any mission's title", number, trimmed));
        }
        Mission& mission = *missions.back();
        if (phasePending) {
            mission.AddPhase();
            phasePending = false;
        }
        mission.AppendSource(line);
        ObjectiveData data;
        try {
            ObjectiveCompiler(std::string(trimmed)).TryCompile(data);
        } catch (const FormatException& error) {
            // Adds the line number, counted from 1 with blank and comment lines included.
            throw FormatException(fmt::format("Line {}: {}", number, error.what()));
        }
        // An unknown kind yields an empty pointer, which is appended too and keeps the script's
        // order; the phase logs and skips it when it begins.
        mission.CurrentPhase()->AppendObjective(MissionObjective::Factory(mission, data));
    }
    return missions;
}

}  // namespace Praxim
