/*
 * Keeps the one sign-in attempt of a panel as a promise: HandleScheme hands it out, and
 * CompleteScheme or Abort settles it. It also remembers the published errors so that they can be
 * withdrawn together.
 */
#include "framework/backend/login/LoginSchemeHandler.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"
#include "framework/events/bus/Notification.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void LoginSchemeHandler::Describe(TypeBuilder<LoginSchemeHandler>& type) {
    type.Base<ObservablePanel>().Property("InProgress", &LoginSchemeHandler::InProgress);
}

PromiseOf<LoginFlow::LoginCompletion> LoginSchemeHandler::HandleScheme(LoginFlow::Type type) {
    if (!InProgress()) pending = PromiseOf<LoginFlow::LoginCompletion>();
    // Copied before the handler runs, so the caller gets this attempt even if it is settled during
    // the call.
    const auto attempt = *pending;
    HandleLoginScheme(type);
    return attempt;
}

void LoginSchemeHandler::CompleteScheme(LoginFlow::LoginCompletion completion) {
    // A completion without a pending attempt is dropped, for example when a response arrives after
    // Abort.
    if (InProgress()) pending->Resolve(std::move(completion));
}

void LoginSchemeHandler::Abort() {
    if (InProgress()) pending->Reject(PromiseCancelledException("Aborted by user"));
}

bool LoginSchemeHandler::CanHandleScheme(LoginFlow::Type type) const {
    const auto handled = HandledLoginFlows();
    return std::ranges::find(handled, type) != handled.end();
}

void LoginSchemeHandler::PublishError(std::string_view token, float seconds) {
    auto notification = EventBus::Publish<ErrorNotification>(Texts::Get(token));
    if (seconds > 0) notification->Expire(seconds).Done();
    // Kept even when it has a time limit, so that ExpireErrors can take it down earlier.
    publishedErrorNotifications.push_back(std::move(notification));
}

void LoginSchemeHandler::ExpireErrors() {
    for (const auto& notification : publishedErrorNotifications) notification->MarkExpired();
    publishedErrorNotifications.clear();
}

}  // namespace Praxim
