/*
 * Shows a notice by setting its observables, sliding it into view and scheduling its own hiding;
 * hiding, by timer, call or button, drops that schedule and slides it back to 0. The isShowing
 * flag links the deferred slide with a hide that may come before it.
 */
#include "app/shell/widgets/Snackbar.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "framework/foundation/execution/Execute.h"

namespace Praxim {

void Snackbar::Describe(TypeBuilder<Snackbar>& type) {
    type.Base<ObservableBehaviour>()
        .Field("defaultShowTime", &Snackbar::defaultShowTime)
        .Property("FeedbackText", &Snackbar::FeedbackText)
        .Property("ButtonText", &Snackbar::ButtonText)
        .Property("ShowButton", &Snackbar::ShowButton)
        .Method("Hide", &Snackbar::Hide)
        .Method("ClickButton", &Snackbar::ClickButton)
        .Method("TestSnackbar", &Snackbar::TestSnackbar);
}

void Snackbar::Show(std::string text, std::string buttonTextValue, Action buttonCallback) {
    feedbackText.Set(std::move(text));
    showButton.Set(!buttonTextValue.empty());
    buttonText.Set(std::move(buttonTextValue));
    callback = std::move(buttonCallback);
    isShowing = true;
    // It rests just above its anchor, out of sight, and comes down by its own height once the new text has set it.
    Execute::OnEndOfFrame({this, [this] {
                               // A Hide in the same frame has already sent it back to 0, and this
                               // must not bring it out again.
                               if (isShowing) MoveTo(-GetRectTransform().Size().y);
                           }});
    // Otherwise the earlier notice's timer would cut this one short.
    if (hiding) hiding->Cancel();
    hiding = Execute::Delayed(defaultShowTime, {this, &Snackbar::Hide});
}

void Snackbar::Hide() {
    if (hiding) hiding->Cancel();
    hiding = nullptr;
    isShowing = false;
    MoveTo(0);
}

void Snackbar::ClickButton() {
    // Taken out first, so that a second click finds nothing to run; run after Hide, so that a
    // notice it shows stays up.
    const Action clicked = std::exchange(callback, nullptr);
    Hide();
    if (clicked) clicked();
}

void Snackbar::MoveTo(float y) {
    moving.Kill();
    moving = Tweens::AnchoredPosition(GetRectTransform(), Axis::Vertical, y, 0.5f);
}

}  // namespace Praxim
