#pragma once

#include "engine/scene/Component.h"

namespace Praxim {

class SceneObject;
template <typename T>
class TypeBuilder;

/// The way out of a 3D scenario before its mission ends, from the set's settings window: the quiz's screen, and with it
/// its leave question, is hidden while the learner walks the set, so the window asks the same question on a card of
/// its own and leaves the scenario as the quiz's question does. Each time the window opens it shows its settings.
class SimulationLeaving final : public Component {
public:
    static void Describe(TypeBuilder<SimulationLeaving>& type);

    /// Turns the window from its settings to the question.
    void Ask();
    /// Back to the settings, in the set as before.
    void Stay();
    /// Leaves the scenario: the answers so far do not count, and the learner is where they came from.
    void Leave();

    Ref<SceneObject> settings;
    Ref<SceneObject> question;

private:
    /// Before the settings' own keys, so that Escape answers the question rather than closing the window under it.
    int ExecutionOrder() const override { return -6; }
    void OnEnabled() override;
    /// Escape on the question stays, as its "No" does.
    void OnUpdate() override;
    void Show(bool asking);
};

}  // namespace Praxim
