/*
 * Holds the state of the waiting window and passes showing and hiding on to the panel on the same
 * object. Text and flags live in observables, and a step count is turned into the percentage text.
 * Each wait or notice takes a new number from one shared counter, and the tap handler of a notice
 * compares that number before it closes the window.
 */
#include "app/shell/chrome/LoadingWindow.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Button.h"

namespace Praxim {

void LoadingWindow::Describe(TypeBuilder<LoadingWindow>& type) {
    type.Base<ObservableBehaviour>()
        .Field("backgroundButton", &LoadingWindow::backgroundButton)
        .Field("onClickText", &LoadingWindow::onClickText)
        .Property("LoadingMessage", &LoadingWindow::LoadingMessage)
        .Property("IsPercentage", &LoadingWindow::IsPercentage)
        .Property("IsClickToHide", &LoadingWindow::IsClickToHide)
        .Property("ShowsPercentage", &LoadingWindow::ShowsPercentage)
        .Property("LoadingPercentage", &LoadingWindow::LoadingPercentage)
        .Method("Hide", &LoadingWindow::Hide);
}

ISupervisedPanel& LoadingWindow::Panel() {
    // Looked up on first use and kept; without a panel, showing and hiding throw.
    if (!panel) panel = GetComponent<ISupervisedPanel>();
    if (!panel) throw InvalidOperationException("The loading window needs a panel on its object");
    return *panel;
}

void LoadingWindow::Show(std::optional<std::string> message, int max) {
    const bool percentage = max > 0;
    if (percentage) {
        maxLoadingAmount = max;
        currentLoadingAmount = 0;
        SetLoadingPercentage("0");
    }
    SetIsPercentage(percentage);
    SetIsClickToHide(false);
    // Drops the handlers of an earlier notice, so that a tap during this wait runs none of them.
    if (backgroundButton) backgroundButton->OnClick().RemoveAllListeners();
    SetLoadingMessage(message.value_or(""));
    ++openings;
    Panel().Show();
}

Promise LoadingWindow::IncrementLoadingPercentage() {
    ++currentLoadingAmount;
    // Three steps give 33, 67 and 100. After a `Show` without steps the old counts remain, but
    // `ShowsPercentage` is false then.
    const float percent = currentLoadingAmount == 0 || maxLoadingAmount == 0
                              ? 0.0f
                              : static_cast<float>(currentLoadingAmount) / static_cast<float>(maxLoadingAmount) * 100;
    SetLoadingPercentage(fmt::format("{}", static_cast<int>(std::lround(percent))));
    return Promise::Resolved();
}

void LoadingWindow::Hide() {
    SetLoadingMessage("");
    Panel().Hide();
}

void LoadingWindow::SetClickToHide(std::string msg, std::string onClickTextValue, Action onClickAction) {
    // If this notice is number 5 and its action calls `Show`, the counter becomes 6; the closing
    // listener then finds 6 instead of 5 and leaves the new wait open. The action must therefore
    // be added before that listener.
    const int notice = ++openings;
    SetIsClickToHide(true);
    if (onClickText) onClickText->SetText(std::move(onClickTextValue));
    SetLoadingMessage(std::move(msg));
    if (!backgroundButton) return;
    auto& clicked = backgroundButton->OnClick();
    clicked.RemoveAllListeners();
    if (onClickAction) clicked.AddListener(std::move(onClickAction));
    clicked.AddListener({this, [this, notice] {
                             if (openings == notice) Panel().Hide();
                         }});
}

}  // namespace Praxim
