#pragma once

#include <memory>
#include <utility>

#include "engine/core/Promise.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/OrvaneException.h"

namespace Praxim {

enum class ReplyRequestState { Unhandled, Processing, Complete, Failed };

/// No handler took a request.
struct MissingReplyRequestHandlerException : OrvaneException {
    using OrvaneException::OrvaneException;
};

template <class TIn>
class IReplyRequestInput {
public:
    virtual const TIn& Input() const = 0;

protected:
    ~IReplyRequestInput() = default;
};

template <class TOut>
class ICompletableRequest {
public:
    virtual void Complete(TOut result) = 0;
    virtual void Fail(Error error) = 0;

protected:
    ~ICompletableRequest() = default;
};

template <class TIn, class TOut>
class IReplyRequest : public IReplyRequestInput<TIn>, public ICompletableRequest<TOut> {
protected:
    ~IReplyRequest() = default;
};

namespace EventBus {

/// What `RequestReply` publishes.
template <class TIn, class TOut>
class ReplyRequestEventMessage final : public EventMessage, public IReplyRequest<TIn, TOut> {
public:
    explicit ReplyRequestEventMessage(TIn input) : input(std::move(input)) {}

    const TIn& Input() const override { return input; }
    void Complete(TOut result) override { replyPromise.Resolve(std::move(result)); }
    void Fail(Error error) override { replyPromise.Reject(std::move(error)); }

    const PromiseOf<TOut>& GetPromise() const { return replyPromise; }
    /// Says that a handler has taken it.
    void HandlingRequest() { hasHandler = true; }
    ReplyRequestState State() const {
        if (!hasHandler) return ReplyRequestState::Unhandled;
        if (replyPromise.IsPending()) return ReplyRequestState::Processing;
        return replyPromise.IsResolved() ? ReplyRequestState::Complete : ReplyRequestState::Failed;
    }

    bool RequiresSubscribers() const override { return true; }

private:
    void OnPublishedWithNoSubscribers() override {
        if (replyPromise.IsPending()) Fail(MissingReplyRequestHandlerException());
    }

    TIn input;
    PromiseOf<TOut> replyPromise;
    bool hasHandler = false;
};

/// An input together with the class of the reply that it asks for.
template <class TIn, class TOut>
struct ReplyRequest {
    TIn Input;
};

/// Asks the first enlisted handler of these two classes that accepts the input. With none, the promise is rejected with
/// `MissingReplyRequestHandlerException`.
template <class TIn, class TOut>
PromiseOf<TOut> RequestReply(TIn input) {
    const auto request = Publish(std::make_shared<ReplyRequestEventMessage<TIn, TOut>>(std::move(input)));
    if (request->State() != ReplyRequestState::Unhandled) return request->GetPromise();
    return PromiseOf<TOut>::Rejected(MissingReplyRequestHandlerException());
}
template <class TIn, class TOut>
PromiseOf<TOut> RequestReply(ReplyRequest<TIn, TOut> replyRequest) {
    return RequestReply<TIn, TOut>(std::move(replyRequest.Input));
}

/// Answers `RequestReply` while it is enlisted and alive. A component has one as a member.
template <class TInput, class TOutput>
class ReplyRequestHandler : public Trackable {
public:
    using RequestInput = IReplyRequestInput<TInput>;
    using RequestPointer = std::shared_ptr<IReplyRequest<TInput, TOutput>>;

    virtual ~ReplyRequestHandler() = default;

    void Enlist() { Subscribe(this, &ReplyRequestHandler::HandleEvent); }
    void Suspend() { Unsubscribe(this, &ReplyRequestHandler::HandleEvent); }

protected:
    virtual bool ShouldHandleRequest(const RequestInput& request) = 0;
    /// Completes or fails the request, now or later.
    virtual void Receive(RequestPointer request) = 0;

private:
    void HandleEvent(ReplyRequestEventMessage<TInput, TOutput>& message) {
        if (message.State() != ReplyRequestState::Unhandled || !ShouldHandleRequest(message)) return;
        message.HandlingRequest();
        Receive(Share(message));
    }
};

/// A handler made of two callbacks. Its owner answers through `Request`.
template <class TInput, class TOutput>
class DelegatedReplyRequestHandler : public ReplyRequestHandler<TInput, TOutput> {
public:
    using RequestInput = IReplyRequestInput<TInput>;
    using RequestPointer = std::shared_ptr<IReplyRequest<TInput, TOutput>>;

    DelegatedReplyRequestHandler(Delegate<bool(const RequestInput&)> filter, ActionOf<const RequestInput&> handler)
        : requestFilter(std::move(filter)), requestHandler(std::move(handler)) {
        if (!requestFilter.IsSet()) throw ArgumentNullException("requestFilter");
        if (!requestHandler.IsSet()) throw ArgumentNullException("requestHandler");
    }

    bool HasRequest() const { return request != nullptr; }
    /// The last one received; throws before the first.
    IReplyRequest<TInput, TOutput>& Request() const { return Require(request); }

private:
    bool ShouldHandleRequest(const RequestInput& offered) override { return requestFilter(offered); }
    void Receive(RequestPointer received) override {
        request = received;
        requestHandler(*received);
    }

    Delegate<bool(const RequestInput&)> requestFilter;
    ActionOf<const RequestInput&> requestHandler;
    RequestPointer request;
};

}  // namespace EventBus

/// Something that knows how to ask for a `TResult`.
template <class TInput, class TResult>
class ReplyRequestDefinition {
public:
    virtual ~ReplyRequestDefinition() = default;

    virtual TInput GetInput() const = 0;
    EventBus::ReplyRequest<TInput, TResult> ToReplyRequest() const { return {GetInput()}; }
};

}  // namespace Praxim
