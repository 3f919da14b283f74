/*
 * Raises events at once, after a delay, or by name. EventRelay holds the event and its one-time
 * handlers, and both DelayedEvent and EventProxy end in its Raise. A proxy files itself in the
 * engine's tables in OnCreated, and the static lookups then raise every living proxy of a name.
 * Entries are not taken out when a proxy goes, so dead references have to be skipped.
 */
#include "framework/events/relays/EventRelay.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"

namespace Praxim {
namespace {

using ProxyTable = Strings::Map<std::vector<Ref<EventProxy>>>;

/// Every proxy by its name, and apart those that have listeners stored with their scene.
struct ProxyTables {
    ProxyTable Proxies;
    ProxyTable Triggers;

    static ProxyTables& Current() { return Engine::Current().State<ProxyTables>(); }
};

void Register(ProxyTable& table, const std::string& name, EventProxy* proxy) {
    std::vector<Ref<EventProxy>>& named = table[name];
    // References to destroyed proxies are cleared only here, when another proxy registers under
    // the same name.
    std::erase_if(named, std::logical_not<>());
    named.emplace_back(proxy);
}

/// Takes a copy of the list, since a listener may create or destroy proxies. Returns whether it raised any.
bool Trigger(std::vector<Ref<EventProxy>> proxies) {
    bool raised = false;
    for (const Ref<EventProxy>& proxy : proxies) {
        // A listener raised earlier in this loop may have destroyed this proxy, and the table may
        // hold dead references as well.
        if (!proxy) continue;
        proxy->TriggerEvent();
        raised = true;
    }
    return raised;
}

}  // namespace

void EventRelay::AddOneTimeEventHandler(Action handler) {
    // A handler that is already waiting is refused, so that it runs once for each raise.
    if (std::ranges::count(oneTimeEvents, handler) > 0) {
        return Logger::Warning("Event handler with same signature already enlisted. " + ToString(), this);
    }
    // The handler joins the ordinary event too, and oneTimeEvents only remembers what Raise has to
    // remove again.
    event.AddListener(handler);
    oneTimeEvents.push_back(std::move(handler));
}

void EventRelay::Raise() {
    // Taken out first, so that a handler can enlist again for the next time.
    const InterfacedEngineEvent current = event;
    for (const Action& handler : std::exchange(oneTimeEvents, {})) event.RemoveListener(handler);
    current.Invoke();
}

void DelayedEvent::Describe(TypeBuilder<DelayedEvent>& type) {
    type.Base<Component>()
        .Field("delaySeconds", &DelayedEvent::delaySeconds, &DelayedEvent::SetDelay)
        .Field("OnDelayedEvent", &DelayedEvent::event)
        .Field("isCountingDown", &DelayedEvent::isCountingDown, &DelayedEvent::SetIsCountingDown)
        .Method("StartCountDown", &DelayedEvent::StartCountDown)
        .Method("StopCountDown", &DelayedEvent::StopCountDown)
        .Method("IncreaseDelayBy", &DelayedEvent::IncreaseDelayBy);
}

bool DelayedEvent::SetDelay(float seconds) {
    // Refused while counting, so the delay cannot change under a running countdown.
    if (seconds < 0 || isCountingDown) return false;
    delaySeconds = seconds;
    return true;
}

void DelayedEvent::StartCountDown() {
    if (isCountingDown) return Logger::Warning("Countdown already started!", this);
    currentTime = 0;
    SetIsCountingDown(true);
}

void DelayedEvent::SetIsCountingDown(bool value) {
    isCountingDown = value;
    // The component is enabled only while it counts.
    SetEnabled(value);
}

void DelayedEvent::IncreaseDelayBy(float seconds) {
    if (seconds > 0) currentTime += seconds;
}

void DelayedEvent::OnUpdate() {
    if (!isCountingDown) return;
    currentTime += Time::DeltaTime();
    // The delay has to be exceeded, not just reached: with a delay of 1 and steps of 0.25 the
    // event comes on the fifth update, at 1.25.
    if (currentTime <= delaySeconds) return;
    // Stopped first, or a listener that throws would be called again in every frame.
    StopCountDown();
    Raise();
}

void EventProxy::Describe(TypeBuilder<EventProxy>& type) {
    type.Base<Component>()
        .Field("debug", &EventProxy::debug)
        .Field("eventId", &EventProxy::eventId)
        .Alias("_name", [](EventProxy& proxy, std::string_view name) { proxy.eventId = name; })
        .Field("event", &EventProxy::event)
        .Method("TriggerEvent", &EventProxy::TriggerEvent)
        .Method("TriggerStaticEvent", &EventProxy::TriggerStaticEvent);
}

void EventProxy::OnCreated() {
    // Names are filed trimmed, but the lookups take theirs as given, so a name passed with spaces
    // around it finds nothing.
    eventId = std::string(Strings::Trim(eventId));
    if (eventId.empty()) return;
    ProxyTables& tables = ProxyTables::Current();
    if (IsTrigger()) {
        if (debug) Logger::Info("Is Trigger " + eventId, this);
        // A trigger goes into both tables: TryTriggerAll reaches only this one, TriggerStaticEvent
        // every named proxy.
        Register(tables.Triggers, eventId, this);
    }
    Register(tables.Proxies, eventId, this);
}

bool EventProxy::TryTriggerAll(const std::string& name) {
    const ProxyTable& triggers = ProxyTables::Current().Triggers;
    const auto named = triggers.find(name);
    // False for an unknown name and also when all proxies of that name are gone.
    return named != triggers.end() && Trigger(named->second);
}

void EventProxy::TriggerStaticEvent(const std::string& name) const {
    const ProxyTable& proxies = ProxyTables::Current().Proxies;
    const auto named = proxies.find(name);
    // Only a name that was never registered is an error; one whose proxies are all gone passes
    // silently.
    if (named == proxies.end()) return Logger::Error(fmt::format("No trigger with name {} found", name), this);
    Trigger(named->second);
}

void EventProxy::TriggerEvent() {
    if (debug) Logger::Info("Triggering Event: " + eventId, this);
    Raise();
}

void BoolEventSplitter::Describe(TypeBuilder<BoolEventSplitter>& type) {
    type.Base<Component>()
        .Field("onTrue", &BoolEventSplitter::onTrue)
        .Field("onFalse", &BoolEventSplitter::onFalse)
        .Method("ReceiveValue", &BoolEventSplitter::ReceiveValue);
}

}  // namespace Praxim
