#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/events/bus/EventBus.h"
#include "framework/events/relays/EventLocation.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/play/MinigameResults.h"
#include "framework/minigames/play/RequestCachingHandler.h"
#include "framework/services/scoring/ScoreEventMessage.h"
#include "framework/services/scoring/ScoringDefinition.h"
#include "framework/ui/panels/ObservablePanel.h"

namespace Praxim {

/// The base of a panel that plays one kind of element when the bus asks for it: by that kind, or by any element that
/// is of it. It holds one request at a time, however it was asked, and goes on taking requests while its object is
/// hidden, until the component itself is disabled.
template <std::derived_from<MinigameElementBase> T>
class MinigameHandlerPanel : public ObservablePanel, public IMinigameContext {
public:
    using Result = std::shared_ptr<MinigameElementResult>;
    using TypedHandler = RequestCachingHandler<std::shared_ptr<T>, Result>;
    using GenericHandler = RequestCachingHandler<std::shared_ptr<MinigameElementBase>, Result>;

    static void Describe(TypeBuilder<MinigameHandlerPanel>& type) { type.template Base<ObservablePanel>(); }

    Ref<ISupervisedPanel> Panel() const override { return Supervised(); }
    const std::shared_ptr<T>& CurrentElement() const { return currentElement; }

    /// Throws `ArgumentNullException` for no element; logs one that `ValidateElement` refuses.
    void Populate(std::shared_ptr<T> element) {
        if (!element) throw ArgumentNullException("element");
        if (std::string error; !ValidateElement(*element, error)) {
            Log::Write(this, "Element invalid: " + error, LogKind::Error);
            return;
        }
        currentElement = element;
        OnPopulate(element);
    }

    /// Publishes the score of a definition at a place; logs an id that has none.
    void PublishScore(std::string_view definitionId, const EventLocation& location) {
        if (const std::optional<ScoringDefinition> definition = ScoringDefinition::TryGet(definitionId)) {
            EventBus::Publish(definition->CreateEvent(location));
        } else {
            Log::Write(this, "Missing ScoringDefinition: " + std::string(definitionId), LogKind::Error);
        }
    }

    TypedHandler* MinigameRequestHandler() const { return typedHandler.get(); }
    GenericHandler* GenericMinigameRequestHandler() const { return genericHandler.get(); }

protected:
    virtual bool ValidateElement(const T&, std::string& error) {
        error.clear();
        return true;
    }
    virtual void OnPopulate(const std::shared_ptr<T>& element) = 0;
    /// Shows the element, and resolves with what the learner did.
    virtual PromiseOf<Result> HandleRequest(std::shared_ptr<T> element) = 0;

    void OnEnabled() override {
        ObservablePanel::OnEnabled();
        if (!typedHandler) {
            typedHandler = std::make_unique<TypedHandler>(
                ActionOf<const typename TypedHandler::Wrapper&>(this, &MinigameHandlerPanel::OnTypedRequest), nullptr,
                Delegate<bool()>(this, &MinigameHandlerPanel::IsBusy));
            genericHandler = std::make_unique<GenericHandler>(
                ActionOf<const typename GenericHandler::Wrapper&>(this, &MinigameHandlerPanel::OnGenericRequest),
                Delegate<bool(const std::shared_ptr<MinigameElementBase>&)>(this, &MinigameHandlerPanel::IsOfKind),
                Delegate<bool()>(this, &MinigameHandlerPanel::IsBusy));
        }
        typedHandler->Enlist();
        genericHandler->Enlist();
        if (const Ref<ISupervisedPanel> panel = Supervised(); panel && !std::exchange(listensForHides, true)) {
            panel->Events().OnHideComplete.AddListener({this, &MinigameHandlerPanel::TakeWaitingRequests});
        }
        TakeWaitingRequests();
    }

    void OnDisabled() override {
        ObservablePanel::OnDisabled();
        // An object that is merely hidden goes on playing what it is asked.
        if (Enabled() || !typedHandler) return;
        Log::Write(this, "Suspending " + GetType().Name());
        typedHandler->Suspend();
        genericHandler->Suspend();
    }

private:
    /// An element asked for while it played another is taken once the one before is answered and its panel hidden, as
    /// whoever asked for that one hides it when they are done with it, or at once if it was hidden already.
    void TakeWaitingRequests() {
        const Ref<ISupervisedPanel> panel = Supervised();
        if (!IsBusy() && (!panel || !panel->IsShownOrInShowTransision())) WaitingRequests::OfferAgain();
    }

    /// One element at a time, whichever way it was asked for.
    bool IsBusy() const { return typedHandler->HasRequest() || genericHandler->HasRequest(); }
    bool IsOfKind(const std::shared_ptr<MinigameElementBase>& element) const {
        return dynamic_cast<const T*>(element.get()) != nullptr;
    }

    void OnTypedRequest(const typename TypedHandler::Wrapper& request) { Answer(request, request->Input()); }
    void OnGenericRequest(const typename GenericHandler::Wrapper& request) {
        Answer(request, std::dynamic_pointer_cast<T>(request->Input()));
    }

    /// The answer reaches the requester even if this panel is gone by then.
    template <class Wrapper>
    void Answer(const Wrapper& request, std::shared_ptr<T> element) {
        PromiseOf<Result> handled;
        try {
            handled = HandleRequest(std::move(element));
        } catch (...) {
            handled = PromiseOf<Result>::Rejected(Error::Current());
        }
        const Ref<MinigameHandlerPanel> self(this);
        handled
            .Then(Detached([self, request](const Result& result) {
                      if (self) self->currentElement.reset();
                      request->Complete(result);
                      if (self) self->TakeWaitingRequests();
                  }),
                  Detached([self, request](const Error& error) {
                      Log::Write("MinigameHandlerPanel", "Failed playing the element: " + error.ToString(),
                                 LogKind::Error);
                      request->Fail(error);
                      if (self) self->TakeWaitingRequests();
                  }))
            .Done();
    }

    std::shared_ptr<T> currentElement;
    std::unique_ptr<TypedHandler> typedHandler;
    std::unique_ptr<GenericHandler> genericHandler;
    bool listensForHides = false;
};

}  // namespace Praxim
