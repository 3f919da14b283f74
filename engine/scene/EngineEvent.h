#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

/// Whether a listener stored with the scene is called when its event is raised.
enum class ListenerCallState { Off, RuntimeOnly };

/// A listener that is stored with the scene: a method to call, or a field or property to set, by name.
struct PersistentListener {
    static void Describe(TypeBuilder<PersistentListener>& type);

    /// Throws `ArgumentException` when the target has nothing of that name that takes the arguments.
    void Invoke(std::span<const Value> eventArguments) const;
    /// The method of that name that takes the most of that many arguments, or null.
    static const Method* FindMethod(const Type& type, std::string_view name, size_t argumentCount);

    Ref<EngineObject> target;
    std::string name;
    /// Passed in place of the event's own, when there are any.
    std::vector<Value> arguments;
    ListenerCallState callState = ListenerCallState::RuntimeOnly;
};

/// The part of an event that markup fills and clones copy.
class EngineEventBase {
public:
    static void Describe(TypeBuilder<EngineEventBase>& type);

    EngineEventBase() = default;
    EngineEventBase(const EngineEventBase&) = default;
    EngineEventBase& operator=(const EngineEventBase&) = default;
    virtual ~EngineEventBase() = default;

    virtual std::vector<const Type*> ArgumentTypes() const = 0;

    std::span<const PersistentListener> PersistentListeners() const { return persistent; }
    void AddPersistentListener(PersistentListener listener) { persistent.push_back(std::move(listener)); }
    void SetPersistentListenerState(size_t index, ListenerCallState state) { persistent.at(index).callState = state; }

protected:
    void InvokePersistent(std::span<const Value> arguments) const;

private:
    std::vector<PersistentListener> persistent;
};

/// An event that is raised by its owner. The listeners stored with the scene run first, then the others in the order
/// added, over a snapshot. A listener's exception ends the raise and reaches the raiser.
template <class... Args>
class EngineEvent : public EngineEventBase {
public:
    using Listener = ActionOf<Args...>;

    void AddListener(Listener listener) { Edit().push_back(std::move(listener)); }
    /// Removes it however often it was added.
    void RemoveListener(const Listener& listener) {
        if (HasListener(listener)) std::erase(Edit(), listener);
    }
    /// Those stored with the scene stay.
    void RemoveAllListeners() { listeners.reset(); }
    bool HasListener(const Listener& listener) const {
        return listeners && std::find(listeners->begin(), listeners->end(), listener) != listeners->end();
    }
    bool HasListeners() const { return (listeners && !listeners->empty()) || !PersistentListeners().empty(); }
    /// Those added by code; the ones stored with the scene are not counted.
    size_t RuntimeListenerCount() const {
        return listeners ? std::ranges::count_if(*listeners, [](const Listener& each) { return bool(each); }) : 0;
    }

    void Invoke(Args... args) const {
        const auto snapshot = listeners;
        if (!PersistentListeners().empty()) InvokePersistent(std::array<Value, sizeof...(Args)>{Value(args)...});
        if (!snapshot) return;
        for (const Listener& listener : *snapshot) listener(args...);
    }

    std::vector<const Type*> ArgumentTypes() const override { return {&TypeOf<Detail::Stored<Args>>()...}; }

private:
    /// The list to change: a copy of it while a raise walks it, and rid of the listeners whose owners are gone.
    std::vector<Listener>& Edit() {
        if (!listeners || listeners.use_count() > 1) {
            listeners.reset(listeners ? new std::vector<Listener>(*listeners) : new std::vector<Listener>());
        }
        if (listeners->size() == listeners->capacity()) std::erase_if(*listeners, std::logical_not<>());
        return *listeners;
    }

    std::shared_ptr<std::vector<Listener>> listeners;
};

}  // namespace Praxim
