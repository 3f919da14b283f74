/*
 * Applies one of four quality presets and sees full-screen switches through to their end. OnStart
 * picks the first preset and the SetQuality methods change it; all of them go through Apply, which
 * sets the level, the characters' detail limits and the material shaders, and then tells the
 * listeners. A full-screen switch can span frames: SetFullScreen notes the target and asks the
 * screen, and OnUpdate reports completion once the screen says it is there.
 */
#include "framework/scene/quality/FPSMaintainer.h"

#include "engine/core/Logger.h"
#include "engine/platform/SystemInfo.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/world/Material.h"
#include "engine/world/QualitySettings.h"
#include "framework/characters/model/Character.h"

namespace Praxim {

void FPSMaintainerSettings::Describe(TypeBuilder<FPSMaintainerSettings>& type) {
    type.Base<SettingsAsset>()
        .Field("InitialQuality", &FPSMaintainerSettings::InitialQuality)
        .Field("AutoAdjustQuality", &FPSMaintainerSettings::AutoAdjustQuality)
        .Field("UseLauncherQualitySetting", &FPSMaintainerSettings::UseLauncherQualitySetting);
}

void FPSMaintainer::Describe(TypeBuilder<FPSMaintainer>& type) {
    type.Base<ObservableBehaviour>()
        .Field("highQualityLodLimitInFastest", &FPSMaintainer::highQualityLodLimitInFastest)
        .Field("mediumQualityLodLimitInFastest", &FPSMaintainer::mediumQualityLodLimitInFastest)
        .Field("lowQualityLodLimitInFastest", &FPSMaintainer::lowQualityLodLimitInFastest)
        .Field("staticQualityLodLimitInFastest", &FPSMaintainer::staticQualityLodLimitInFastest)
        .Field("highQualityLodLimitInGood", &FPSMaintainer::highQualityLodLimitInGood)
        .Field("mediumQualityLodLimitInGood", &FPSMaintainer::mediumQualityLodLimitInGood)
        .Field("lowQualityLodLimitInGood", &FPSMaintainer::lowQualityLodLimitInGood)
        .Field("staticQualityLodLimitInGood", &FPSMaintainer::staticQualityLodLimitInGood)
        .Field("highQualityLodLimitInFantastic", &FPSMaintainer::highQualityLodLimitInFantastic)
        .Field("mediumQualityLodLimitInFantastic", &FPSMaintainer::mediumQualityLodLimitInFantastic)
        .Field("lowQualityLodLimitInFantastic", &FPSMaintainer::lowQualityLodLimitInFantastic)
        .Field("staticQualityLodLimitInFantastic", &FPSMaintainer::staticQualityLodLimitInFantastic)
        .Field("debug", &FPSMaintainer::debug)
        .Field("highQShader", &FPSMaintainer::highQShader)
        .Field("lowQShader", &FPSMaintainer::lowQShader)
        .Field("highQMaterials", &FPSMaintainer::highQMaterials)
        .Field("DisplaySettingsPanel", &FPSMaintainer::DisplaySettingsPanel)
        .Method("SetQualityLow", &FPSMaintainer::SetQualityLow)
        .Method("SetQualityMedium", &FPSMaintainer::SetQualityMedium)
        .Method("SetQualityHigh", &FPSMaintainer::SetQualityHigh)
        .Method("SetQualityUltra", &FPSMaintainer::SetQualityUltra)
        .Method("SetFullScreen", &FPSMaintainer::SetFullScreen)
        .Method("ToggleFullScreen", &FPSMaintainer::ToggleFullScreen);
}

void FPSMaintainer::OnStart() {
    // This processor gets the low preset and a window, whatever is stored or configured; the low
    // level also becomes the stored one.
    if (SystemInfo::ProcessorType().starts_with("AMD G-T56N")) {
        Apply(Quality::Low);
        if (Screen::Current().IsFullScreen()) SetFullScreen(false);
        return;
    }
    const auto& settings = Settings::Get<FPSMaintainerSettings>();
    // With the launcher setting on, the stored level is not consulted and the engine's own level
    // decides.
    const int candidate =
        settings.UseLauncherQualitySetting ? QualitySettings::GetQualityLevel() : qualityLevel.Value();
    // InitialQuality counts only when the candidate is -100. A candidate of 2 gives High whatever
    // the asset says; -100 with an initial Medium fails the first two tests and takes the third. A
    // 0, or another number outside 1 to 3, ends in Low.
    const bool unchosen = candidate == NeverChosen;
    if (candidate == 3 || (unchosen && settings.InitialQuality == Quality::Ultra)) {
        Apply(Quality::Ultra);
    } else if (candidate == 2 || (unchosen && settings.InitialQuality == Quality::High)) {
        Apply(Quality::High);
    } else if (candidate == 1 || (unchosen && settings.InitialQuality == Quality::Medium)) {
        Apply(Quality::Medium);
    } else {
        Apply(Quality::Low);
    }
}

void FPSMaintainer::SetQualityLow() {
    Apply(Quality::Low);
}

void FPSMaintainer::SetQualityMedium() {
    Apply(Quality::Medium);
}

void FPSMaintainer::SetQualityHigh() {
    Apply(Quality::High);
}

void FPSMaintainer::SetQualityUltra() {
    Apply(Quality::Ultra);
}

FPSMaintainer::LodLimits FPSMaintainer::Limits(Quality quality) const {
    // With the default fields Low gives 3, 6, 10 and 15, and Medium gives 10, 15, 20 and 25. High
    // and Ultra leave the switch and share 30, 35, 40 and 50, so characters look alike in both.
    switch (quality) {
        case Quality::Low:
            return {highQualityLodLimitInFastest, mediumQualityLodLimitInFastest, lowQualityLodLimitInFastest,
                    staticQualityLodLimitInFastest};
        case Quality::Medium:
            return {highQualityLodLimitInGood, mediumQualityLodLimitInGood, lowQualityLodLimitInGood,
                    staticQualityLodLimitInGood};
        case Quality::High:
        case Quality::Ultra: break;
    }
    return {highQualityLodLimitInFantastic, mediumQualityLodLimitInFantastic, lowQualityLodLimitInFantastic,
            staticQualityLodLimitInFantastic};
}

void FPSMaintainer::Apply(Quality quality) {
    // Indexed by the number of the enum value, so the order must follow Quality, and a new preset
    // needs a text here too.
    static constexpr const char* Messages[] = {"Setting quality to low...", "Setting quality to medium...",
                                               "Setting quality to high...", "Setting quality to ultra..."};
    const int level = static_cast<int>(quality);
    if (debug) Logger::Info(Messages[level], this);
    // Returns early when this level is already the stored one. The steps below run all the same,
    // so choosing the current preset again brings characters that have appeared since to its
    // limits.
    SetVisualQuality(level);
    const LodLimits limits = Limits(quality);
    SetLodLevels(limits.high, limits.medium, limits.low, limits.staticLimit);
    EnableSpecularAndBump(quality != Quality::Low);
    onQualityChanged.Invoke(qualityLevel.Value());
}

void FPSMaintainer::SetVisualQuality(int value) {
    if (value == qualityLevel.Value()) return;
    qualityLevel.SetValue(value);
    QualitySettings::SetQualityLevel(value, true);
}

void FPSMaintainer::SetLodLevels(float high, float medium, float low, float staticLimit) {
    for (const Ref<Character>& character : Scenes::FindComponents<Character>()) {
        character->HighLodLimit = high;
        character->MediumLodLimit = medium;
        character->LowLodLimit = low;
        character->StaticLodLimit = staticLimit;
    }
}

void FPSMaintainer::EnableSpecularAndBump(bool enable) {
    // Both fields hold whole materials, of which only the shader name is used. If the chosen one
    // is not set, the listed materials stay as they are.
    const std::shared_ptr<Material>& source = enable ? highQShader : lowQShader;
    if (!source) return;
    for (const std::shared_ptr<Material>& material : highQMaterials) {
        if (material) material->SetShaderName(source->ShaderName());
    }
}

void FPSMaintainer::AutoAdjust() {
    // Once: the setting stays on for the whole run, and a line a frame would bury the log.
    if (std::exchange(autoAdjustReported, true)) return;
    Logger::Error("AutoAdjustment of quality level is no longer supported!", this);
}

void FPSMaintainer::SetFullScreen(bool enable) {
    Screen& screen = Screen::Current();
    // Asking for the state the screen already reports ends here, with no event before or after.
    if (screen.IsFullScreen() == enable) return;
    // Target and flag are set before the event, so a listener that asks
    // IsSwitchingFullscreenState() is told true. The event in turn comes before the screen is
    // touched, while the old state still holds.
    fullscreenTargetEnabledState = enable;
    isSwitchingFullscreenState = true;
    onBeforeFullscreenStateChange.Invoke(enable);
    if (!enable) {
        screen.SetFullScreen(false);
    } else {
        // Full screen is entered at the native size; the way back only drops the mode and asks for
        // no size.
        const Resolution native = NativeScreenResolution();
        screen.SetResolution(native.Width, native.Height, true);
    }
}

void FPSMaintainer::ToggleFullScreen() {
    SetFullScreen(!Screen::Current().IsFullScreen());
}

Resolution FPSMaintainer::NativeScreenResolution() {
    const std::vector<Resolution> resolutions = Screen::Current().Resolutions();
    // The last entry of the screen's list is taken as the native one. An empty list falls back to
    // the resolution in use, since back() on an empty vector is undefined.
    return resolutions.empty() ? Screen::Current().CurrentResolution() : resolutions.back();
}

void FPSMaintainer::OnUpdate() {
    if (Settings::Get<FPSMaintainerSettings>().AutoAdjustQuality) AutoAdjust();
    if (!isSwitchingFullscreenState) return;
    const bool fullScreen = Screen::Current().IsFullScreen();
    // Until the screen reports the target state the flag stays up, and the next frame asks again.
    if (fullScreen != fullscreenTargetEnabledState) return;
    // Cleared before the event, so that a listener that starts the next switch from there does not
    // have its new flag wiped.
    isSwitchingFullscreenState = false;
    Logger::Info(std::string("Switched to ") + (fullScreen ? "fullscreen" : "windowed"), this);
    onFullscreenStateChangeComplete.Invoke(fullScreen);
}

void FPSMaintainer::OnOnDestroy() {
    LocalPrefsWrapper::Persist();
    onQualityChanged.RemoveAllListeners();
    onBeforeFullscreenStateChange.RemoveAllListeners();
    onFullscreenStateChangeComplete.RemoveAllListeners();
}

}  // namespace Praxim
