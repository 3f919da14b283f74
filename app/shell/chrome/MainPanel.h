#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Praxim {

class NavigationDrawer;

/// Swaps whole content areas, one shown at a time, from buttons of the scene; and opens or closes the drawer.
///
///     <MainPanel navDrawer="@drawer">
///       <mainPanels><MainContentPanel Type="Categories" Content="@categories"/></mainPanels>
///     </MainPanel>
class MainPanel final : public Component {
public:
    enum class ContentType { Login = 0, Start = 1, Categories = 2, Quiz = 3 };

    struct MainContentPanel {
        static void Describe(TypeBuilder<MainContentPanel>& type);

        ContentType Type = ContentType::Login;
        Ref<SceneObject> Content;
    };

    static void Describe(TypeBuilder<MainPanel>& type);

    /// Hides the area shown and shows the first of that type; a type that has none leaves nothing shown.
    void ShowMainPanel(ContentType type);
    void ShowCategories() { ShowMainPanel(ContentType::Categories); }
    void ToggleNavDrawer();

    /// None before the first is shown.
    const MainContentPanel* Current() const;

private:
    std::vector<MainContentPanel> mainPanels;
    Ref<NavigationDrawer> navDrawer;
    /// The index in `mainPanels` of the area shown, or -1.
    int currentMainContentPanel = -1;
};

}  // namespace Praxim
