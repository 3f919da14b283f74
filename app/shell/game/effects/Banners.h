#pragma once

#include <string>

#include "framework/foundation/components/Highlander.h"
#include "framework/foundation/execution/IDeferredExecution.h"

namespace Praxim {

class BezierSpawner;
class FullscreenPanel;
class Text;
class BannerManager;

/// One bonus banner: a title and points, which fly into the top bar's score while the banner is up.
class BannerItem final : public Component {
public:
    static void Describe(TypeBuilder<BannerItem>& type);

    void SetText(const std::string& title, int points, const std::string& sound);
    void Enter(BannerManager& manager);
    void Exit(BannerManager& manager);

    int Score() const { return score; }
    bool IsExiting() const { return exiting; }
    float duration = 0;
    Ref<BannerItem> nextBannerItem;

private:
    friend class BannerManager;
    FullscreenPanel& Panel();
    void FlyPoints(BannerManager& manager);

    int score = 0;
    Ref<Text> bannerScorePlaceholderText;
    Ref<Text> text;
    Ref<FullscreenPanel> fullscreenPanel;
    std::string Sound;
    bool exiting = false;
    ExecutionHandle flight;
};

/// Shows the bonus banners of a quiz one after another over a dimmed background; each flies its points into the top
/// bar's score, which counts them when they arrive.
class BannerManager final : public Highlander<BannerManager> {
public:
    static void Describe(TypeBuilder<BannerManager>& type);

    void Show(const std::string& title, int points, const std::string& sound);
    void Hide();

    const Ref<BannerItem>& ActiveBannerItem() const { return activeBannerItem; }

private:
    friend class BannerItem;
    void OnStart() override;
    void OnUpdate() override;
    void Exited(BannerItem& item);

    Ref<SceneObject> BannerItemTemplate;
    Ref<SceneObject> BannerItemParent;
    Ref<BannerItem> activeBannerItem;
    float ItemVisibilityDuration = 1;
    float ItemTweenDuration = 1;
    float CombatTextInitDelay = 0.1f;
    Ref<BezierSpawner> bezierSpawner;
    bool ignoreMessages = false;
    Ref<FullscreenPanel> BackgroundFullscreenPanel;
};

}  // namespace Praxim
