#pragma once

#include <vector>

#include "engine/platform/Key.h"
#include "framework/ui/panels/ObservablePanel.h"

namespace Praxim {

class ConsolePlusLive;
class RectTransform;
class Slider;
class Toggle;

/// The settings panel of a 3D scenario, opened and closed by a key, Escape or a button: windowed or full screen, the
/// drawing quality, the look sensitivity, which it keeps among the preferences and gives the player's controller,
/// inverted touch movement, and whether sounds play.
class SettingsMenu final : public ObservablePanel {
public:
    static void Describe(TypeBuilder<SettingsMenu>& type);

    bool IsOpen() const { return isOpen; }
    void SetIsOpen(bool value) { isOpen = value; }

    bool IsFullScreenEnabled() const;
    /// Switches only when the mode differs, and tells its views.
    void SetIsFullScreenEnabled(bool value);
    void FullScreenChanged();
    /// From the quality toggles: on selects Low, Medium or, for the third, Ultra; off does nothing.
    void QualityLow(bool on);
    void QualityMedium(bool on);
    void QualityHigh(bool on);
    /// Inverts both axes of the first-person touch movement.
    void InvertTouchMove(bool invert);
    /// The sounds of the set and of the application on or off: the set goes silent at once, and the application
    /// keeps the choice as its own sound setting.
    void PlaySounds(bool on);

    void ToggleSettingsPanel();
    /// From the panel's own close control: closes without flipping.
    void HandleSettingsPanelClosed();
    /// From the slider, which shows a third of the sensitivity; never below 0.1.
    void SensitivityChanged(float value);
    /// Puts the log window's log on the clipboard, when there is a log window.
    void CopyLog();

    Key activateKey = Key::None;
    bool activateOnEsc = false;
    Ref<RectTransform> settingsWindow;
    Ref<RectTransform> settingsButton;
    Ref<Slider> slider;
    std::vector<Ref<Toggle>> qualityToggles;
    std::vector<Ref<Toggle>> fullscreenToggles;
    Ref<Toggle> invertOnToggle;
    Ref<Toggle> invertOffToggle;
    /// Shows whether sounds play when the menu opens.
    Ref<Toggle> soundsToggle;
    bool hideSettingsButtonWhenOpen = true;
    /// Made when the menu starts, if there is neither a log window nor a log viewer.
    Ref<ConsolePlusLive> consolePlusLive;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
    /// Before the screens under the set, so that the key that opens the menu does not also leave the scenario.
    int ExecutionOrder() const override { return -5; }
    /// Without a supervised panel, the window shows and hides: the menu itself stays to hear its key.
    void ShowInternal(bool instantly) override;
    void HideInternal(bool instantly) override;

private:
    /// Gives the value to whichever controllers there are.
    static void ApplySensitivity(float sensitivity);

    bool isOpen = false;
    bool subscribed = false;
};

}  // namespace Praxim
