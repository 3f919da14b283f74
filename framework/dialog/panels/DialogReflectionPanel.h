#pragma once

#include <memory>

#include "framework/events/binding/Observable.h"
#include "framework/events/commands/Command.h"
#include "framework/foundation/execution/IDeferredExecution.h"
#include "framework/ui/panels/ObservablePanel.h"

namespace Praxim {

class DialogReflectionEvent;
struct DialogNode;

/// Shows a line that the learner is to reflect on. It can be closed two seconds after its text has appeared, and
/// once it has hidden, the reflection counts as read and the dialog goes on.
class DialogReflectionPanel final : public ObservablePanel {
public:
    static void Describe(TypeBuilder<DialogReflectionPanel>& type);

    void HandleReflectionEvent(DialogReflectionEvent& message);
    /// While the panel is shown and not moving.
    bool CanClosePanel() const;
    void ClosePanel();
    ButtonCommand& CloseReflectionPanelCommand();

    /// Subscription follows the flag, also while the object is inactive.
    void SetEnabled(bool value);

    /// The scene sets the title and the picture; the panel sets only the text.
    const std::string& ReflectionTitle() const { return reflectionTitle; }
    void SetReflectionTitle(std::string value) { reflectionTitle.Set(std::move(value)); }
    const std::string& ReflectionText() const { return reflectionText; }
    bool HasImage() const { return hasImage; }
    void SetHasImage(bool value) { hasImage.Set(value); }
    const std::shared_ptr<Sprite>& Image() const { return image; }
    void SetImage(std::shared_ptr<Sprite> value) { image.Set(std::move(value)); }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    StringObservable reflectionTitle{this, "ReflectionTitle"};
    StringObservable reflectionText{this, "ReflectionText"};
    BoolObservable hasImage{this, "HasImage"};
    SpriteObservable image{this, "Image"};
    std::unique_ptr<ButtonCommand> closeReflectionPanelCommand;
    /// Allows closing two seconds after the line has appeared.
    ExecutionHandle closeEnabling;
    bool subscribed = false;
};

/// A view that only keeps whether the learner has read the reflection it shows.
class ReflectionPanelBase : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<ReflectionPanelBase>& type);

    virtual void ShowReflection(const DialogNode& node);
    virtual void HideReflection();
    bool HasReadReflection = false;
};

}  // namespace Praxim
