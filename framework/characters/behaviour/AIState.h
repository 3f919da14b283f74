#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

/// The parts of a behaviour kernel: states that run in parallel, each working through a sequence of tasks while it
/// watches the events before the current task, and leaving through named exits.
namespace Praxim {

class AIAgent;
class AIKernel;
class AIState;
class AIEventState;
class KernelFields;

/// What a sequence item's tick reports.
enum class Status { None = 0, Success = 1, Failed = 2, InProgress = 3 };

/// A task or an event of a state's sequences.
class AISequenceItem : public Trackable {
public:
    virtual ~AISequenceItem() = default;

    virtual void Enter() {}
    virtual void Exit() {}
    virtual Status Tick() { return Status::Success; }
    virtual void SetAgent(AIAgent& agent);

    /// The document's members; the base reads `Name`.
    virtual void Read(KernelFields& fields);
    virtual bool IsEvent() const { return false; }

    std::string Name;
    Ref<AIAgent> Agent;
    Ref<AIState> OwnerState;
};

class AITask : public AISequenceItem {
public:
    /// The task goes on after event sub-states held it.
    virtual void Resume() {}
};

class AIEvent : public AISequenceItem {
public:
    /// Active or not, after the inversion of an invertible event.
    Status Tick() final;
    void Read(KernelFields& fields) override;
    bool IsEvent() const final { return true; }

    virtual bool CheckIsActive() { return false; }
    /// Whether the check's answer is to be negated.
    virtual bool Inverted() const { return false; }
    /// The check with the event's own inversion, as combined events ask their members.
    bool Evaluate() { return CheckIsActive() != Inverted(); }

    int StateId = 0;
    Ref<AIEventState> EventState;
    bool isActive = false;
};

class AIStateExit : public Trackable {
public:
    static constexpr std::string_view SUCCESS = "Success";
    static constexpr std::string_view FAILURE = "Failure";

    virtual ~AIStateExit() = default;
    virtual void SetAgent(AIAgent& agent);
    virtual void Read(KernelFields& fields);

    std::vector<int> StateIds;
    std::string Name;
    Ref<AIState> OwnerState;
    std::vector<Ref<AIState>> NextStates;
    Ref<AIAgent> Agent;
};

/// Taken whenever the agent fires its event, whether or not the state runs then.
class AIStateExitEvent final : public AIStateExit {
public:
    void SetAgent(AIAgent& agent) override;
    void Read(KernelFields& fields) override;

    std::string EventName;

private:
    void OnEvent(const std::string& name);
};

/// An exit whose name is a condition's term: a distance, a tag or a property comparison.
class AIStateExitCondition final : public AIStateExit {};

class AIState : public Trackable {
public:
    virtual ~AIState() = default;

    virtual void SetAgent(AIAgent& agent);
    virtual void Yield() {}
    virtual void Enter();
    virtual void Exit();
    virtual void Tick();
    virtual void ExitState(std::string_view exitName);
    virtual void ProgressState();
    virtual void Read(KernelFields& fields);

    void TransitionTo(AIState& state);
    void TransitionTo(const std::vector<Ref<AIState>>& states);
    /// Links the exits and the sequence's events to the kernel's states.
    void ResolveAfterLoading(AIKernel& kernel);

    int currentSequenceIndex = -1;
    std::vector<Ref<AIState>> NextStates;
    bool IsRootState = false;
    std::string Name;
    int Id = 0;
    Ref<AIAgent> Agent;
    std::vector<std::unique_ptr<AISequenceItem>> Sequence;
    std::vector<std::unique_ptr<AISequenceItem>> SequenceEnter;
    std::vector<std::unique_ptr<AISequenceItem>> SequenceExit;
    std::vector<std::unique_ptr<AIStateExit>> Exits;
    bool WantsStateChange = false;
    Ref<AITask> CurrentSequenceTask;
    std::vector<Ref<AIEvent>> CurrentSequenceEvents;
    std::vector<Ref<AIEventState>> CurrentEventStates;
    Ref<AIKernel> Kernel;

protected:
    static void RunAtOnce(const std::vector<std::unique_ptr<AISequenceItem>>& items);
    void ExitEventStates();
};

/// Started by an event of its parent's sequence, and running only while that event is active.
class AIEventState final : public AIState {
public:
    void Yield() override { Yielded = true; }
    void Enter() override;

    bool Yielded = false;
};

/// A state that runs no sequences and takes one of its exits on its tick.
class AICondition : public AIState {
public:
    void Enter() override;
    void Exit() override {}
    void Tick() override { CheckCondition(); }

    /// The base takes the first exit.
    virtual void CheckCondition();

protected:
    void TakeExit(const AIStateExit& exit);
    /// The exit at that position, or none.
    AIStateExit* ExitAt(size_t index) const { return index < Exits.size() ? Exits[index].get() : nullptr; }
};

}  // namespace Praxim
