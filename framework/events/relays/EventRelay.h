#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

/// A component with one event, whose handlers can be for the next time only.
class EventRelay : public Component {
public:
    void AddEventHandler(Action handler) { event.AddListener(std::move(handler)); }
    void RemoveEventHandler(const Action& handler) { event.RemoveListener(handler); }
    /// One that is already waiting is refused, with a warning.
    void AddOneTimeEventHandler(Action handler);
    /// Those stored with the scene stay.
    void ClearEventHandlers() { event.RemoveAllListeners(); }

protected:
    void Raise();

    InterfacedEngineEvent event;

private:
    std::vector<Action> oneTimeEvents;
};

/// Raises its event when a countdown has run out. It is enabled only while it counts.
class DelayedEvent final : public EventRelay {
public:
    static void Describe(TypeBuilder<DelayedEvent>& type);

    /// Refuses a negative delay, and any while it is counting down.
    bool SetDelay(float seconds);
    void StartCountDown();
    void StopCountDown() { SetIsCountingDown(false); }
    bool IsCountingDown() const { return isCountingDown; }
    /// Pauses or resumes.
    void SetIsCountingDown(bool value);
    /// Counts that many seconds as passed, so that the event comes sooner.
    void IncreaseDelayBy(float seconds);

    IEngineEvent& OnDelayedEvent() { return event; }

private:
    void OnUpdate() override;

    float delaySeconds = 10;
    bool isCountingDown = false;
    float currentTime = 0;
};

/// An event that anything can raise by its name, from the proxy's creation to its destruction.
class EventProxy final : public EventRelay {
public:
    static void Describe(TypeBuilder<EventProxy>& type);

    /// Raises the proxies of that name that have listeners in their scene. Returns whether there were any.
    static bool TryTriggerAll(const std::string& name);
    /// Raises every proxy of that name; a name that none has ever had is logged as an error.
    void TriggerStaticEvent(const std::string& name) const;
    void TriggerEvent();

    bool IsTrigger() const { return !event.PersistentListeners().empty(); }

private:
    void OnCreated() override;

    bool debug = false;
    std::string eventId;
};

/// Turns a flag into one of two events.
class BoolEventSplitter final : public Component {
public:
    static void Describe(TypeBuilder<BoolEventSplitter>& type);

    void ReceiveValue(bool value) { (value ? onTrue : onFalse).Invoke(); }

    IEngineEvent& OnTrue() { return onTrue; }
    IEngineEvent& OnFalse() { return onFalse; }

private:
    InterfacedEngineEvent onTrue, onFalse;
};

}  // namespace Praxim
