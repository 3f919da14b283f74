#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/Screen.h"
#include "framework/foundation/components/Highlander.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"
#include "framework/services/config/Settings.h"
#include "framework/services/storage/PersistentData.h"

namespace Praxim {

class Material;

enum class Quality : int32_t { Low = 0, Medium = 1, High = 2, Ultra = 3 };

/// resources/Config/FPSMaintainerSettings.xml: the quality that a first start takes.
class FPSMaintainerSettings final : public SettingsAsset {
public:
    static void Describe(TypeBuilder<FPSMaintainerSettings>& type);

    /// When nothing is stored and the launcher's level is not taken.
    Quality InitialQuality = Quality::Medium;
    /// Asks for an automatic adjustment that no longer exists: it only says so, once.
    bool AutoAdjustQuality = true;
    /// Takes the engine's quality level at start as the choice.
    bool UseLauncherQualitySetting = true;
};

/// Chooses how much the world's drawing may cost, in four presets, each of which sets the engine's quality level,
/// how far away characters keep their detail, and the shader of some materials; the choice is kept among the
/// device's preferences. It also switches between full screen and a window, telling before and after.
class FPSMaintainer : public Highlander<FPSMaintainer> {
public:
    static constexpr int NeverChosen = -100;

    static void Describe(TypeBuilder<FPSMaintainer>& type);

    void SetQualityLow();
    void SetQualityMedium();
    void SetQualityHigh();
    void SetQualityUltra();

    /// The stored level, `NeverChosen` before any.
    int VisualQuality() const { return qualityLevel.Value(); }
    void SetVisualQuality(int value);

    /// On every character in the loaded scenes; those made later keep their own.
    static void SetLodLevels(float high, float medium, float low, float staticLimit);
    void EnableSpecularAndBump(bool enable);
    void EnableLightShaders(bool /*enable*/) {}
    void EnableHeavyShaders(bool /*enable*/) {}
    void AutoAdjust();

    void SetFullScreen(bool enable);
    void ToggleFullScreen();
    static Resolution NativeScreenResolution();
    bool IsSwitchingFullscreenState() const { return isSwitchingFullscreenState; }

    IEngineEventOf<int>& QualityChanged() { return onQualityChanged; }
    IEngineEventOf<bool>& OnBeforeFullscreenStateChange() { return onBeforeFullscreenStateChange; }
    IEngineEventOf<bool>& OnFullscreenStateChangeComplete() { return onFullscreenStateChangeComplete; }

    /// Kept for those who show the settings; it changes nothing here.
    bool DisplaySettingsPanel = false;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnOnDestroy() override;

private:
    struct LodLimits {
        float high, medium, low, staticLimit;
    };

    void Apply(Quality quality);
    LodLimits Limits(Quality quality) const;

    float highQualityLodLimitInFastest = 3, mediumQualityLodLimitInFastest = 6, lowQualityLodLimitInFastest = 10,
          staticQualityLodLimitInFastest = 15;
    float highQualityLodLimitInGood = 10, mediumQualityLodLimitInGood = 15, lowQualityLodLimitInGood = 20,
          staticQualityLodLimitInGood = 25;
    float highQualityLodLimitInFantastic = 30, mediumQualityLodLimitInFantastic = 35,
          lowQualityLodLimitInFantastic = 40, staticQualityLodLimitInFantastic = 50;
    bool debug = true;
    std::shared_ptr<Material> highQShader, lowQShader;
    std::vector<std::shared_ptr<Material>> highQMaterials;

    LocalPrefsWrapper::Int qualityLevel{"RenderQuality", NeverChosen};
    InterfacedEngineEventOf<int> onQualityChanged;
    InterfacedEngineEventOf<bool> onBeforeFullscreenStateChange, onFullscreenStateChangeComplete;
    bool isSwitchingFullscreenState = false;
    bool fullscreenTargetEnabledState = false;
    bool autoAdjustReported = false;
};

}  // namespace Praxim
