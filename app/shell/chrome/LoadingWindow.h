#pragma once

#include <optional>
#include <string>

#include "engine/core/Promise.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/Highlander.h"
#include "framework/ui/panels/ISupervisedPanel.h"

namespace Praxim {

class Button;
class TextGraphic;

/// The one modal window over everything while the application waits: a message, a step percentage if the wait has
/// steps, and a notice mode that the learner closes with a tap. The panel on its object makes the transitions.
class LoadingWindow final : public Highlander<LoadingWindow> {
public:
    static void Describe(TypeBuilder<LoadingWindow>& type);

    /// With a positive `max`, counts that many steps from 0 %; otherwise shows no percentage. No message shows none.
    void Show(std::optional<std::string> message = {}, int max = 0);
    /// One step done. Already resolved, so that it can stand as a step of a chain.
    Promise IncrementLoadingPercentage();
    void Hide();
    /// Turns the open window into a notice: a tap runs the action and then closes it, unless the action opened the
    /// window again for a wait or a notice of its own.
    void SetClickToHide(std::string msg, std::string onClickText, Action onClickAction);

    const std::string& LoadingMessage() const { return loadingMessage; }
    void SetLoadingMessage(std::string value) { loadingMessage.Set(std::move(value)); }
    bool IsPercentage() const { return isPercentage; }
    void SetIsPercentage(bool value) { isPercentage.Set(value); }
    bool IsClickToHide() const { return isClickToHide; }
    /// A notice shows no progress, whatever came before it.
    bool ShowsPercentage() const { return isPercentage && !isClickToHide; }
    void SetIsClickToHide(bool value) { isClickToHide.Set(value); }
    const std::string& LoadingPercentage() const { return loadingPercentage; }
    /// Appends the "%".
    void SetLoadingPercentage(const std::string& value) { loadingPercentage.Set(value + "%"); }

    ISupervisedPanel& Panel();

private:
    int maxLoadingAmount = 0;
    /// Counts every `Show` and notice, so that a tap closes only the notice that it answered.
    int openings = 0;
    int currentLoadingAmount = 0;
    Ref<Button> backgroundButton;
    Ref<TextGraphic> onClickText;
    StringObservable loadingMessage{this, "LoadingMessage"};
    BoolObservable isPercentage{this, "IsPercentage", false, {"ShowsPercentage"}};
    BoolObservable isClickToHide{this, "IsClickToHide", false, {"ShowsPercentage"}};
    StringObservable loadingPercentage{this, "LoadingPercentage"};
    Ref<ISupervisedPanel> panel;
};

}  // namespace Praxim
