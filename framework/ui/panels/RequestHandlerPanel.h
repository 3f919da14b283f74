#pragma once

#include <memory>

#include "framework/events/bus/ReplyRequest.h"
#include "framework/services/launch/AutoInitializer.h"
#include "framework/ui/panels/ObservablePanel.h"

namespace Praxim {

/// A panel that answers the bus's reply requests of its types: those that `ShouldHandleRequest` accepts go to
/// `HandleRequest`, and it answers later through `Request`. It takes requests from its creation, or from the first
/// `Initialize`, until it is destroyed.
template <class TIn, class TOut>
class RequestHandlerPanel : public ObservablePanel, public IInitializable {
public:
    using Handler = EventBus::DelegatedReplyRequestHandler<TIn, TOut>;

    /// Runs once, however often it is called.
    void Initialize() final {
        if (isInitialized || isInitializing) return;
        isInitializing = true;
        Enlist();
        OnIntialize();
        isInitializing = false;
        isInitialized = true;
    }

    void Enlist() {
        if (!requestHandler) {
            requestHandler = std::make_unique<Handler>(
                Delegate<bool(const IReplyRequestInput<TIn>&)>(this, &RequestHandlerPanel::ShouldHandleRequest),
                ActionOf<const IReplyRequestInput<TIn>&>(this, &RequestHandlerPanel::HandleRequest));
        }
        requestHandler->Enlist();
    }

    /// It takes no requests until it is enlisted again.
    void Suspend() {
        if (requestHandler) requestHandler->Suspend();
    }

    /// The last request that it took, answered or not; null before the first.
    IReplyRequest<TIn, TOut>* Request() const {
        return requestHandler && requestHandler->HasRequest() ? &requestHandler->Request() : nullptr;
    }

protected:
    RequestHandlerPanel() = default;

    virtual void OnIntialize() {}
    virtual bool ShouldHandleRequest(const IReplyRequestInput<TIn>& request) = 0;
    virtual void HandleRequest(const IReplyRequestInput<TIn>& request) = 0;

    void OnCreated() override { Initialize(); }
    void OnDestroyed() override { Suspend(); }

private:
    std::unique_ptr<Handler> requestHandler;
    bool isInitializing = false;
    bool isInitialized = false;
};

}  // namespace Praxim
