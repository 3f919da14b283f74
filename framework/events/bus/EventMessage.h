#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <utility>

namespace Praxim::EventBus {

/// The base of everything that travels on the bus. A message class needs no description and no registration.
class EventMessage : public std::enable_shared_from_this<EventMessage> {
public:
    virtual ~EventMessage() = default;

    bool IsPublished() const { return isPublished; }
    /// Returns true only the first time.
    bool MarkAsPublished() { return !std::exchange(isPublished, true); }

    /// Whether it is an error that nobody has ever subscribed to its class or to one of its bases.
    virtual bool RequiresSubscribers() const { return false; }
    virtual bool AllowRepublish() const { return false; }

    /// For the log: by default the name of its class.
    virtual std::string ToString() const;

protected:
    EventMessage() = default;
    /// A copy is a new message, not yet published.
    EventMessage(const EventMessage&) : enable_shared_from_this() {}
    EventMessage& operator=(const EventMessage&) { return *this; }

    /// Whether its sender waits for an answer, so that subscribers who have all left count as none.
    virtual bool AwaitsAnswer() const { return false; }
    virtual void OnPublishedWithNoSubscribers() {}

private:
    friend class EventAggregator;

    bool isPublished = false;
};

template <class T>
concept Message = std::derived_from<T, EventMessage>;

/// Lets a handler keep the message that it was given.
template <Message T>
std::shared_ptr<T> Share(T& message) {
    return {message.shared_from_this(), &message};
}

}  // namespace Praxim::EventBus

namespace Praxim {

/// A plain message that carries one value.
template <class T>
class DataEventMessage : public EventBus::EventMessage {
public:
    explicit DataEventMessage(T data) : data(std::move(data)) {}

    const T& Data() const { return data; }

private:
    T data;
};

}  // namespace Praxim
