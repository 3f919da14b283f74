#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/minigames/model/MediaElement.h"
#include "framework/minigames/model/MinigameElementBase.h"

/// The question kinds of a minigame container, each read from the element of its own class name. Whatever the
/// document leaves out is empty, 0 or false; the question panels give the counts their meaning.
namespace Praxim {

struct BlanksMinigameElement : MinigameElementBase {
    static void Describe(TypeBuilder<BlanksMinigameElement>& type);
    float TimeBonusGracePeriod() const override { return 2; }
    float TimeBonusPeriod() const override { return 5; }

    LocalizedString Statement;
    std::vector<LocalizedString> IncorrectAnswers;
    std::string Image;
};

struct BubblesMinigameElement : MinigameElementBase {
    static void Describe(TypeBuilder<BubblesMinigameElement>& type);

    MediaElement Question;
    int NumCorrect = 0;
    bool IsImageAnswers = false;
    int NumCorrectRequired = 0;
    std::vector<std::shared_ptr<MultipleChoiceAnswer>> Answers;
};

struct ChoiceChainMinigameElement : MinigameElementBase {
    static void Describe(TypeBuilder<ChoiceChainMinigameElement>& type);
    float TimeBonusGracePeriod() const override { return 0.35f; }
    float TimeBonusPeriod() const override { return 2; }
    int GetNumAnswers() const override { return static_cast<int>(AnswerPairs.size()); }

    bool IsImageAnswers = false;
    MediaElement Question;
    std::vector<std::shared_ptr<ChoiceChainAnswerPair>> AnswerPairs;
};

struct CodeInputMinigameElement : MinigameElementBase {
    static void Describe(TypeBuilder<CodeInputMinigameElement>& type);
    float TimeBonusGracePeriod() const override { return 2.5f; }

    MediaElement Question;
    LocalizedString Answer;
    LocalizedString Prefix;
    LocalizedString Postfix;
};

struct ConnectMinigameElement : MinigameElementBase {
    static void Describe(TypeBuilder<ConnectMinigameElement>& type);
    float TimeBonusGracePeriod() const override { return 0.1f; }
    /// Longer by half a second for each pair.
    float TimeBonusPeriod() const override { return 2.5f + 0.5f * static_cast<float>(Answers.size()); }

    LocalizedString Question;
    std::vector<std::shared_ptr<ConnectAnswer>> Answers;
};

/// A dialog with 3D characters; it earns no time bonus.
struct DialogueMinigameElement : MinigameElementBase {
    static void Describe(TypeBuilder<DialogueMinigameElement>& type);
    int GetTimeBonus(float, int) const override { return 0; }

    int DialogueId = 0;
    std::string Background;
};

/// A walk through a 3D set with a mission: its scene is loaded beside the quiz, and each objective of the mission
/// counts as an answer. It earns no time bonus.
struct SimulationMinigameElement : MinigameElementBase {
    static void Describe(TypeBuilder<SimulationMinigameElement>& type);
    int GetTimeBonus(float, int) const override { return 0; }

    /// The scene of the set, by its resource name.
    std::string Scene;
    /// The points of each objective that succeeds, by the scoring definition's resource id; the module's default for a
    /// right answer where empty.
    std::string ObjectiveScore;
};

struct DropMinigameElement : MinigameElementBase {
    static void Describe(TypeBuilder<DropMinigameElement>& type);

    MediaElement Question;
    int NumCorrect = 0;
    std::vector<std::shared_ptr<MultipleChoiceAnswer>> Answers;
};

struct DropTextMinigameElement : DropMinigameElement {
    static void Describe(TypeBuilder<DropTextMinigameElement>& type);
};

struct DropImageMinigameElement : DropMinigameElement {
    static void Describe(TypeBuilder<DropImageMinigameElement>& type);

    int AnswerCount = 0;
};

struct HotspotMinigameElement : MinigameElementBase {
    static void Describe(TypeBuilder<HotspotMinigameElement>& type);

    MediaElement Question;
    std::vector<std::shared_ptr<HotspotAnswer>> Answers;
    int NumCorrectRequired = 0;
};

/// A page to read, which asks nothing.
struct InfoMinigameElement : MinigameElementBase {
    static void Describe(TypeBuilder<InfoMinigameElement>& type);

    MediaElement Info;
};

struct MultipleChoiceMinigameElement : MinigameElementBase {
    static void Describe(TypeBuilder<MultipleChoiceMinigameElement>& type);

    MediaElement Question;
    int NumCorrect = 0;
    std::vector<std::shared_ptr<MultipleChoiceAnswer>> Answers;
};

struct MultipleChoiceTextMinigameElement : MultipleChoiceMinigameElement {
    static void Describe(TypeBuilder<MultipleChoiceTextMinigameElement>& type);
};

struct MultipleChoiceImagesMinigameElement : MultipleChoiceMinigameElement {
    static void Describe(TypeBuilder<MultipleChoiceImagesMinigameElement>& type);

    int AnswerCount = 0;
};

struct ImageCarouselMinigameElement : MultipleChoiceMinigameElement {
    static void Describe(TypeBuilder<ImageCarouselMinigameElement>& type);
};

struct RankingMinigameElement : MinigameElementBase {
    static void Describe(TypeBuilder<RankingMinigameElement>& type);
    float TimeBonusGracePeriod() const override { return 3; }

    MediaElement Question;
    /// In the right order.
    std::vector<std::shared_ptr<CompetenceAnswer>> Answers;
};

struct SwipeMinigameElement : MinigameElementBase {
    /// One side to swipe answers to.
    struct CompetenceAnswerBucket {
        static void Describe(TypeBuilder<CompetenceAnswerBucket>& type);

        /// By identity, not by content.
        bool IsContained(const std::shared_ptr<CompetenceAnswer>& answer) const;

        MediaElement Hint;
        std::vector<std::shared_ptr<CompetenceAnswer>> Answers;
    };

    static void Describe(TypeBuilder<SwipeMinigameElement>& type);
    float TimeBonusGracePeriod() const override { return 0.6f; }
    float TimeBonusPeriod() const override { return 2; }

    /// The answers of both sides, shuffled.
    std::vector<std::shared_ptr<CompetenceAnswer>> GetRandomizedAnswers() const;
    bool IsRight(const std::shared_ptr<CompetenceAnswer>& answer) const { return Right.IsContained(answer); }

    LocalizedString Question;
    bool IsImageAnswers = false;
    CompetenceAnswerBucket Left;
    CompetenceAnswerBucket Right;
    float EnterDuration = 0;
    float TravelDuration = 0;
    float Interval = 0;
};

using CompetenceAnswerBucket = SwipeMinigameElement::CompetenceAnswerBucket;

struct TrueFalseMinigameElement : MinigameElementBase {
    static void Describe(TypeBuilder<TrueFalseMinigameElement>& type);

    MediaElement Question;
    /// Whether the statement is true.
    bool Answer = false;
};

struct UserInputMinigameElement : MinigameElementBase {
    static void Describe(TypeBuilder<UserInputMinigameElement>& type);
    float TimeBonusGracePeriod() const override { return 2.5f; }

    MediaElement Question;
    LocalizedString Answer;
    /// Further answers that count as right.
    std::vector<LocalizedString> Alternatives;
};

}  // namespace Praxim
