#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/events/bus/EventMessage.h"

/// The missions of a 3D scenario: a mission runs its phases one after another, a phase runs its objectives at once
/// and is done when none is in progress, and the next phase begins a second later. Every step goes out on the bus.
/// Missions are plain objects that their owner (the player's mission agent) updates once a frame, main thread only.
namespace Praxim {

class Character;
class Mission;
class MissionObjective;
class MissionPhase;
struct ObjectiveData;

struct MissionEventBase : EventBus::EventMessage {};

class Mission final : public Trackable, public std::enable_shared_from_this<Mission> {
public:
    struct MissionEvent : MissionEventBase {
        explicit MissionEvent(std::shared_ptr<Praxim::Mission> mission) : Mission(std::move(mission)) {}
        std::shared_ptr<Praxim::Mission> Mission;
    };
    struct MissionBegan final : MissionEvent {
        using MissionEvent::MissionEvent;
    };
    struct MissionEnded final : MissionEvent {
        using MissionEvent::MissionEvent;
    };
    /// Every frame, to the handlers of exactly this class.
    struct OnUpdateLoop final : MissionEvent {
        using MissionEvent::MissionEvent;
    };
    /// Published by scene scripts; trigger objectives count it.
    struct ObjectiveTriggeredEvent final : MissionEventBase {
        explicit ObjectiveTriggeredEvent(std::string triggerName) : TriggerName(std::move(triggerName)) {}
        std::string TriggerName;
    };

    /// An objective whose description reads so is hidden.
    static constexpr std::string_view C_hideMissionObjective = "HIDE";

    explicit Mission(std::string name);
    ~Mission();

    const std::string& Name() const { return name; }
    /// The title in the current language.
    std::string Description() const;
    const std::vector<std::shared_ptr<MissionPhase>>& Phases() const { return phases; }
    const std::shared_ptr<MissionPhase>& CurrentPhase() const { return currentPhase; }
    int GetCurrentPhaseIndex() const;
    bool IsStarted() const { return currentPhaseIndex >= 0; }
    bool IsDone() const { return isDone; }
    bool IsVisible() const { return isVisible; }
    bool ShowInGUI() const { return showInGui; }
    void SetShowInGUI(bool value) { showInGui = value; }
    /// The mission's own lines of the script, each ending in a line feed.
    const std::string& RawSource() const { return rawSource; }
    void AppendSource(std::string_view line);
    /// The first character that one of its talk-to objectives found.
    const Ref<Character>& MissionGiver() const { return missionGiver; }
    void SetMissionGiver(Ref<Character> value) { missionGiver = std::move(value); }

    /// Appends a phase and makes it current.
    MissionPhase& AddPhase();
    /// Switches to the first phase, which begins at the next update.
    void Begin();
    /// Ends the current phase and makes the next one wait `switchTime` seconds.
    void NextPhase(float switchTime);
    void Update();
    /// Begins the waiting phase once its time has come.
    void CheckSwitchPhase();
    /// Also stops the objectives that still run from listening, so that a removed mission counts nothing more.
    void End();
    /// Begins that phase at once, without ending the current one. Throws `ArgumentOutOfRangeException` for an index
    /// outside the phases.
    void JumpToPhase(int index);
    void UpdateVisibility();

private:
    std::vector<std::shared_ptr<MissionPhase>> phases;
    int currentPhaseIndex = 0;
    bool isSwitchingPhase = false;
    std::shared_ptr<MissionPhase> nextPhase;
    double nextPhaseSwitchTime = 0;
    std::string name;
    bool isDone = false;
    std::shared_ptr<MissionPhase> currentPhase;
    std::string rawSource;
    Ref<Character> missionGiver;
    /// Owns the subscription to the ends of objectives while the mission runs.
    std::shared_ptr<int> listening;
    bool showInGui = true;
    bool isVisible = true;
};

struct MissionPhaseEvent : Mission::MissionEvent {
    explicit MissionPhaseEvent(std::shared_ptr<Praxim::MissionPhase> phase);
    std::shared_ptr<Praxim::MissionPhase> MissionPhase;
};

struct MissionObjectiveEvent : Mission::MissionEvent {
    explicit MissionObjectiveEvent(std::shared_ptr<MissionObjective> objective);
    std::shared_ptr<MissionObjective> Objective;
};

class MissionPhase final : public std::enable_shared_from_this<MissionPhase> {
public:
    struct MissionPhaseBegan final : MissionPhaseEvent {
        using MissionPhaseEvent::MissionPhaseEvent;
    };
    struct MissionPhaseEnded final : MissionPhaseEvent {
        using MissionPhaseEvent::MissionPhaseEvent;
    };

    static constexpr std::string_view C_phaseBeganAudioName = "Mission_Phase_Begin";
    static constexpr std::string_view C_phaseObjectiveAddedAudioName = "Mission_Phase_ObjectiveAdded";

    explicit MissionPhase(Praxim::Mission& owner) : mission(owner.weak_from_this()) {}

    /// Throws `InvalidOperationException` once the mission is gone.
    Praxim::Mission& Mission() const;
    /// In script order; an objective that did not compile leaves an empty slot.
    const std::vector<std::shared_ptr<MissionObjective>>& Objectives() const { return objectives; }
    bool IsDone() const { return isDone; }
    /// Seconds since the scene was loaded; 0 until it begins.
    double BeginTime() const { return beginTime; }
    bool HasBegun() const { return hasBegun; }

    void Begin();
    /// Announces the end; the objectives are not ended.
    void End();
    void Update();
    /// Appends it, or an empty slot; an objective added to a phase that has begun begins at once.
    void AddObjective(std::shared_ptr<MissionObjective> objective);
    /// Appends it without beginning it, so that it does not hold the phase back.
    void AppendObjective(std::shared_ptr<MissionObjective> objective) { objectives.push_back(std::move(objective)); }

private:
    std::vector<std::shared_ptr<MissionObjective>> objectives;
    bool isDone = false;
    double beginTime = 0;
    /// Whether it has begun, also within the very first moment after a scene was loaded.
    bool hasBegun = false;
    std::weak_ptr<Praxim::Mission> mission;
};

/// The base of the objective kinds.
class MissionObjective : public Trackable, public std::enable_shared_from_this<MissionObjective> {
public:
    enum class ObjectiveStatus { None = 0, InProgress = 1, Failed = 2, Success = 3 };

    struct ObjectiveBegan final : MissionObjectiveEvent {
        using MissionObjectiveEvent::MissionObjectiveEvent;
    };
    struct ObjectiveEnded final : MissionObjectiveEvent {
        using MissionObjectiveEvent::MissionObjectiveEvent;
    };
    struct ObjectiveUpdated final : MissionObjectiveEvent {
        using MissionObjectiveEvent::MissionObjectiveEvent;
    };
    /// Every frame, to the handlers of exactly this class.
    struct OnUpdateLoop final : MissionObjectiveEvent {
        using MissionObjectiveEvent::MissionObjectiveEvent;
    };

    /// The objective of the line's kind, or none for a kind that is not known, which is logged.
    static std::shared_ptr<MissionObjective> Factory(Praxim::Mission& mission, const ObjectiveData& data);

    virtual ~MissionObjective() = default;

    virtual void Begin();
    virtual void End();
    virtual std::string GetPostDescription() const { return {}; }
    virtual std::string GetObjectiveText() const;
    virtual void OnUpdate() {}
    /// Ends its subscriptions without ending it, for a mission that is ended while it runs.
    virtual void StopListening() {}

    /// Fails it once its time is up, and otherwise lets it look at the frame.
    void Update();
    void Succeed();
    void Fail();
    /// The whole seconds left of its time limit, truncated towards zero.
    int RemainingSeconds() const;
    /// Its description, or its class name, then a space and `GetPostDescription`.
    std::string Description() const;

    /// Throws `InvalidOperationException` once the mission is gone.
    Praxim::Mission& Mission() const;
    ObjectiveStatus Status() const { return status; }
    /// The description token, which also names its minimap icons.
    const std::optional<std::string>& Name() const { return name; }
    const std::optional<std::string>& DescriptionFromData() const { return descriptionFromData; }
    int WithinSeconds() const { return withinSeconds; }
    bool Must() const { return must; }

protected:
    explicit MissionObjective(std::string_view className) : className(className) {}

    /// The status box and the description.
    std::string Heading() const;
    /// " - mm:ss" for an objective with a time limit, else nothing.
    std::string TimerText() const;

    double beginTime = 0;
    ObjectiveStatus status = ObjectiveStatus::None;

private:
    std::string className;
    std::optional<std::string> name;
    std::optional<std::string> descriptionFromData;
    int withinSeconds = 0;
    std::weak_ptr<Praxim::Mission> mission;
    bool must = false;
};

/// An objective that counts events up to `Count`; with a count of 0, one event suffices.
class CountedMissionObjective : public MissionObjective {
public:
    int CurrentCount() const { return currentCount; }
    /// Announces the change; setting the count that it already has, unless that is 0, does nothing.
    void SetCurrentCount(int value);
    int Count() const { return count; }
    void SetCount(int value) { count = value; }
    /// Whether the count has reached its target.
    bool IsReached() const { return count == 0 ? currentCount > 0 : currentCount >= count; }
    /// One more than before.
    void CountOne() { SetCurrentCount(currentCount + 1); }

    std::string GetObjectiveText() const override;

protected:
    using MissionObjective::MissionObjective;

private:
    int currentCount = 0;
    int count = 0;
};

/// Turns a mission script into missions, by its line rules: a line that is not indented is a mission's title,
/// indented lines are objectives of the current phase, blank lines end a phase, and "//" lines are comments.
namespace MissionCompiler {

/// Throws `FormatException` naming the line when one of them breaks the format; then no mission is returned.
std::vector<std::shared_ptr<Mission>> Compile(std::string_view script);

}  // namespace MissionCompiler

}  // namespace Praxim
