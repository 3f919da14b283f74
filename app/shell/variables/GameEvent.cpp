/*
 * Lets components signal each other through a shared event. Listeners join when enabled and leave
 * when disabled, and Raise runs the response of each one that is registered. ApiRequestHandler
 * raises such an event after a fixed wait.
 */
#include "app/shell/variables/GameEvent.h"

#include <algorithm>

#include "app/shell/variables/Variables.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Routine.h"

namespace Praxim {

void GameEvent::Describe(TypeBuilder<GameEvent>& type) {
    type.Method("Raise", &GameEvent::Raise);
}

void GameEvent::Raise() {
    for (size_t index = eventListeners.size(); index-- > 0;) {
        // A response may unregister several listeners at once, leaving the index past the end. If
        // the last of three removes all three, the two remaining turns are skipped.
        if (index >= eventListeners.size()) continue;
        if (const Ref<GameEventListener> listener = eventListeners[index]) listener->OnEventRaised();
    }
}

void GameEvent::RegisterListener(GameEventListener& listener) {
    if (std::ranges::find(eventListeners, Ref(listener)) == eventListeners.end()) eventListeners.emplace_back(listener);
}

void GameEvent::UnregisterListener(GameEventListener& listener) {
    std::erase(eventListeners, Ref(listener));
}

void GameEventListener::Describe(TypeBuilder<GameEventListener>& type) {
    type.Base<Component>().Field("Event", &GameEventListener::Event).Field("Response", &GameEventListener::Response);
}

void GameEventListener::OnEnabled() {
    if (Event) Event->RegisterListener(*this);
}

void GameEventListener::OnDisabled() {
    // Leaves the event that is set now, so Event must not be swapped while the listener is
    // enabled.
    if (Event) Event->UnregisterListener(*this);
}

void ApiRequestHandler::Describe(TypeBuilder<ApiRequestHandler>& type) {
    type.Field("RequestUrl", &ApiRequestHandler::RequestUrl)
        .Field("OnRequestCompleted", &ApiRequestHandler::OnRequestCompleted);
}

void ApiRequestHandler::Send(Component& component) {
    // The event is passed as a parameter because a coroutine keeps its parameters, whereas
    // captures would end with this temporary lambda. The handler itself need not outlive the wait.
    component.StartRoutine([](std::shared_ptr<GameEvent> completed) -> Routine {
        for (int wait = 0; wait < Waits; ++wait) co_await WaitForSeconds(WaitSeconds);
        if (completed) completed->Raise();
    }(OnRequestCompleted));
}

}  // namespace Praxim
