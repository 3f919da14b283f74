#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Praxim {

class ConsolePlusLive;
class Scene;
class Text;

/// The developer's part of the settings page, there only in a developer build: opens the log viewer and the log
/// window, the developer scenes over the application, each with a bar to close it again, and every survey.
class DeveloperMenu final : public Component {
public:
    static constexpr std::string_view SceneBar = "developer/DeveloperSceneBar";

    static void Describe(TypeBuilder<DeveloperMenu>& type);

    /// Shows or hides the log viewer of the developer tools.
    void ToggleLogViewer();
    /// Shows or hides the in-game log window, made from its template when there is none.
    void ToggleLogWindow();
    /// Loads the developer scene of that name beside the application's. A learner's build refuses.
    void OpenScene(const std::string& name);
    /// Offers every survey of the module in turn, due or not, so that each can be looked at.
    void ShowAnySurvey();

private:
    void OnCreated() override;

    Ref<ConsolePlusLive> logWindow;
};

/// The bar over an opened developer scene: its name, and a way back to the application.
class DeveloperSceneBar final : public Component {
public:
    static void Describe(TypeBuilder<DeveloperSceneBar>& type);

    const std::string& Title() const { return title; }
    /// Unloads the developer scene, and the bar with it.
    void Close();

private:
    friend class DeveloperMenu;

    Ref<Text> titleText;
    Ref<Scene> opened;
    std::string title;
};

}  // namespace Praxim
