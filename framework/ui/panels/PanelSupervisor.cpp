#include "framework/ui/panels/PanelSupervisor.h"

#include <map>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/Canvas.h"
#include "framework/foundation/color/NamedColors.h"
#include "framework/foundation/components/EngineEventExtensions.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/StringFormattingExtensions.h"

namespace Praxim {
namespace {

namespace Style = StringFormattingExtensions;

struct PanelRegistry {
    std::map<std::string, Ref<ISupervisedPanel>, std::less<>> panels;
    DebugLevel debugFilter = DebugLevel::Off;
};

PanelRegistry& Registry() {
    return Engine::Current().State<PanelRegistry>();
}

bool Logs(DebugLevel level) {
    return Allow(Registry().debugFilter, level);
}

std::string Line(std::string_view message) {
    return fmt::format("{} => {}", Style::C(Style::B("PanelSupervisor"), C::HotPink), message);
}

/// A panel that was never active is not told of its destruction, so an entry can outlive its panel.
Ref<ISupervisedPanel> Find(std::string_view name) {
    const auto& panels = Registry().panels;
    const auto entry = panels.find(name);
    return entry == panels.end() ? nullptr : entry->second;
}

Ref<ISupervisedPanel> FindFor(std::string_view verb, std::string_view name) {
    const Ref<ISupervisedPanel> panel = PanelSupervisor::GetPanel(name);
    if (!panel && Logs(DebugLevel::Warning)) {
        Logger::Warning(Line(fmt::format("Can't {} {} panel, because it can't be found!", verb, Style::B(name))));
    }
    return panel;
}

void LogTransition(std::string_view words, const ISupervisedPanel& panel, Color color) {
    if (!Logs(DebugLevel::Info)) return;
    const SceneObject& object = panel.PanelObject();
    Logger::Info(Style::C(Line(fmt::format("{} panel: {}", words, Style::B(object.Name()))), color), &object);
}

void CallAfter(EngineEvent<>& event, Action callback) {
    if (callback) EngineEventExtensions::AddOneTimeListener(event, std::move(callback));
}

std::vector<Ref<ISupervisedPanel>> PanelsOf(const Scene& scene) {
    std::vector<Ref<ISupervisedPanel>> panels;
    for (const Ref<SceneObject>& root : scene.Roots()) {
        for (const Ref<ISupervisedPanel>& panel : root->GetComponentsInChildren<ISupervisedPanel>(Inactive::Include)) {
            if (panel->PanelObject().GetComponentInParent<Canvas>(Inactive::Include)) panels.push_back(panel);
        }
    }
    return panels;
}

}  // namespace

namespace PanelSupervisor {

void CreateSceneListener(Engine& engine) {
    engine.OnSceneLoaded(&HandleOnSceneLoaded);
}

void HandleOnSceneLoaded(Scene& scene) {
    std::vector<Ref<ISupervisedPanel>> added;
    for (const Ref<ISupervisedPanel>& panel : PanelsOf(scene)) {
        if (!panel) continue;
        if (panel->IsSupervised() && AddPanel(*panel)) added.push_back(panel);
        Guarded([&] { panel->Init(); }, &panel->PanelObject());
    }
    if (added.empty()) return;
    Execute::OnEndOfFrame(Detached([added] {
        for (const Ref<ISupervisedPanel>& panel : added) {
            if (!panel || !panel->ShowOnStart()) continue;
            Guarded([&] { ShowPanel(panel->PanelObject().Name(), nullptr, panel->InstantShowOnStart()); });
        }
    }));
}

bool AddPanel(ISupervisedPanel& panel) {
    const SceneObject& object = panel.PanelObject();
    Ref<ISupervisedPanel>& holder = Registry().panels[object.Name()];
    if (holder == &panel) {
        if (Logs(DebugLevel::Warning)) Logger::Warning("Panel already registered: " + object.Name(), &object);
        return false;
    }
    // One that is about to be destroyed gives way, so that a page can replace its slides within a frame.
    if (holder && !holder->PanelObject().IsDoomed()) {
        if (Logs(DebugLevel::Error)) Logger::Error("Already have panel with name: " + object.Name(), &object);
        return false;
    }
    holder = panel;
    return true;
}

void RemovePanel(const ISupervisedPanel& panel) {
    std::erase_if(Registry().panels, [&](const auto& entry) { return !entry.second || entry.second == &panel; });
}

Ref<ISupervisedPanel> GetPanel(std::string_view panelName) {
    const Ref<ISupervisedPanel> panel = Find(panelName);
    if (!panel) {
        if (Logs(DebugLevel::Error)) Logger::Error(Line(fmt::format("Panel with name: {} not found", panelName)));
        return nullptr;
    }
    const Ref<ISupervisedPanel> mobile = Find(fmt::format("{}Mobile", panelName));
    if (!mobile) return panel;
    if (Logs(DebugLevel::Info)) {
        const SceneObject& object = mobile->PanelObject();
        Logger::Info(Line("Returning mobile version of panel: " + object.Name()), &object);
    }
    return mobile;
}

bool PanelExists(std::string_view panelName) {
    return static_cast<bool>(Find(panelName));
}

bool IsPanelShowing(std::string_view panelName) {
    const Ref<ISupervisedPanel> panel = GetPanel(panelName);
    return panel && panel->IsShownOrInShowTransision();
}

Promise ShowPanel(std::string_view panelName) {
    const Promise shown;
    ShowPanel(panelName, Detached([shown] { shown.Resolve(); }));
    return shown;
}

void ShowPanel(std::string_view panelName, Action onComplete, PanelTiming timing) {
    const Ref<ISupervisedPanel> panel = FindFor("show", panelName);
    if (!panel) return;
    if (panel->State() == TransitionState::Shown) return onComplete();
    if (panel->State() == TransitionState::ShowTransition) {
        return CallAfter(panel->Events().OnShowComplete, std::move(onComplete));
    }
    LogTransition("Showing", *panel, C::Green);
    panel->Show(std::move(onComplete), timing);
}

Promise HidePanel(std::string_view panelName) {
    const Promise hidden;
    HidePanel(panelName, Detached([hidden] { hidden.Resolve(); }));
    return hidden;
}

void HidePanel(std::string_view panelName, Action onComplete, PanelTiming timing) {
    const Ref<ISupervisedPanel> panel = FindFor("hide", panelName);
    if (!panel) return;
    if (panel->State() == TransitionState::Hidden) return onComplete();
    if (panel->State() == TransitionState::HideTransition) {
        return CallAfter(panel->Events().OnHideComplete, std::move(onComplete));
    }
    LogTransition("Hiding", *panel, C::ForestGreen);
    panel->Hide(std::move(onComplete), timing);
}

void ShowPanelDelayed(std::string panelName, float delay, Action onComplete, PanelTiming timing) {
    Execute::Delayed(delay, Detached([=] { ShowPanel(panelName, onComplete, timing); }));
}

void HidePanelDelayed(std::string panelName, float delay, Action onComplete, PanelTiming timing) {
    Execute::Delayed(delay, Detached([=] { HidePanel(panelName, onComplete, timing); }));
}

DebugLevel DebugFilter() {
    return Registry().debugFilter;
}

void SetDebugFilter(DebugLevel level) {
    Registry().debugFilter = level;
}

}  // namespace PanelSupervisor

void PanelHelper::Describe(TypeBuilder<PanelHelper>& type) {
    type.Base<Component>().Method("ShowPanel", &PanelHelper::ShowPanel).Method("HidePanel", &PanelHelper::HidePanel);
}

}  // namespace Praxim
