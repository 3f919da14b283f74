#pragma once

#include <concepts>
#include <string>
#include <utility>

#include "engine/core/Promise.h"
#include "framework/events/bus/EventBus.h"

namespace Praxim {

/// A message that a view shows until it expires. The view keeps it (`EventBus::Share`) and watches `IsExpired`.
///
///     EventBus::Publish<ErrorNotification>(text)->Expire(3);
class Notification : public EventBus::EventMessage, public Trackable {
public:
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    bool IsExpired() const { return isExpired; }
    void MarkExpired() { isExpired = true; }
    /// Resolves once the time has passed and it has expired; at once if it already has.
    Promise Expire(float seconds);

    /// Expires every live notification of a class.
    template <std::derived_from<Notification> T = Notification>
    static void Purge() {
        Purge(EventBus::MessageClassOf<T>);
    }

protected:
    Notification();

private:
    static void Purge(const EventBus::MessageClass& type);

    bool isExpired = false;
};

class UserNotification : public Notification {
public:
    explicit UserNotification(std::string text, std::string title = {})
        : TitleContent(std::move(title)), TextContent(std::move(text)) {}

    std::string TitleContent;
    std::string TextContent;
};

class ErrorNotification : public UserNotification {
public:
    using UserNotification::UserNotification;

    bool RequiresSubscribers() const override { return true; }
};

}  // namespace Praxim
