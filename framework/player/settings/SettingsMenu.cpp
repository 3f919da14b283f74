/*
 * Keeps the settings panel, the saved preferences and the running game in step. On the first frame
 * it loads the sensitivity, applies it and sets the slider; later slider moves go through
 * SensitivityChanged, which applies and saves them. Toggling the panel first refreshes its widgets
 * from the current state of the screen, quality, sound and player, using silent setters so that
 * the refresh does not trigger the change handlers. The isOpen flag decides between Show and Hide,
 * so each way of closing has to keep it up to date.
 */
#include "framework/player/settings/SettingsMenu.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Logger.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/world/QualitySettings.h"
#include "framework/player/Player.h"
#include "framework/player/PlayerEntity.h"
#include "framework/player/control/FirstPersonControl.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/scene/quality/FPSMaintainer.h"
#include "framework/services/diagnostics/ConsolePlusLive.h"
#include "framework/services/diagnostics/RuntimeLog.h"

namespace Praxim {
namespace {

// Read on the first frame and written there and on each slider change; under another key, values
// already saved would no longer be found.
constexpr std::string_view SensitivityKey = "sensitivity";
// Used when nothing is saved yet. Divided by SliderScale, it puts the slider at 0.5.
constexpr float DefaultSensitivity = 1.5f;
// Lower bound for both loaded and chosen values: a slider at 0 gives 0.1, not 0.
constexpr float LeastSensitivity = 0.1f;
/// The slider shows a third of the sensitivity.
constexpr float SliderScale = 3;

}  // namespace

// The strings are separate from the C++ names, so renaming a member does not rename its entry.
// "IsFullScreenEnabled" also has to match the name that FullScreenChanged sends, or listeners
// cannot pair the event with the property.
void SettingsMenu::Describe(TypeBuilder<SettingsMenu>& type) {
    type.Base<ObservablePanel>()
        .Field("activateKey", &SettingsMenu::activateKey)
        .Field("activateOnEsc", &SettingsMenu::activateOnEsc)
        .Field("settingsWindow", &SettingsMenu::settingsWindow)
        .Field("settingsButton", &SettingsMenu::settingsButton)
        .Field("slider", &SettingsMenu::slider)
        .Field("qualityToggles", &SettingsMenu::qualityToggles)
        .Field("fullscreenToggles", &SettingsMenu::fullscreenToggles)
        .Field("invertOnToggle", &SettingsMenu::invertOnToggle)
        .Field("invertOffToggle", &SettingsMenu::invertOffToggle)
        .Field("hideSettingsButtonWhenOpen", &SettingsMenu::hideSettingsButtonWhenOpen)
        .Field("consolePlusLive", &SettingsMenu::consolePlusLive)
        .Field("soundsToggle", &SettingsMenu::soundsToggle)
        .Method("PlaySounds", &SettingsMenu::PlaySounds)
        .Method("CopyLog", &SettingsMenu::CopyLog)
        .Method("ToggleSettingsPanel", &SettingsMenu::ToggleSettingsPanel)
        .Method("HandleSettingsPanelClosed", &SettingsMenu::HandleSettingsPanelClosed)
        .Method("SensitivityChanged", &SettingsMenu::SensitivityChanged)
        .Method("QualityLow", &SettingsMenu::QualityLow)
        .Method("QualityMedium", &SettingsMenu::QualityMedium)
        .Method("QualityHigh", &SettingsMenu::QualityHigh)
        .Method("InvertTouchMove", &SettingsMenu::InvertTouchMove)
        .Method("SetIsFullScreenEnabled", &SettingsMenu::SetIsFullScreenEnabled)
        .Property("IsFullScreenEnabled", &SettingsMenu::IsFullScreenEnabled, &SettingsMenu::SetIsFullScreenEnabled);
}

// A Player with a camera control comes first, and PlayerEntity is tried only without one. If
// neither is there, nothing is applied, yet the callers still save the value.
void SettingsMenu::ApplySensitivity(float sensitivity) {
    if (const Ref<Player> player = Player::Instance(); player && player->CameraControl()) {
        player->CameraControl()->SetAxisSensitivity(sensitivity);
    } else if (PlayerEntity::Exists()) {
        if (IPlayerController* controller = PlayerEntity::Controller()) controller->SetAxisSensitivity(sensitivity);
    }
}

void SettingsMenu::OnFirstFrame() {
    ObservablePanel::OnFirstFrame();
    // Sets the closed state whatever the scene was saved with: button visible, window hidden.
    if (settingsButton) settingsButton->Object().SetActive(true);
    if (settingsWindow) settingsWindow->Object().SetActive(false);
    // The set is as quiet as the learner chose to have the application.
    if (AudioManager::Exists() && AudioManager::Instance().MuteAll) AudioListener::SetVolume(0);
    // A saved value below the minimum is raised and then written back: 0.02 is stored again as
    // 0.1.
    const float sensitivity =
        std::max(Preferences::Current().GetFloat(SensitivityKey, DefaultSensitivity), LeastSensitivity);
    ApplySensitivity(sensitivity);
    Preferences::Current().SetFloat(SensitivityKey, sensitivity);
    if (slider) {
        // Silent, so that setting the start value does not run SensitivityChanged.
        slider->SetValueSilently(sensitivity / SliderScale);
        // The flag keeps the handler from being added twice if this method runs again.
        if (!subscribed) slider->OnValueChanged().AddListener({this, &SettingsMenu::SensitivityChanged});
        subscribed = true;
    }
    // A log window is made only if neither kind of log exists, so there is no second one beside
    // it.
    if (!ConsolePlusLive::Instance() && !RuntimeLog::Exists()) {
        if (consolePlusLive) {
            Instantiate(consolePlusLive);
        } else {
            Logger::Error("ConsolePlusLive: the settings menu has no template of the log window to make one from",
                          this);
        }
    }
}

// Does nothing while there is no ConsolePlusLive instance.
void SettingsMenu::CopyLog() {
    if (ConsolePlusLive::Instance()) ConsolePlusLive::SaveToFile(true);
}

void SettingsMenu::OnUpdate() {
    Input& input = Input::Current();
    // Key::None means that no key is assigned, so it is never asked about. Both keys share one
    // condition: pressed in the same frame, they toggle the panel once instead of opening and
    // closing it.
    if ((activateKey != Key::None && input.WentDown(activateKey)) || (activateOnEsc && input.WentDown(Key::Escape))) {
        if (activateKey != Key::None) input.Consume(activateKey);
        if (activateOnEsc) input.Consume(Key::Escape);
        ToggleSettingsPanel();
    }
}

bool SettingsMenu::IsFullScreenEnabled() const {
    return Screen::Current().IsFullScreen();
}

void SettingsMenu::SetIsFullScreenEnabled(bool value) {
    // Without this check, setting the current value again would still notify the listeners.
    if (value == IsFullScreenEnabled()) return;
    Screen::Current().SetFullScreen(value);
    FullScreenChanged();
}

// Sends the state read back from the screen, not the value that was requested.
void SettingsMenu::FullScreenChanged() {
    PropertyChanged().Invoke(*this, PropertyChangedEventArgs("IsFullScreenEnabled", IsFullScreenEnabled()));
}

// Toggles report being switched off too; the three quality handlers ignore that, so only the one
// switched on sets a preset.
void SettingsMenu::QualityLow(bool on) {
    if (on) FPSMaintainer::Instance().SetQualityLow();
}

void SettingsMenu::QualityMedium(bool on) {
    if (on) FPSMaintainer::Instance().SetQualityMedium();
}

void SettingsMenu::QualityHigh(bool on) {
    // The highest preset the menu offers is Ultra.
    if (on) FPSMaintainer::Instance().SetQualityUltra();
}

// Both are needed: the volume changes what is heard now, while MuteAll is what the sounds toggle
// shows when the panel is refreshed.
void SettingsMenu::PlaySounds(bool on) {
    AudioManager::Instance().MuteAll = !on;
    AudioListener::SetVolume(on ? 1 : 0);
}

// Needs a Player whose camera control is a FirstPersonControl; with another kind of control the
// call changes nothing. Both axes are always set together.
void SettingsMenu::InvertTouchMove(bool invert) {
    const Ref<Player> player = Player::Instance();
    if (!player) {
        Logger::Error("Invert touch move not implemented for projects that don't use Player", this);
        return;
    }
    if (const Ref<FirstPersonControl> control = player->CameraControl().As<FirstPersonControl>()) {
        control->invertTouchMoveX = invert;
        control->invertTouchMoveY = invert;
    }
}

void SettingsMenu::ToggleSettingsPanel() {
    // Flipped first, because the button and the choice of Show or Hide below use the new state.
    isOpen = !isOpen;
    // The first entry stands for windowed and the second for full screen; with fewer than two,
    // neither is refreshed.
    if (fullscreenToggles.size() >= 2) {
        const bool full = IsFullScreenEnabled();
        if (fullscreenToggles[0]) fullscreenToggles[0]->SetIsOnSilently(!full);
        if (fullscreenToggles[1]) fullscreenToggles[1]->SetIsOnSilently(full);
    }
    const int level = QualitySettings::GetQualityLevel();
    Logger::Info("Quality Level: " + std::to_string(level), this);
    if (!qualityToggles.empty()) {
        // The level is clamped to the toggles there are: with three toggles, level 5 picks index 2
        // and level -1 picks index 0. The empty check above keeps the upper bound from falling to
        // -1.
        const Ref<Toggle>& toggle =
            qualityToggles[static_cast<size_t>(std::clamp<int>(level, 0, static_cast<int>(qualityToggles.size()) - 1))];
        if (toggle && !toggle->IsOn()) toggle->SetIsOnSilently(true);
    }
    if (soundsToggle) soundsToggle->SetIsOnSilently(!AudioManager::Instance().MuteAll);
    const Ref<Player> player = Player::Instance();
    if (player && player->CameraControl() && slider) {
        // Taken from the camera control, not the preferences, so the slider shows what is in
        // effect: 2.4 appears as 0.8.
        slider->SetValueSilently(player->CameraControl()->AxisSensitivity() / SliderScale);
    }
    if (player) {
        const Ref<FirstPersonControl> control = player->CameraControl().As<FirstPersonControl>();
        if (control && invertOnToggle && invertOffToggle) {
            // InvertTouchMove gives both axes the same value, so reading Y is enough for the pair.
            invertOnToggle->SetIsOnSilently(control->invertTouchMoveY);
            invertOffToggle->SetIsOnSilently(!control->invertTouchMoveY);
        }
    }
    if (PlayerEntity::Exists() && slider) {
        if (const IPlayerController* controller = PlayerEntity::Controller()) {
            slider->SetValueSilently(controller->AxisSensitivity() / SliderScale);
        }
    }
    if (settingsButton && hideSettingsButtonWhenOpen) settingsButton->Object().SetActive(!isOpen);
    if (isOpen) {
        Show();
    } else {
        Hide();
    }
}

// A supervised panel, or one without a window, is left to the base class. Otherwise the window is
// simply switched on, and `instantly` has no effect.
void SettingsMenu::ShowInternal(bool instantly) {
    if (Supervised() || !settingsWindow) return ObservablePanel::ShowInternal(instantly);
    settingsWindow->Object().SetActive(true);
    // Opened again, it starts at its title, wherever a short screen had it scrolled to when it closed.
    if (const auto scroll = settingsWindow->Object().GetComponentInChildren<ScrollView>(Inactive::Include)) {
        scroll->SetVerticalPosition(1);
    }
}

// Has the same condition as ShowInternal, so a window that was switched on there is switched off
// here.
void SettingsMenu::HideInternal(bool instantly) {
    if (Supervised() || !settingsWindow) return ObservablePanel::HideInternal(instantly);
    settingsWindow->Object().SetActive(false);
}

// Sets the flag instead of flipping it, so calling this on a closed panel does not open it.
void SettingsMenu::HandleSettingsPanelClosed() {
    isOpen = false;
    if (hideSettingsButtonWhenOpen && settingsButton) settingsButton->Object().SetActive(true);
    Hide();
}

// Turns the slider value back into a sensitivity: 0.8 gives 2.4, while 0.02 gives 0.06 and is
// raised to 0.1. The saved value is the sensitivity, not the slider position, as OnFirstFrame
// expects.
void SettingsMenu::SensitivityChanged(float value) {
    const float sensitivity = std::max(value * SliderScale, LeastSensitivity);
    ApplySensitivity(sensitivity);
    Preferences::Current().SetFloat(SensitivityKey, sensitivity);
}

}  // namespace Praxim
