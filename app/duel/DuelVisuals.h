#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/players/RankModifiers.h"
#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "engine/scene/Routine.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class Button;
class DualEmblem;
class DuelRecord;
class Image;
class QuizPlayer;
class RectTransform;
class ResultVisualizer;
class TextGraphic;
class VerticalLayout;

/// Hides its object for good once `Fire` has been called, also after a restart, by a preference under `token`.
class OneClickHidePersistor final : public Component {
public:
    static void Describe(TypeBuilder<OneClickHidePersistor>& type);

    struct IResolver {
        virtual ~IResolver() = default;
        /// True when the fact was not recorded before.
        virtual bool Set(const std::string& token) = 0;
        virtual void Resolve(SceneObject& source, const std::string& token) = 0;
    };
    struct LocalResolver final : IResolver {
        bool Set(const std::string& token) override;
        void Resolve(SceneObject& source, const std::string& token) override;
    };

    void Fire();

    std::string token;

private:
    void OnFirstFrame() override;
    std::unique_ptr<IResolver> _resolver;
};

/// One star of the stars within a duel rank.
class Star final : public Component {
public:
    static void Describe(TypeBuilder<Star>& type);
    void TurnOn();
    void TurnOff();
    void Punch();
    bool IsOn = false;
};

/// Lights the stars that the player holds within the rank, one after another.
class StarsManager final : public Component {
public:
    static void Describe(TypeBuilder<StarsManager>& type);
    void Animate(int starCount, Action completion);
    void Resett();

    float ActivationDelay = 0.1f;
    std::vector<Ref<Star>> Stars;
    Action onComplete;

private:
    void OnFirstFrame() override { Resett(); }
};

/// One line of a rank change: its title and its signed amount.
class ModifierItem final : public Component {
public:
    static void Describe(TypeBuilder<ModifierItem>& type);
    void Init(const RankModifier& content);
    Ref<TextGraphic> title, amount;
};

/// The rank changes of one duel under a heading of its outcome, one line after another.
class ModifierContainer final : public Component {
public:
    static void Describe(TypeBuilder<ModifierContainer>& type);
    void Init(const std::string& status, Color color, float interval, std::vector<RankModifier> modifiers);

    Ref<TextGraphic> statusText;
    Ref<ModifierItem> itemTemplate;
    Ref<SceneObject> parent;
};

/// Over everything: how each finished duel changed the player's rank, duel by duel; a tap closes it once all are in.
class AvatarVisualizer final : public Highlander<AvatarVisualizer> {
public:
    static void Describe(TypeBuilder<AvatarVisualizer>& type);

    /// One duel's changes.
    struct RecordGroupedRankModifiers {
        bool isDraw = false;
        std::vector<RankModifier> RankModifiers;
        bool HasNegativePoints() const;
        bool HasPositivePoints() const;
        std::string Title() const;
        Color GetColor() const;
    };
    static std::vector<RecordGroupedRankModifiers> GroupedRecordRankModifiers(
        const std::vector<OpponentRankModifier>& package);

    void Show(std::shared_ptr<QuizPlayer> player, Action completion);
    void BackgroundClick();
    void Hide();
    void Animate(int lastRank);
    /// A group on top with one line of that change.
    Ref<ModifierContainer> CreateItem(const RankModifier& modifier);
    /// A developer's preview: the signed-in player is given `dummySpawnAmount` groups of made-up changes, shown.
    void AnimateDummyData();
    /// `amount` times 1 to 4 made-up changes, in random order, in one duel of one opponent.
    static OpponentRankModifier CreateModifiers(int amount);

    bool isAnimating = false;
    int dummySpawnAmount = 1;
    float itemSpawnInterval = 0.25f;
    float containerSpawnInterval = 0.4f;
    Ref<ModifierContainer> groupTemplate;
    Ref<SceneObject> containerParent;
    Ref<DualEmblem> dualEmblem;
    Ref<StarsManager> starsManager;
    Ref<SceneObject> continueText;
    Ref<SceneObject> panel;
    Action OnComplete;

private:
    Routine ShowGroups(std::vector<RecordGroupedRankModifiers> groups, int lastRank);
    std::shared_ptr<QuizPlayer> player;
};

/// Knows the two visualisers of duels, for whoever needs either.
class VisualizationManager final : public Highlander<VisualizationManager> {
public:
    static void Describe(TypeBuilder<VisualizationManager>& type);

    Ref<ResultVisualizer> resultVisualizer;
    Ref<AvatarVisualizer> avatarVisualizer;
};

}  // namespace Praxim
