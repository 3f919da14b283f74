#pragma once

#include <string>

#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/ObservableBehaviour.h"

namespace Praxim {

class BindUIElementToWorldObject;
class ISupervisedPanel;
class TooltipStem;

/// The view model of a message box on a supervised panel: a title and a body to bind, and a stem that can point from
/// the box to something, also to a thing in the 3D world that it then follows.
class MessageViewModel final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<MessageViewModel>& type);

    const std::string& Title() const { return title; }
    void SetTitle(std::string value) { title.Set(std::move(value)); }
    const std::string& Body() const { return body; }
    void SetBody(std::string value) { body.Set(std::move(value)); }

    /// The panel on this object, which it needs.
    ISupervisedPanel& SupervisedPanel();
    bool IsBeingShown();
    /// Made below the box on first use, growing out of it.
    Ref<Praxim::TooltipStem> TooltipStem();
    /// On the stem's object.
    Ref<BindUIElementToWorldObject> BindToWorldObject();

    void SetTooltipArrowActive(bool activeState);
    void SetWorldObjectBinding(Ref<SceneObject> worldObject, bool dontObscureObject);
    void SetTooltipArrowPosition(Vector2 position);

private:
    StringObservable title{this, "Title"};
    StringObservable body{this, "Body"};
    Ref<Praxim::TooltipStem> tooltipStem;
    Ref<ISupervisedPanel> panel;
    Ref<BindUIElementToWorldObject> bindToWorld;
};

}  // namespace Praxim
