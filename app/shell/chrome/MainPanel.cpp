/*
 * Keeps one content area active by remembering its index in the list that the scene fills in. A
 * switch first hides the remembered area, then looks for the wanted type and remembers the match.
 */
#include "app/shell/chrome/MainPanel.h"

#include "engine/kit/NavigationDrawer.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void MainPanel::MainContentPanel::Describe(TypeBuilder<MainContentPanel>& type) {
    type.Field("Type", &MainContentPanel::Type).Field("Content", &MainContentPanel::Content);
}

void MainPanel::Describe(TypeBuilder<MainPanel>& type) {
    type.Base<Component>()
        .Field("mainPanels", &MainPanel::mainPanels)
        .Field("navDrawer", &MainPanel::navDrawer)
        .Method("ShowMainPanel", &MainPanel::ShowMainPanel)
        .Method("ShowCategories", &MainPanel::ShowCategories)
        .Method("ToggleNavDrawer", &MainPanel::ToggleNavDrawer);
}

const MainPanel::MainContentPanel* MainPanel::Current() const {
    // The pointer leads into `mainPanels`, so it holds only as long as that list is not changed.
    return currentMainContentPanel >= 0 ? &mainPanels[currentMainContentPanel] : nullptr;
}

void MainPanel::ShowMainPanel(ContentType type) {
    if (const MainContentPanel* shown = Current(); shown && shown->Content) shown->Content->SetActive(false);
    // Cleared before the search, so a type without an entry ends with -1 and `Current` gives null.
    // With Start and Quiz listed, asking for Quiz sets 1 and asking for Login then sets -1.
    currentMainContentPanel = -1;
    for (int i = 0; i < static_cast<int>(mainPanels.size()); ++i) {
        if (mainPanels[i].Type != type) continue;
        if (mainPanels[i].Content) mainPanels[i].Content->SetActive(true);
        currentMainContentPanel = i;
        return;
    }
}

void MainPanel::ToggleNavDrawer() {
    if (!navDrawer) return;
    navDrawer->IsOpen() ? navDrawer->Close() : navDrawer->Open();
}

}  // namespace Praxim
