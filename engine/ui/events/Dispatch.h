#pragma once

#include <functional>

#include "engine/scene/SceneObject.h"
#include "engine/ui/events/Handlers.h"

namespace Praxim {

/// Puts a question to an object's enabled handlers of one kind until one says yes. What a handler throws is logged.
template <class Handler, class Question>
bool Ask(const Ref<SceneObject>& object, Question question) {
    if (!object) return false;
    for (const Ref<Handler>& handler : object->GetComponents<Handler>()) {
        const Ref<Component> component = handler.template As<Component>();
        if (!component || !component->IsActiveAndEnabled()) continue;
        bool yes = false;
        Guarded([&] { yes = std::invoke(question, *handler); }, component.Get());
        if (yes) return true;
    }
    return false;
}

/// Calls all of an object's enabled handlers: `Send(object, &IClickHandler::OnPointerClick, PointerData())`.
template <class Handler, class... Args>
void Send(const Ref<SceneObject>& object, void (Handler::*method)(const Args&...), const Args&... args) {
    Ask<Handler>(object, [&](Handler& handler) {
        (handler.*method)(args...);
        return false;
    });
}

/// The object, or its nearest ancestor, that has an enabled handler of one kind.
template <class Handler>
Ref<SceneObject> NearestHandler(Ref<SceneObject> object) {
    while (object && !Ask<Handler>(object, [](Handler&) { return true; })) object = object->Parent();
    return object;
}

}  // namespace Praxim
