#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "framework/foundation/log/DebugLevel.h"
#include "framework/ui/panels/ISupervisedPanel.h"

namespace Praxim {

class Engine;
class Scene;

/// The registry of panels, by the names of their objects. It takes in and hides the panels below the canvases of every
/// scene that loads. Where both "Name" and "NameMobile" are registered, "Name" stands for the second.
///
/// Showing or hiding an unknown name does nothing: the callback is not called and the promise stays pending. A panel
/// that is already there calls back at once, and one that is on its way when it arrives.
namespace PanelSupervisor {

void CreateSceneListener(Engine& engine);
void HandleOnSceneLoaded(Scene& scene);

/// Returns false when the name is taken. It does not initialise the panel.
bool AddPanel(ISupervisedPanel& panel);
void RemovePanel(const ISupervisedPanel& panel);

Ref<ISupervisedPanel> GetPanel(std::string_view panelName);
bool PanelExists(std::string_view panelName);
bool IsPanelShowing(std::string_view panelName);

Promise ShowPanel(std::string_view panelName);
void ShowPanel(std::string_view panelName, Action onComplete, PanelTiming timing = {});
Promise HidePanel(std::string_view panelName);
void HidePanel(std::string_view panelName, Action onComplete, PanelTiming timing = {});

/// The name is looked up when the delay, in scaled time, is over.
void ShowPanelDelayed(std::string panelName, float delay, Action onComplete = nullptr, PanelTiming timing = {});
void HidePanelDelayed(std::string panelName, float delay, Action onComplete = nullptr, PanelTiming timing = {});

/// At first `Off`, which keeps even unknown names out of the log.
DebugLevel DebugFilter();
void SetDebugFilter(DebugLevel level);

}  // namespace PanelSupervisor

/// Lets listeners in markup show and hide panels by name: `onClick="@.ShowPanel('Settings')"`.
class PanelHelper final : public Component {
public:
    static void Describe(TypeBuilder<PanelHelper>& type);

    void ShowPanel(std::string_view panelName) { PanelSupervisor::ShowPanel(panelName, nullptr); }
    void HidePanel(std::string_view panelName) { PanelSupervisor::HidePanel(panelName, nullptr); }
};

}  // namespace Praxim
