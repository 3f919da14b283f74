#pragma once

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineEvent.h"

namespace Praxim {

class SceneObject;
class TextGraphic;
class TooltipStem;
struct TaskInstructionEventMessage;

/// Shows the instruction of a task of the 3D scenario: a card with its title and text, and a stem that points at the
/// object it is about. It tells the task once the card is up and takes it down when the task says so. A newer
/// instruction replaces the one shown.
class TaskInstructionView final : public Component {
public:
    static void Describe(TypeBuilder<TaskInstructionView>& type);

    bool IsShowing() const { return card && showing; }

    Ref<SceneObject> card;
    Ref<TextGraphic> titleText;
    Ref<TextGraphic> bodyText;
    Ref<TooltipStem> stem;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void Received(TaskInstructionEventMessage& message);
    void HideRequested();
    void Hide();

    std::shared_ptr<EngineEvent<>> hideEvent;
    Action becameHidden;
    bool showing = false;
};

}  // namespace Praxim
