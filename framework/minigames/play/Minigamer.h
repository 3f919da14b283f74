#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Promise.h"
#include "framework/events/bus/ReplyRequest.h"
#include "framework/minigames/play/MinigameResults.h"
#include "framework/minigames/play/WaitingRequests.h"

namespace Praxim {

class MinigameContainer;

/// Plays elements by asking the bus for a panel that takes them; callers never hold panels.
namespace Minigamer {

using Result = std::shared_ptr<MinigameElementResult>;
/// What to do with each result before the next element is played.
using ResultHandler = Delegate<Promise(const Result&)>;

/// The element of that unique name, in any case; rejected with `KeyNotFoundException` when there is none.
PromiseOf<Result> Play(std::string_view uniqueName);
/// Rejected with `ArgumentNullException` for no element, and with `MissingReplyRequestHandlerException` when no panel
/// plays elements of its kind. One that only panels busy with another element could play waits for one to be free.
PromiseOf<Result> Play(std::shared_ptr<MinigameElementBase> element);

/// Asks the panels of one kind of element, and expects one kind of result.
template <std::derived_from<MinigameElementBase> TElement, std::derived_from<MinigameElementResult> TResult>
PromiseOf<std::shared_ptr<TResult>> Play(std::shared_ptr<TElement> element) {
    if (!element) return PromiseOf<std::shared_ptr<TResult>>::Rejected(ArgumentNullException("element"));
    using Request = EventBus::ReplyRequestEventMessage<std::shared_ptr<TElement>, Result>;
    const PromiseOf<Result> reply;
    // Whether the element is settled: taken by a panel, or failed since none plays its kind. While each panel of its
    // kind is playing another it waits, and is offered again, in a message of its own, when one of them is free.
    const auto offer = [element = std::move(element), reply] {
        const int64_t declined = WaitingRequests::BusyDeclines();
        const auto request = EventBus::Publish(std::make_shared<Request>(element));
        if (request->State() == ReplyRequestState::Unhandled && request->GetPromise().IsPending()) {
            if (WaitingRequests::BusyDeclines() != declined) return false;
            reply.Reject(MissingReplyRequestHandlerException());
            return true;
        }
        request->GetPromise()
            .Then(Detached([reply](const Result& result) { reply.Resolve(result); }),
                  Detached([reply](const Error& error) { reply.Reject(error); }))
            .Done();
        return true;
    };
    if (!offer()) WaitingRequests::Add(offer);
    return reply.Then([](const Result& result) {
        auto typed = std::dynamic_pointer_cast<TResult>(result);
        if (!typed) throw InvalidCastException("The panel gave another kind of result.");
        return typed;
    });
}

/// One after another, each once the one before has been handled: by the handler or, without one, by hiding its
/// panel. The first failure ends the sequence.
PromiseOf<std::vector<Result>> PlayMany(std::vector<std::shared_ptr<MinigameElementBase>> elements,
                                        ResultHandler resultHandler = nullptr);
inline PromiseOf<std::vector<Result>> PlayAll(std::vector<std::shared_ptr<MinigameElementBase>> elements) {
    return PlayMany(std::move(elements));
}

PromiseOf<std::vector<Result>> PlayContainer(const MinigameContainer& container, ResultHandler resultHandler = nullptr);
/// Throws `ArgumentOutOfRangeException` when no container has that unique name.
PromiseOf<std::vector<Result>> PlayContainer(std::string_view uniqueName, ResultHandler resultHandler = nullptr);

}  // namespace Minigamer
}  // namespace Praxim
