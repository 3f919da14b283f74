#pragma once

#include <optional>
#include <vector>

#include "app/shell/router/QuizPage.h"
#include "engine/core/Delegate.h"
#include "engine/scene/EngineEvent.h"
#include "engine/tween/Tween.h"
#include "framework/minigames/play/MinigameEvent.h"

namespace Praxim {

class BezierItem;
class BezierSpawner;
class DualEmblem;
class Image;
class TextGraphic;

/// Runs actions at given offsets after a start moment, in the first frame after each moment has passed, once.
class TimedTrigger final : public Component {
public:
    static void Describe(TypeBuilder<TimedTrigger>& type);

    struct TriggerAction {
        float Time = 0;
        Action Run;
    };

    void Add(float time, Action onTrigger) { actionsList.push_back({time, std::move(onTrigger)}); }
    void StartCountdown();
    void Clear() { actionsList.clear(); }
    void TriggerRemaining();
    bool IsCountDown = false;

private:
    void OnUpdate() override;

    std::vector<TriggerAction> actionsList;
    float startTime = 0;
};

/// While the recipient of a duel plays, flies the issuer's scores of each question as tokens into the opponent's
/// score in the top bar, at the moments the issuer earned them; each adds to the score as it lands.
class OpponentSimulator final : public Component {
public:
    static void Describe(TypeBuilder<OpponentSimulator>& type);

    /// The amount that one token carries.
    struct ScoreItem {
        int score = 0;
        void HandleBezierItem(BezierItem& item) const;
        void UpdateScore() const;
    };

    void TriggerRemaining();
    /// Binds the newest launched amount to the token just made.
    void BezierItemSpawnedHandler(BezierItem& item);

    Ref<SceneObject> scoreSpawnPosition;
    Ref<SceneObject> scoreEndPosition;
    Ref<Praxim::TimedTrigger> TimedTrigger;
    Ref<BezierSpawner> bezierSpawner;
    /// Launched and not yet made into tokens.
    std::vector<ScoreItem> ScoreItems;

private:
    void OnFirstFrame() override;
    void OnMinigameStart(MinigameEvent::Start& message);
    void OnMinigameEnd(MinigameEvent::End& message);
    void Launch(int amount);
};

/// An icon's entry: it grows from a scale and comes from an offset to the place its parent gave it, and then says so.
/// Its parent must not lay it out. Rewinding puts it back where the entry begins, for the next play.
class IconTween final : public Component {
public:
    static void Describe(TypeBuilder<IconTween>& type);

    void Play();
    void Rewind();

    Vector2 offset{};
    float startScale = 0.2f;
    float duration = 0.6f;
    float delay = 0;
    Ease ease = Ease::OutBack;
    EngineEvent<> onComplete;

private:
    void Stage();

    Tween moving, growing;
    std::optional<Vector2> resting;
};

/// The short page between choosing a duel and its questions: the scenario, both players with their emblems, a
/// "versus", and then the questions by the end action of the last begin. The emblems fly on into the top bar in
/// copies that outlive the page.
class DuelVersusPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<DuelVersusPage>& type);

    void Begin(Action endAction);
    void TweenDone();
    void End();
    void Cleanup();

    Ref<IconTween> playerIconTween, opponentIconTween;
    Ref<TextGraphic> playerTitleText, opponentTitleText, titleText;
    Ref<DualEmblem> playerDuelEmblem, opponentDualEmblem;
    Ref<BezierSpawner> playerBezierSpawner, opponentBezierSpawner;
    Ref<SceneObject> topBarPlayerEmblemPosition, topBarOpponentEmblemPosition;
    Ref<SceneObject> versusImage;
    float postAnimationDelay = 1.2f;
    float punchDelay = 0.3f;
    bool StayForever = false;

private:
    bool isActive = false;
    Action onAnimationEnd;
};

}  // namespace Praxim
