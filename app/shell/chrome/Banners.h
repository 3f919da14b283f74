#pragma once

#include <string>

#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class BannerItem;
class BezierSpawner;
class FullscreenPanel;
class TextGraphic;

/// Shows the bonus banners over the quiz one after another, each flying its points into the top bar's score, over a
/// background that dims the quiz from the first banner until the last has gone.
class BannerManager final : public Highlander<BannerManager> {
public:
    static void Describe(TypeBuilder<BannerManager>& type);

    /// Queues a banner after those already there.
    void Show(const std::string& text, int score, const std::string& sound);
    /// Hides the background; the banners go by themselves.
    void Hide();

    Ref<BannerItem> ActiveBannerItem() const { return activeBannerItem; }
    bool IgnoresMessages() const { return ignoreMessages; }
    void SetIgnoresMessages(bool value) { ignoreMessages = value; }

    float ItemVisibilityDuration = 1;
    float ItemTweenDuration = 1;
    float CombatTextInitDelay = 0.1f;

private:
    friend class BannerItem;

    void OnStart() override;
    void OnUpdate() override;

    Ref<SceneObject> bannerItemTemplate;
    Ref<SceneObject> bannerItemParent;
    Ref<BezierSpawner> bezierSpawner;
    bool ignoreMessages = false;
    Ref<FullscreenPanel> backgroundFullscreenPanel;
    Ref<BannerItem> activeBannerItem;
};

/// One banner: a title and its points, which it sends off once it is in.
class BannerItem final : public Component {
public:
    static void Describe(TypeBuilder<BannerItem>& type);

    /// "+20" for a gain; 0 and losses as they are.
    void SetText(const std::string& title, int points, const std::string& clip);
    void Enter();
    int Score() const { return score; }
    const std::string& Sound() const { return sound; }

private:
    friend class BannerManager;

    FullscreenPanel& Panel();
    void FlyPoints();
    void Exit();
    void Gone();

    Ref<TextGraphic> bannerScorePlaceholderText;
    Ref<TextGraphic> text;
    float duration = 0;
    bool exiting = false;
    int score = 0;
    std::string sound;
    Ref<BannerItem> nextBannerItem;
    Ref<FullscreenPanel> fullscreenPanel;
};

}  // namespace Praxim
