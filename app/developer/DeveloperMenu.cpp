/*
 * Gives a developer build its menu of tools and the bar that closes an opened developer scene. The
 * menu loads a developer scene and the bar's scene beside the running one, then hands the bar the
 * scene and a readable title. The bar later unloads both. Outside a developer build the menu
 * switches its own object off.
 */
#include "app/developer/DeveloperMenu.h"

#include <cctype>

#include "app/shell/certificates/SurveyPanel.h"
#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/text/Text.h"
#include "framework/services/diagnostics/ConsolePlusLive.h"
#include "framework/services/diagnostics/RuntimeLog.h"

namespace Praxim {

void DeveloperMenu::Describe(TypeBuilder<DeveloperMenu>& type) {
    type.Base<Component>()
        .Field("logWindow", &DeveloperMenu::logWindow)
        .Method("ToggleLogViewer", &DeveloperMenu::ToggleLogViewer)
        .Method("ToggleLogWindow", &DeveloperMenu::ToggleLogWindow)
        .Method("OpenScene", &DeveloperMenu::OpenScene)
        .Method("ShowAnySurvey", &DeveloperMenu::ShowAnySurvey);
}

void DeveloperMenu::OnCreated() {
    if (!Engine::Current().Options().developerBuild) Object().SetActive(false);
}

void DeveloperMenu::ShowAnySurvey() {
    // Inactive objects are searched too, since a panel that is not on show would otherwise not be
    // found.
    const Ref<SurveyPanel> panel = Scenes::FindComponent<SurveyPanel>(Inactive::Include);
    if (!panel) return Logger::Warning("There is no survey panel in this scene.", this);
    panel->ShowAnySurvey();
}

void DeveloperMenu::ToggleLogViewer() {
    if (!RuntimeLog::Exists()) {
        Logger::Warning("There is no log viewer in this scene.", this);
        return;
    }
    RuntimeLog& viewer = RuntimeLog::Instance();
    viewer.SetIsVisible(!viewer.IsVisible());
}

void DeveloperMenu::ToggleLogWindow() {
    Ref<ConsolePlusLive> window = ConsolePlusLive::Instance();
    if (!window) {
        if (!logWindow) {
            Logger::Error("The developer menu has no template of the log window to make one from", this);
            return;
        }
        window = Instantiate(logWindow);
    }
    // A window just made from the template is flipped as well, so what the first call shows
    // depends on the template's own DrawPanel.
    window->DrawPanel = !window->DrawPanel;
}

void DeveloperMenu::OpenScene(const std::string& name) {
    // Asked again although OnCreated hides the menu, because the method is also registered by name
    // and can be called without a visible button.
    if (!Engine::Current().Options().developerBuild) {
        Logger::Warning("Developer scenes open only in a developer build: " + name, this);
        return;
    }
    const Ref<Scene> opened = Scenes::Load(name, LoadMode::Additive);
    const Ref<Scene> bar = Scenes::Load(SceneBar, LoadMode::Additive);
    const Ref<DeveloperSceneBar> closing = bar ? Scenes::FindComponent<DeveloperSceneBar>(Inactive::Include) : nullptr;
    if (!opened || !closing) return;
    closing->opened = opened;
    // "duel/BattleTester" is "Battle Tester".
    for (const char character : name.substr(name.rfind('/') + 1)) {
        // A name without a slash is used whole, as rfind gives npos and adding 1 wraps it to 0.
        // Each capital but the first character gets a space, so "ABTest" becomes "A B Test".
        if (std::isupper(static_cast<unsigned char>(character)) && !closing->title.empty()) closing->title += ' ';
        closing->title += character;
    }
    if (closing->titleText) closing->titleText->SetText(closing->title);
}

void DeveloperSceneBar::Describe(TypeBuilder<DeveloperSceneBar>& type) {
    type.Base<Component>()
        .Field("titleText", &DeveloperSceneBar::titleText)
        .Property("Title", &DeveloperSceneBar::Title)
        .Method("Close", &DeveloperSceneBar::Close);
}

void DeveloperSceneBar::Close() {
    if (opened) Scenes::Unload(*opened);
    // The bar's own scene goes last, because this component lives in it.
    if (Scene* own = Object().GetScene()) Scenes::Unload(*own);
}

}  // namespace Praxim
