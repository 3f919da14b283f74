#pragma once

#include <string>

#include "engine/core/Color.h"
#include "framework/dialog/feedback/FeedbackEventMessage.h"
#include "framework/events/binding/Observable.h"
#include "framework/ui/panels/ObservablePanel.h"

namespace Praxim {

/// Shows one feedback message at a time, with its title and background colour, for the time given or the time its
/// text takes to read. One that comes while another shows waits until the other has hidden.
class FeedbackHandlerPanel final : public ObservablePanel {
public:
    static void Describe(TypeBuilder<FeedbackHandlerPanel>& type);

    /// A display time below 0.01 s is estimated from the text.
    void ShowFeedback(const std::string& text, float displayTime, const std::optional<std::string>& title,
                      std::optional<Color> color = {});
    void HandleFeedbackMessage(FeedbackEventMessage& message);

    const std::string& TitleText() const { return titleText; }
    const std::string& FeedbackText() const { return feedbackText; }
    Color GetColor() const { return color; }
    bool IsVisible() const { return isVisible; }
    /// The panel that shows and hides the message.
    Ref<ISupervisedPanel> Panel();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void OnHideComplete();

    Color defaultColor = Color(1, 1, 1);
    std::string nextTitleTextString, nextTextString;
    /// A message waits to be shown, even one with the text that is showing.
    bool hasNext = false;
    Color nextColor = Color(1, 1, 1);
    double hideFeedbackTime = 0;
    Ref<ISupervisedPanel> messagePanel;
    StringObservable titleText{this, "TitleText"};
    StringObservable feedbackText{this, "FeedbackText"};
    ColorObservable color{this, "Color", Color(1, 1, 1)};
    bool isVisible = false;
};

}  // namespace Praxim
