#pragma once

#include <string>

#include "engine/tween/Tween.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/Highlander.h"
#include "framework/foundation/execution/IDeferredExecution.h"

namespace Praxim {

/// A short notice that slides in from the top for a few seconds, with a button if it offers something.
class Snackbar final : public Highlander<Snackbar> {
public:
    static void Describe(TypeBuilder<Snackbar>& type);

    /// An empty button text shows no button. A notice that comes while another shows takes its place and its time.
    void Show(std::string text, std::string buttonText = {}, Action buttonCallback = nullptr);
    void Hide();
    /// Hides it, and then does what the button offered.
    void ClickButton();
    void TestSnackbar() { Show("Test of snackbar", "BUTTON"); }

    const std::string& FeedbackText() const { return feedbackText; }
    const std::string& ButtonText() const { return buttonText; }
    bool ShowButton() const { return showButton; }
    bool IsShowing() const { return isShowing; }

private:
    void MoveTo(float y);

    float defaultShowTime = 5;
    StringObservable feedbackText{this, "FeedbackText"};
    StringObservable buttonText{this, "ButtonText"};
    BoolObservable showButton{this, "ShowButton"};
    Action callback;
    bool isShowing = false;
    Tween moving;
    ExecutionHandle hiding;
};

}  // namespace Praxim
