#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/events/commands/Command.h"
#include "framework/minigames/play/MinigameContext.h"
#include "framework/minigames/play/MinigameHandlerPanel.h"
#include "framework/services/texts/Localizer.h"
#include "framework/ui/components/SelectableListAlternative.h"

namespace Praxim::MinigamePanels {

class MediaElementView;

/// Sets a panel's question and its text, and announces both.
void SetQuestion(ObservableBehaviour& panel, std::optional<MediaElement>& question, StringObservable& questionText,
                 const MediaElement& value);

/// The framework's own panels, which play single elements that the bus asks for: the developer harness plays with
/// them, while the quiz application has panels of its own.

/// The one result promise that a panel keeps: each request begins a new one, and it is resolved once.
class PendingResult {
public:
    using Result = std::shared_ptr<MinigameElementResult>;

    PromiseOf<Result> Begin() { return promise.emplace(); }
    /// Does nothing when no request waits.
    void Resolve(const Result& result) {
        if (!promise) return;
        const PromiseOf<Result> pending = *std::exchange(promise, std::nullopt);
        pending.Resolve(result);
    }

private:
    std::optional<PromiseOf<Result>> promise;
};

/// A panel that also plays the elements of the contexts of its kind, which it takes from when it is enabled until the
/// component itself is disabled. Its results go to the context that it holds, then to the request.
template <std::derived_from<MinigameElementBase> TElement, std::derived_from<MinigameContext> TContext>
class ContextMinigamePanel : public MinigameHandlerPanel<TElement> {
public:
    using ContextHandler = MinigameContextHandler<TContext>;
    using Base = MinigameHandlerPanel<TElement>;

protected:
    void OnCreated() override {
        Base::OnCreated();
        contextHandler = std::make_unique<ContextHandler>(
            ActionOf<const typename ContextHandler::Wrapper&>(this, &ContextMinigamePanel::OnContext));
    }
    void OnEnabled() override {
        Base::OnEnabled();
        if (contextHandler) contextHandler->Enlist();
    }
    void OnDisabled() override {
        Base::OnDisabled();
        if (!this->Enabled() && contextHandler) contextHandler->Suspend();
    }

    PromiseOf<typename Base::Result> BeginResult() { return pending.Begin(); }
    template <class TResult>
    void HandOver(const std::shared_ptr<TResult>& result) {
        if (contextHandler) {
            if (const typename ContextHandler::Wrapper request = contextHandler->Request()) {
                request->Input()->SetResult(result);
                request->Complete(request->Input());
            }
        }
        pending.Resolve(result);
    }

private:
    void OnContext(const typename ContextHandler::Wrapper& request) {
        const std::shared_ptr<TContext>& context = request->Input();
        MinigameContext::SetPanel(*context, this->Supervised());
        if (auto element = std::dynamic_pointer_cast<TElement>(context->Data())) this->Populate(std::move(element));
        this->Show();
    }

    PendingResult pending;
    std::unique_ptr<ContextHandler> contextHandler;
};

/// Shows an info page, and resolves once the learner has acknowledged it, which the page allows once its media has
/// arrived.
class InfoPanel final : public MinigameHandlerPanel<InfoMinigameElement> {
public:
    static void Describe(TypeBuilder<InfoPanel>& type);

    bool CanAcknowledgeInfo() const { return canAcknowledgeInfo; }
    ButtonCommand& AcknowledgeInfoCommand();
    void AcknowledgeInfo();

protected:
    void OnPopulate(const std::shared_ptr<InfoMinigameElement>& element) override;
    PromiseOf<Result> HandleRequest(std::shared_ptr<InfoMinigameElement> element) override;

private:
    Ref<MediaElementView> infoView;
    PendingResult pending;
    BoolObservable canAcknowledgeInfo{this, "CanAcknowledgeInfo", false};
    std::unique_ptr<ButtonCommand> acknowledgeInfoCommand;
};

/// One of the two buttons of a true/false statement, standing for its value.
class SelectableTrueFalseAnswer final : public SelectableListAlternativeOf<bool> {
public:
    static void Describe(TypeBuilder<SelectableTrueFalseAnswer>& type);

    bool Value() const { return value; }

private:
    bool value = true;
};

/// A true/false statement: the right button publishes the element's gains, the wrong one its losses.
class TrueFalsePanel final : public MinigameHandlerPanel<TrueFalseMinigameElement>, public ILocalizable {
public:
    static void Describe(TypeBuilder<TrueFalsePanel>& type);

    const std::string& PanelTitle() const { return panelTitle; }
    const std::optional<MediaElement>& Question() const { return question; }
    void Localize() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPopulate(const std::shared_ptr<TrueFalseMinigameElement>& element) override;
    PromiseOf<Result> HandleRequest(std::shared_ptr<TrueFalseMinigameElement> element) override;

private:
    void OnAnswerSelected(SelectableListAlternative& selected);

    Ref<SelectableTrueFalseAnswer> trueSelectable;
    Ref<SelectableTrueFalseAnswer> falseSelectable;
    StringObservable panelTitle{this, "PanelTitle", "True or False?"};
    std::optional<MediaElement> question;
    StringObservable questionText{this, "QuestionText"};
    PendingResult pending;
};

/// Ranking has no panel of the framework yet: every request fails, and no element is valid.
class RankingPanel final : public MinigameHandlerPanel<RankingMinigameElement> {
public:
    static void Describe(TypeBuilder<RankingPanel>& type);

protected:
    bool ValidateElement(const RankingMinigameElement& element, std::string& error) override;
    void OnPopulate(const std::shared_ptr<RankingMinigameElement>& element) override;
    PromiseOf<Result> HandleRequest(std::shared_ptr<RankingMinigameElement> element) override;
};

/// Nor has user input: every request fails.
class UserInputPanel final : public MinigameHandlerPanel<UserInputMinigameElement> {
public:
    static void Describe(TypeBuilder<UserInputPanel>& type);

protected:
    void OnPopulate(const std::shared_ptr<UserInputMinigameElement>& element) override;
    PromiseOf<Result> HandleRequest(std::shared_ptr<UserInputMinigameElement> element) override;
};

}  // namespace Praxim::MinigamePanels
