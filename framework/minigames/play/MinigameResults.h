/*
 * Carries the outcome of playing an element from the panel to whoever asked for it. The base
 * result takes the panel from its context once, at construction, and shares ownership of the
 * element. A templated layer adds a checked way back to the element's own type, and the
 * multiple-choice result adds the chosen answers. Results travel as pointers to the base, and
 * receivers cast them to the kind they expect.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/ui/panels/ISupervisedPanel.h"

namespace Praxim {

/// Whatever plays or played an element: it names the panel.
class IMinigameContext {
public:
    virtual Ref<ISupervisedPanel> Panel() const = 0;

protected:
    // Protected and not virtual, so nobody can delete a panel or other context through this
    // interface.
    ~IMinigameContext() = default;
};

/// What playing one element gave. Shared, since it outlives the panel that made it.
class MinigameElementResult {
public:
    // The context is only read here and not kept, so the result does not depend on its lifetime.
    MinigameElementResult(const IMinigameContext& context, std::shared_ptr<MinigameElementBase> element)
        : panel(context.Panel()), element(std::move(element)) {}
    // Being virtual also makes the type polymorphic, which the `dynamic_pointer_cast` in
    // `Minigamer::Play` needs.
    virtual ~MinigameElementResult() = default;

    const std::shared_ptr<MinigameElementBase>& Element() const { return element; }
    /// The panel that played it; false once that is gone.
    const Ref<ISupervisedPanel>& Panel() const { return panel; }

private:
    Ref<ISupervisedPanel> panel;
    std::shared_ptr<MinigameElementBase> element;
};

/// The result of one kind of element.
template <std::derived_from<MinigameElementBase> T>
class MinigameElementResultOf : public MinigameElementResult {
public:
    MinigameElementResultOf(const IMinigameContext& context, std::shared_ptr<T> element)
        : MinigameElementResult(context, std::move(element)) {}

    /// Throws `InvalidCastException` for another kind.
    std::shared_ptr<T> TypedElement() const {
        // A null element fails the cast as well, so it throws too and callers never get a null
        // pointer.
        if (auto typed = std::dynamic_pointer_cast<T>(Element())) return typed;
        throw InvalidCastException("The element of this result is of another kind.");
    }
};

using HotspotResult = MinigameElementResultOf<HotspotMinigameElement>;
using InfoResult = MinigameElementResultOf<InfoMinigameElement>;

class MultipleChoiceResult final : public MinigameElementResultOf<MultipleChoiceMinigameElement> {
public:
    MultipleChoiceResult(const IMinigameContext& context, std::shared_ptr<MultipleChoiceMinigameElement> element,
                         std::vector<std::shared_ptr<MultipleChoiceAnswer>> selectedAnswers)
        : MinigameElementResultOf(context, std::move(element)), SelectedAnswers(std::move(selectedAnswers)) {}
    // Wraps the answer in a list of one; a null answer therefore gives one null entry, not an
    // empty list.
    MultipleChoiceResult(const IMinigameContext& context, std::shared_ptr<MultipleChoiceMinigameElement> element,
                         std::shared_ptr<MultipleChoiceAnswer> selectedAnswer)
        : MultipleChoiceResult(context, std::move(element),
                               std::vector<std::shared_ptr<MultipleChoiceAnswer>>{std::move(selectedAnswer)}) {}

    // The panel fills this in the order of choice. It can be changed by any holder, and since
    // results are shared, the others see the change.
    std::vector<std::shared_ptr<MultipleChoiceAnswer>> SelectedAnswers;
};

// Built directly on the base, so it accepts any kind of element and has no `TypedElement`.
class TrueFalseResult final : public MinigameElementResult {
public:
    using MinigameElementResult::MinigameElementResult;
};

}  // namespace Praxim
