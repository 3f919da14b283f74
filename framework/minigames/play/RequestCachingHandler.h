#pragma once

#include <memory>
#include <utility>

#include "framework/events/bus/ReplyRequest.h"
#include "framework/minigames/model/MinigameException.h"
#include "framework/minigames/play/WaitingRequests.h"

namespace Praxim {

/// A request handler that holds one request at a time, and takes no other until that one is answered. Its owner
/// answers through the wrapper that the delegate is given, which lets go of the request before answering it, so that
/// the answer may bring the next one. What it turns down meanwhile its owner may offer again (`WaitingRequests`).
template <class TIn, class TOut>
class RequestCachingHandler : public EventBus::ReplyRequestHandler<TIn, TOut> {
public:
    using Base = EventBus::ReplyRequestHandler<TIn, TOut>;

    /// Stands for the held request.
    class RequestWrapper final : public IReplyRequest<TIn, TOut>, public std::enable_shared_from_this<RequestWrapper> {
    public:
        RequestWrapper(RequestCachingHandler& handler, typename Base::RequestPointer request)
            : handler(&handler), owner(handler.GetLifetime()), request(std::move(request)) {}

        const TIn& Input() const override { return request->Input(); }
        void Complete(TOut result) override {
            const auto self = this->shared_from_this();
            Release();
            request->Complete(std::move(result));
        }
        void Fail(Error error) override {
            const auto self = this->shared_from_this();
            Release();
            request->Fail(std::move(error));
        }

    private:
        void Release() {
            if (owner.IsAlive() && handler->held.get() == this) handler->held.reset();
        }

        /// Checked against `owner` before each use.
        RequestCachingHandler* handler;
        Lifetime owner;
        typename Base::RequestPointer request;
    };

    using Wrapper = std::shared_ptr<RequestWrapper>;

    /// `accepts`, if given, must also agree to a request; while `busy` says so, it takes none, as while it holds one.
    explicit RequestCachingHandler(ActionOf<const Wrapper&> onRequest, Delegate<bool(const TIn&)> accepts = nullptr,
                                   Delegate<bool()> busy = nullptr)
        : onRequest(std::move(onRequest)), accepts(std::move(accepts)), busy(std::move(busy)) {}

    /// The held request, or null.
    Wrapper Request() const { return held; }
    bool HasRequest() const { return held != nullptr; }
    /// Lets go of the held request without answering it.
    void Clear() { held.reset(); }

protected:
    bool ShouldHandleRequest(const typename Base::RequestInput& request) override {
        if (accepts.IsSet() && !accepts(request.Input())) return false;
        if (held || (busy.IsSet() && busy())) {
            WaitingRequests::NoteBusyDecline();
            return false;
        }
        return true;
    }

    void Receive(typename Base::RequestPointer request) override {
        held = std::make_shared<RequestWrapper>(*this, std::move(request));
        const Wrapper wrapper = held;
        onRequest(wrapper);
    }

private:
    ActionOf<const Wrapper&> onRequest;
    Delegate<bool(const TIn&)> accepts;
    Delegate<bool()> busy;
    Wrapper held;
};

/// Takes every request for a context. A newer one takes the place of the held one, whose requester is told so rather
/// than left waiting.
template <class TContext>
class MinigameContextHandler final
    : public RequestCachingHandler<std::shared_ptr<TContext>, std::shared_ptr<TContext>> {
public:
    using Cached = RequestCachingHandler<std::shared_ptr<TContext>, std::shared_ptr<TContext>>;
    using Cached::Cached;

protected:
    bool ShouldHandleRequest(const typename Cached::Base::RequestInput&) override { return true; }

    void Receive(typename Cached::Base::RequestPointer request) override {
        if (const typename Cached::Wrapper replaced = this->Request()) {
            replaced->Fail(MinigameException("Another context has taken the place of this one."));
        }
        Cached::Receive(std::move(request));
    }
};

}  // namespace Praxim
