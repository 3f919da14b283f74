#pragma once

#include <deque>
#include <string>

#include "app/startup/authoring/OrvaneToolkitConnection.h"
#include "engine/scene/Component.h"

namespace Praxim {

class FullscreenPanel;

/// The developer scene that carries the listener, which the launch argument "author" loads beside the application's.
inline constexpr const char* AuthoringLinkScene = "developer/AuthoringLink";

/// Carries out the authoring tool's commands in a running application, so that an author sees content while writing
/// it: reloads texts, dialogs, scoring and the configuration, switches language or the folder that content is read
/// from, and plays every scenario, one, or one element alone. While it lives, a simulated user counts as signed in.
///
/// Only a developer build opens the link: in a learner's build the component refuses, even where a scene names it,
/// and changes nothing. Each command is checked before it is taken, and at most `MaxWaitingCommands` wait at a time.
class OrvaneLoomwrightListener final : public Component {
public:
    static constexpr size_t MaxWaitingCommands = 32;

    static void Describe(TypeBuilder<OrvaneLoomwrightListener>& type);

    void LoomwrightMessageReceived(const NetworkMessage& message);
    /// Queues a command's routine behind those that wait.
    void RunAction(Routine routine);

    Routine ReloadResources();
    Routine SetLanguage(std::string language);
    Routine PlayAllScenarios();
    Routine PlayScenario(std::string scenarioId);
    Routine PlayMinigameElement(std::string containerId, std::string elementId);

    void CheckStartPlayAll();
    void CheckStartScenario(const std::string& input);

    /// Why the command cannot be taken while that many wait; empty when it can.
    static std::string Refusal(const NetworkMessage& message, size_t waiting);

    /// Whether the link is open: false in a learner's build.
    bool IsListening() const { return runActions; }
    size_t WaitingCommands() const { return actionQueue.size(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Routine RunActions();
    void SetDataFolder(const std::string& folder);
    void HideWaitingPanel();

    std::deque<Routine> actionQueue;
    bool runActions = false;
    bool hasReceivedScenarios = false;
    bool hasReceivedCompetence = false;
    Ref<FullscreenPanel> waitingForDataPanel;
};

}  // namespace Praxim
