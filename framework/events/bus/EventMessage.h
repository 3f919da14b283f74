#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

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

    /// Told by the bus when a publish found nobody subscribed to its class or to one of its bases.
    void HadNoSubscribers() { OnPublishedWithNoSubscribers(); }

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

    /// Whether a value of this class is one that is easily sent as the wrong message: a number, a flag, an
    /// enumeration, a text or a list of them, which says nothing of what it means.
    template <class U>
    static constexpr bool IsTypeErrorProneType() {
        using Plain = std::remove_cvref_t<U>;
        if constexpr (std::is_array_v<Plain>) {
            return IsTypeErrorProneType<std::remove_extent_t<Plain>>();
        } else if constexpr (IsVector<Plain>::value) {
            return IsTypeErrorProneType<typename Plain::value_type>();
        } else {
            return std::is_arithmetic_v<Plain> || std::is_enum_v<Plain> || std::is_same_v<Plain, std::string>;
        }
    }

private:
    template <class U>
    struct IsVector : std::false_type {};
    template <class U>
    struct IsVector<std::vector<U>> : std::true_type {};

    T data;
};

}  // namespace Praxim
