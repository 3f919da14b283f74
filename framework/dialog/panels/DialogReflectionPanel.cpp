/*
 * Puts a dialog's reflection line on screen and holds the close button back until the line has
 * been visible for a while. An event from the bus clears the old text, sets one-time listeners on
 * the panel's transitions and starts the show; unless the panel is up already, the end of that
 * show brings the text and starts the timer that enables the close command. Closing hides the
 * panel, and the end of the hide marks the event as read. The bus subscription follows the enabled
 * flag through SetEnabled, OnEnabled and OnDisabled, which share `subscribed`.
 */
#include "framework/dialog/panels/DialogReflectionPanel.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/dialog/DialogReflectionEvent.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/components/ComponentExtensions.h"
#include "framework/foundation/components/EngineEventExtensions.h"
#include "framework/foundation/execution/Execute.h"

namespace Praxim {
namespace {

constexpr float CloseDelaySeconds = 2;

}  // namespace

void DialogReflectionPanel::Describe(TypeBuilder<DialogReflectionPanel>& type) {
    type.Base<ObservablePanel>()
        .Property("ReflectionTitle", &DialogReflectionPanel::ReflectionTitle,
                  &DialogReflectionPanel::SetReflectionTitle)
        .Property("ReflectionText", &DialogReflectionPanel::ReflectionText)
        .Property("HasImage", &DialogReflectionPanel::HasImage, &DialogReflectionPanel::SetHasImage)
        .Property("Image", &DialogReflectionPanel::Image, &DialogReflectionPanel::SetImage)
        .Property("CloseReflectionPanelCommand",
                  [](DialogReflectionPanel& panel) -> CommandBase* { return &panel.CloseReflectionPanelCommand(); });
}

ButtonCommand& DialogReflectionPanel::CloseReflectionPanelCommand() {
    // Built on first use, so bindings and the panel's own code share one command whichever asks
    // first. Its delegate asks CanClosePanel, a condition separate from the enabled flag that the
    // timer sets.
    if (!closeReflectionPanelCommand) {
        closeReflectionPanelCommand = std::make_unique<ButtonCommand>(
            Action(this, &DialogReflectionPanel::ClosePanel),
            ButtonCommand::CanExecuteDelegate(this, [this] { return CanClosePanel(); }));
    }
    return *closeReflectionPanelCommand;
}

void DialogReflectionPanel::OnCreated() {
    ObservablePanel::OnCreated();
    const Ref<ISupervisedPanel> own = Supervised();
    const Ref<ISupervisedPanel> child = ComponentExtensions::GetChildComponent<ISupervisedPanel>(*this);
    if (!own) return;
    PanelTransitionEvents& events = own->Events();
    // The child panel stays out of sight while this one moves: it hides as a show starts, appears
    // when the show completes and hides again as the hide starts.
    if (child) {
        events.OnShowStart.AddListener({this, [child] {
                                            if (child) child->Hide();
                                        }});
        events.OnShowComplete.AddListener({this, [child] {
                                               if (child) child->Show();
                                           }});
        events.OnHideStart.AddListener({this, [child] {
                                            if (child) child->Hide();
                                        }});
    }
    // CanClosePanel depends on the transition state, so the command is told to ask again at each
    // of these moments.
    const Action reevaluate(this, [this] { CloseReflectionPanelCommand().RaiseCanExecuteChanged(); });
    events.OnShowStart.AddListener(reevaluate);
    events.OnHideStart.AddListener(reevaluate);
    events.OnShowComplete.AddListener(reevaluate);
}

void DialogReflectionPanel::SetEnabled(bool value) {
    if (value == Enabled()) return;
    // The flag has to change before OnDisabled is called by hand below, because OnDisabled returns
    // early while Enabled() is still true.
    Component::SetEnabled(value);
    // An inactive object hears of no change of the flag; the subscription follows it all the same.
    if (!Object().ActiveInHierarchy()) value ? OnEnabled() : OnDisabled();
}

void DialogReflectionPanel::OnEnabled() {
    // An object that was inactive while enabled is still subscribed when it comes back; this
    // prevents a second subscription.
    if (subscribed) return;
    subscribed = true;
    EventBus::Subscribe(this, &DialogReflectionPanel::HandleReflectionEvent);
}

void DialogReflectionPanel::OnDisabled() {
    // An object made inactive keeps listening while the component stays enabled.
    if (Enabled() || !subscribed) return;
    subscribed = false;
    EventBus::Unsubscribe(this, &DialogReflectionPanel::HandleReflectionEvent);
}

void DialogReflectionPanel::OnDestroyed() {
    EventBus::Unsubscribe(this, &DialogReflectionPanel::HandleReflectionEvent);
    ObservablePanel::OnDestroyed();
}

void DialogReflectionPanel::HandleReflectionEvent(DialogReflectionEvent& message) {
    reflectionText.Set("");
    // The listeners below can run after this handler has returned, so they share ownership of the
    // event instead of keeping the reference.
    const auto reflection = std::static_pointer_cast<DialogReflectionEvent>(message.shared_from_this());
    // Closing waits for this line's own two seconds, not for those of a line before it.
    if (closeEnabling) closeEnabling->Cancel();
    const Action showText(this, [this, reflection] {
        reflectionText.Set(reflection->Text());
        closeEnabling =
            Execute::Delayed(CloseDelaySeconds, {this, [this] { CloseReflectionPanelCommand().SetEnabled(true); }});
    });
    const Ref<ISupervisedPanel> own = Supervised();
    // A panel that is shown already completes no show before it has hidden: its line shows at once.
    const bool shown = own && own->State() == TransitionState::Shown;
    if (own) {
        EngineEventExtensions::AddOneTimeListener(own->Events().OnHideComplete,
                                                  {this, [reflection] { reflection->MarkRead(); }});
        if (!shown) EngineEventExtensions::AddOneTimeListener(own->Events().OnShowComplete, showText);
    }
    // Disabled before the text goes out, because showText starts the countdown: a show that
    // completes after 1 second lets the panel close from second 3.
    CloseReflectionPanelCommand().SetEnabled(false);
    if (shown) showText();
    Show();
}

bool DialogReflectionPanel::CanClosePanel() const {
    const Ref<ISupervisedPanel> own = Supervised();
    return own && own->State() == TransitionState::Shown;
}

void DialogReflectionPanel::ClosePanel() {
    Hide();
}

void ReflectionPanelBase::Describe(TypeBuilder<ReflectionPanelBase>& type) {
    type.Base<ObservableBehaviour>().Field("HasReadReflection", &ReflectionPanelBase::HasReadReflection);
}

// The node is not used here. Showing resets the flag, so a reflection shown a second time has to
// be read again.
void ReflectionPanelBase::ShowReflection(const DialogNode&) {
    HasReadReflection = false;
}

void ReflectionPanelBase::HideReflection() {
    HasReadReflection = true;
}

}  // namespace Praxim
