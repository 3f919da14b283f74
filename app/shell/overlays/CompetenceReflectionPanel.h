#pragma once

#include <memory>
#include <string>

#include "app/shell/overlays/OverlayPanel.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

struct DialogNode;
class DialogReflectionEvent;

/// Shows what a dialogue asks the learner to reflect on, over the scenario being played, and holds the dialogue until
/// the learner has read it. A node can end the scenario from here, with a way out and a way to start again.
class CompetenceReflectionPanel final : public OverlayPanel {
public:
    static void Describe(TypeBuilder<CompetenceReflectionPanel>& type);

    void ShowReflection(const DialogNode& node);
    /// Lets the dialogue go on.
    void HideReflection();
    void ExitScenario();
    void RestartScenario();

    bool HasReadReflection() const { return hasReadReflection; }
    const std::string& ReflectionText() const { return reflectionText; }
    const std::string& HeaderText() const { return headerText; }
    const std::shared_ptr<Sprite>& ModuleImage() const { return moduleImage; }
    const std::string& ModuleName() const { return moduleName; }
    bool ShowHeader() const { return showHeader; }
    bool ShouldExit() const { return shouldExit; }

private:
    void OnInitialize() override;
    void OnReflection(DialogReflectionEvent& message);
    void OnImage(const std::shared_ptr<Sprite>& sprite);

    StringObservable reflectionText{this, "ReflectionText"};
    StringObservable headerText{this, "HeaderText"};
    SpriteObservable moduleImage{this, "ModuleImage"};
    StringObservable moduleName{this, "ModuleName"};
    BoolObservable showHeader{this, "ShowHeader"};
    BoolObservable shouldExit{this, "ShouldExit"};
    std::shared_ptr<DialogReflectionEvent> reflectionEvent;
    bool hasReadReflection = false;
};

}  // namespace Praxim
