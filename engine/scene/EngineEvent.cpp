/*
 * Calls the listeners stored with an event by name, through reflection. A listener passes its own
 * stored arguments if it has any, and the event's otherwise. Where no method fits, the member of
 * that name is set to the first argument.
 */
#include "engine/scene/EngineEvent.h"

#include <fmt/format.h>

namespace Praxim {

void PersistentListener::Describe(TypeBuilder<PersistentListener>& type) {
    type.Field("target", &PersistentListener::target)
        .Field("name", &PersistentListener::name)
        .Field("arguments", &PersistentListener::arguments);
}

void PersistentListener::Invoke(std::span<const Value> eventArguments) const {
    if (!target) return;
    const Instance self = Instance::Of(*target);
    const std::span<const Value> passed = arguments.empty() ? eventArguments : arguments;
    if (const Method* method = FindMethod(self.GetType(), name, passed.size())) return method->Invoke(self, passed);
    const Member* member = self.GetType().FindMember(name);
    if (!member || passed.empty()) {
        throw ArgumentException(fmt::format("{} has no method {} that takes the arguments.", target->ToString(), name));
    }
    member->Set(self, passed.front());
}

const Method* PersistentListener::FindMethod(const Type& type, std::string_view name, size_t argumentCount) {
    const Method* best = nullptr;
    for (const Method* method : type.FindMethods(name)) {
        const size_t count = method->Parameters().size();
        // The method that takes the most of the arguments wins, and the first found on a tie: for
        // one argument, overloads with none, one and two parameters yield the one with one.
        if (count <= argumentCount && (!best || count > best->Parameters().size())) best = method;
    }
    return best;
}

void EngineEventBase::Describe(TypeBuilder<EngineEventBase>& type) {
    type.Field("listeners", &EngineEventBase::persistent);
}

void EngineEventBase::InvokePersistent(std::span<const Value> arguments) const {
    // Runs over a copy, since a listener may change the list. What one throws reaches the caller,
    // and the later ones are not called.
    for (const PersistentListener& listener : std::vector(persistent)) {
        if (listener.callState != ListenerCallState::Off) listener.Invoke(arguments);
    }
}

}  // namespace Praxim
