#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/events/bus/ReplyRequest.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/play/MinigameResults.h"

namespace Praxim {

/// A request to play an element, which the panel that takes it answers with the same context and its result.
class MinigameContext {
public:
    virtual ~MinigameContext() = default;

    const Ref<ISupervisedPanel>& Panel() const { return panel; }
    const std::shared_ptr<MinigameElementBase>& Data() const { return data; }

    static void SetData(MinigameContext& context, std::shared_ptr<MinigameElementBase> element) {
        context.data = std::move(element);
    }
    static void SetPanel(MinigameContext& context, Ref<ISupervisedPanel> panel) { context.panel = std::move(panel); }

    /// Sends a new context for the element of that unique name, in any case. Throws `ArgumentOutOfRangeException` when
    /// there is none.
    template <std::derived_from<MinigameContext> TContext>
    static PromiseOf<std::shared_ptr<TContext>> Open(std::string_view uniqueName) {
        std::shared_ptr<MinigameElementBase> element = Minigame::Elements::GetByUniqueName(uniqueName);
        if (!element) throw ArgumentOutOfRangeException("Minigame not found: " + std::string(uniqueName));
        auto context = std::make_shared<TContext>();
        SetData(*context, std::move(element));
        return EventBus::RequestReply<std::shared_ptr<TContext>, std::shared_ptr<TContext>>(std::move(context));
    }

protected:
    MinigameContext() = default;

private:
    Ref<ISupervisedPanel> panel;
    std::shared_ptr<MinigameElementBase> data;
};

/// A context for one kind of element and its result.
template <class TContext, std::derived_from<MinigameElementBase> TElement, class TResult>
class MinigameContextOf : public MinigameContext {
public:
    /// Throws `InvalidCastException` for another kind of element.
    std::shared_ptr<TElement> TypedData() const {
        if (auto typed = std::dynamic_pointer_cast<TElement>(Data())) return typed;
        throw InvalidCastException("The element of this context is of another kind.");
    }

    const std::shared_ptr<TResult>& Result() const { return result; }
    /// Only the first result stays.
    void SetResult(std::shared_ptr<TResult> value) {
        if (!result) result = std::move(value);
    }

    /// Opens the element of that unique name in a new context of this kind.
    PromiseOf<std::shared_ptr<TContext>> ContinueWith(std::string_view uniqueName) const {
        return Open<TContext>(uniqueName);
    }

private:
    std::shared_ptr<TResult> result;
};

class MultipleChoiceContext final
    : public MinigameContextOf<MultipleChoiceContext, MultipleChoiceMinigameElement, MultipleChoiceResult> {};

class HotspotContext final : public MinigameContextOf<HotspotContext, HotspotMinigameElement, HotspotResult> {};

}  // namespace Praxim
