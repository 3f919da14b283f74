/*
 * Turns scored answers into points, bonuses, percentages, sounds and duel records. SetGame clears
 * the totals for a new game, a minigame's start sets the clocks, and OnScore then takes each
 * answer through analytics, sound, counting, time bonus and combo in that order. Bonuses pass
 * through ShowBanner, which leaves the points to the banner or adds them to the current score
 * itself. An old and a new score system run side by side, chosen by the project configuration, and
 * differ in default points, time bonus and combo rules.
 */
#include "app/shell/game/PraximScoreHandler.h"

#include <fmt/format.h>

#include "app/duel/DuelManager.h"
#include "app/duel/DuelRecords.h"
#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/Banners.h"
#include "app/shell/config/PraximConfig.h"
#include "app/shell/game/ComboMessage.h"
#include "app/shell/game/PraximAnalytics.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/core/Culture.h"
#include "engine/scene/Time.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/reflection/EnumExtensions.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/minigames/play/MinigameEvent.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

// A value of 0 fits both a right and a wrong answer, so a definition can deliberately give no
// points for either.
bool Fits(const ScoringDefinition& definition, bool correct) {
    return correct ? definition.Value() >= 0 : definition.Value() <= 0;
}

// The order of the definitions decides. With -5, 10 and 20, a right answer gets 10 and a wrong one
// -5.
std::optional<ScoringDefinition> FirstFitting(const ResourceElement& owner, bool correct) {
    if (!owner.HasOptionalData()) return std::nullopt;
    for (const ScoringDefinition& definition : owner.GetScoringDefinitions()) {
        if (Fits(definition, correct)) return definition;
    }
    return std::nullopt;
}

// Without a configuration the old score system applies.
bool IsNewScoreSystem() {
    const auto& config = PraximConfig::Config();
    return config && config->ScoreSystem == ScoreSystem::New;
}

/// Of that kind, or of one derived from it.
template <class Kind>
bool Is(const MinigameElementBase& element) {
    return dynamic_cast<const Kind*>(&element) != nullptr;
}

std::string Upper(const std::string& token) {
    return Culture::Current().ToUpper(Texts::Get(token));
}

}  // namespace

void PraximScoreHandler::Describe(TypeBuilder<PraximScoreHandler>& type) {
    type.Base<ObservableBehaviour>()
        .Property("CurrentScore", &PraximScoreHandler::CurrentScore, &PraximScoreHandler::SetCurrentScore)
        .Property("ShowScore", &PraximScoreHandler::ShowScore);
}

void PraximScoreHandler::OnAwake() {
    EventBus::Subscribe(this, &PraximScoreHandler::OnScore);
    EventBus::Subscribe(this, &PraximScoreHandler::OnMinigameStart);
}

void PraximScoreHandler::SetCurrentScore(int value) {
    currentScore.Set(value);
    if (QuizGUI::Exists()) QuizGUI::Instance().SetScore(value);
}

// No questions gives 0 rather than a division by zero. Fractions are cut off, not rounded: 2 of 3
// is 200 / 3, so 66.
int PraximScoreHandler::Percent(int correct, int questions) {
    // In whole numbers, so that 29 of 100 is 29 % and not a float's 28.999998.
    return questions <= 0 ? 0 : correct * 100 / questions;
}

int PraximScoreHandler::PercentCorrect() const {
    return Percent(NumberOfCorrect, NumberOfQuestions);
}

// Goes from the most specific source to the most general: the answer, the minigame, its container,
// the definition for the kind of minigame, the common default, and last the fixed values. The
// first three are filtered by sign through FirstFitting; the named definitions are taken as they
// are, since their name already holds the verdict.
ScoringDefinition PraximScoreHandler::GetScoringDefinition(bool correct, const CompetenceAnswer* answer) const {
    if (answer) {
        if (auto found = FirstFitting(*answer, correct)) return *found;
    }
    if (currentMinigame) {
        if (auto found = FirstFitting(*currentMinigame, correct)) return *found;
    }
    if (currentGame && currentGame->Container()) {
        if (auto found = FirstFitting(*currentGame->Container(), correct)) return *found;
    }
    const char* verdict = correct ? "Correct" : "Incorrect";
    const MinigameTypes kind = GetMinigameType(currentMinigame.get());
    if (auto byKind =
            ScoringDefinition::TryGet(fmt::format("Minigame.{}.{}", EnumExtensions::GetName(kind), verdict))) {
        return *byKind;
    }
    const std::string fallback = fmt::format("Minigame.Default.{}", verdict);
    if (auto byDefault = ScoringDefinition::TryGet(fallback)) return *byDefault;
    const bool isNew = IsNewScoreSystem();
    ScoringDefinition::SuppressNextDefinitionCreationWarning();
    // The last resort: 100 or -25 points under the new system, 20 or -10 under the old one.
    return {fallback, "None", correct ? (isNew ? 100 : 20) : (isNew ? -25 : -10)};
}

ScorePolarity PraximScoreHandler::GetScorePolarity(std::string_view color) {
    if (color == DialogNodeMeta::GreenColor) return ScorePolarity::Positive;
    if (color == DialogNodeMeta::YellowColor) return ScorePolarity::Neutral;
    if (color == DialogNodeMeta::RedColor) return ScorePolarity::Negative;
    return ScorePolarity::None;
}

// The casts also match derived classes, so the first hit wins. An element class that derives from
// another one in this list has to be tested before its base, or it would be reported as the base's
// kind.
MinigameTypes PraximScoreHandler::GetMinigameType(const MinigameElementBase* element) {
    if (!element) return MinigameTypes::None;
    if (const auto* bubbles = dynamic_cast<const BubblesMinigameElement*>(element)) {
        return bubbles->IsImageAnswers ? MinigameTypes::BubblesImage : MinigameTypes::BubblesText;
    }
    if (Is<MultipleChoiceTextMinigameElement>(*element)) return MinigameTypes::MultipleChoiceText;
    if (Is<MultipleChoiceImagesMinigameElement>(*element)) return MinigameTypes::MultipleChoiceImage;
    if (Is<ImageCarouselMinigameElement>(*element)) return MinigameTypes::ImageCarousel;
    if (Is<RankingMinigameElement>(*element)) return MinigameTypes::Ranking;
    if (Is<UserInputMinigameElement>(*element)) return MinigameTypes::UserInput;
    if (Is<CodeInputMinigameElement>(*element)) return MinigameTypes::CodeInput;
    if (Is<DialogueMinigameElement>(*element)) return MinigameTypes::Dialogue;
    if (Is<HotspotMinigameElement>(*element)) return MinigameTypes::Hotspot;
    if (Is<TrueFalseMinigameElement>(*element)) return MinigameTypes::TrueFalse;
    if (Is<InfoMinigameElement>(*element)) return MinigameTypes::Info;
    if (Is<ChoiceChainMinigameElement>(*element)) return MinigameTypes::ChoiceChain;
    if (Is<SwipeMinigameElement>(*element)) return MinigameTypes::Swipe;
    if (Is<ConnectMinigameElement>(*element)) return MinigameTypes::Connect;
    return MinigameTypes::None;
}

// Part seconds are dropped first. In steps, 5.9 seconds count as 5 and leave 15, which gives 20
// points; 6 to 10 seconds give 10, 11 to 19 give 5, and from 20 on there is nothing. The
// continuous form takes one point off per second, so 5.9 seconds give 15.
int PraximScoreHandler::LegacyTimeBonus(float seconds, bool continuous) {
    const int whole = static_cast<int>(seconds);
    if (continuous) return std::max(0, 20 - whole);
    const int remaining = 20 - whole;
    if (remaining > 14) return 20;
    if (remaining > 9) return 10;
    if (remaining < 1) return 0;
    return 5;
}

void PraximScoreHandler::SetGame(QuizGame& game) {
    ScoreWithoutBonus = TimeBonusScore = ComboScore = 0;
    SetCurrentScore(0);
    // Tells the combo meter that a new game begins; the old system publishes no combo messages at
    // all.
    if (IsNewScoreSystem()) EventBus::Publish<ComboMessage>(0, false, true);
    currentComboCount = NumberOfQuestions = NumberOfCorrect = 0;
    currentGame = &game;
    showScore.Set(!(game.Scenario() && game.Scenario()->DisableScoring));
}

void PraximScoreHandler::StartMinigame(std::shared_ptr<MinigameElementBase> element) {
    currentMinigame = std::move(element);
    // Both clocks start together but part later: startTime stays for the whole minigame, while
    // currentTimeBonusStart moves on with the counted answers.
    startTime = currentTimeBonusStart = static_cast<float>(Time::Now());
}

void PraximScoreHandler::OnMinigameStart(MinigameEvent::Start& message) {
    StartMinigame(message.Minigame);
}

float PraximScoreHandler::AnswerSeconds() const {
    return static_cast<float>(Time::Now()) - startTime;
}

void PraximScoreHandler::OnScore(PraximScoreEventMessage& message) {
    if (message.Answers) {
        PraximAnalytics::Answer(currentMinigame ? currentMinigame->ResourceId : std::string(), AnswerSeconds(),
                                *message.Answers, message.IsCorrect);
    }
    if (message.PlaySound) {
        AudioManager::Instance().PlayClipByName(!message.OverrideSound.empty() ? message.OverrideSound
                                                : message.IsCorrect            ? "Correct"
                                                                               : "Incorrect");
    }
    // Together with analytics and sound, this comes before the scoring test, so a scenario without
    // scoring still gets its percentage.
    if (message.CountsTowardsPercentage) {
        ++NumberOfQuestions;
        if (message.IsCorrect) ++NumberOfCorrect;
    }
    if (!currentGame || !currentGame->Scenario() || currentGame->Scenario()->DisableScoring) return;
    // The answer's own points go into this total and the duel record; CurrentScore is not raised
    // here.
    ScoreWithoutBonus += message.Score();
    RecordDuelScore(message.Score(), ScoreType::Normal);
    // Answers outside the percentage can bring points, but neither earn a bonus nor touch the
    // combo or the bonus clock.
    if (!message.CountsTowardsPercentage) return;

    const auto& scenario = *currentGame->Scenario();
    const float now = static_cast<float>(Time::Now());
    const auto& config = PraximConfig::Config();
    if (message.IsCorrect && !scenario.DisableTimeBonus && config && config->HasTimeBonus) AddTimeBonus(message, now);
    // Follows AddTimeBonus, which still needs the old start, and happens after wrong answers too.
    // If a minigame starts at 100 and is answered at 104 and 110, the bonus sees 4 and 6 seconds,
    // while AnswerSeconds gives 4 and 10.
    currentTimeBonusStart = now;
    // Without combos, a right answer breaks nothing, and no lamp tells of one.
    if (scenario.DisableComboBonus) return;
    if (message.IsCorrect) {
        AddCombo();
    } else {
        BreakCombo();
    }
}

void PraximScoreHandler::AddTimeBonus(const PraximScoreEventMessage& message, float now) {
    const auto definition = ScoringDefinition::TryGet("TimeBonus");
    const int base = definition ? definition->Value() : TimeBonusBase;
    const float elapsed = now - currentTimeBonusStart;
    int bonus = 0;
    // An override in the message leads here even under the old system. A fixed bonus wins over an
    // overridden duration, which wins over the measured time; without a fixed bonus and without a
    // minigame the bonus stays 0.
    if (IsNewScoreSystem() || message.OverrideTimeBonus || message.OverrideTimeBonusDuration) {
        if (message.OverrideTimeBonus) {
            bonus = *message.OverrideTimeBonus;
        } else if (currentMinigame) {
            bonus = currentMinigame->GetTimeBonus(message.OverrideTimeBonusDuration.value_or(elapsed), base);
        }
    } else {
        bonus = LegacyTimeBonus(elapsed, PraximConfig::HasFeature(Feature::ContinuousBonus));
    }
    if (bonus <= 0) return;
    TimeBonusScore += bonus;
    RecordDuelScore(bonus, ScoreType::Time);
    ShowBanner(Upper("lbl_banner_quick_answer"), bonus, "QuickAnswer");
}

void PraximScoreHandler::AddCombo() {
    ++currentComboCount;
    // Built before the count is reset below, so the banner names the combo that was reached.
    const std::string title = fmt::format("{}x {}", currentComboCount, Upper("lbl_banner_combo"));
    if (IsNewScoreSystem()) {
        // Sent ahead of the reset, so a long run shows the meter 1, 2, 3, 1, 2, 3, with the bonus
        // at each 3.
        EventBus::Publish<ComboMessage>(currentComboCount, false, false);
        if (currentComboCount != 3) return;
        const auto definition = ScoringDefinition::TryGet("ComboBonus");
        const int bonus = definition ? definition->Value() : 50;
        ComboScore += bonus;
        RecordDuelScore(bonus, ScoreType::Combo);
        ShowBanner(title, bonus, "Combo1");
        currentComboCount = 0;
        return;
    }
    // The game's table decides which lengths bring a bonus; a length without a row just keeps
    // counting. OnScore has already checked that there is a game.
    if (const auto row = currentGame->GetComboBonus(currentComboCount)) {
        ComboScore += row->Score;
        RecordDuelScore(row->Score, ScoreType::Combo);
        ShowBanner(title, row->Score, row->ComboSound);
    }
    // Starts the table over, so the eleventh right answer in a row counts as 1 again.
    if (currentComboCount == 10) currentComboCount = 0;
}

void PraximScoreHandler::BreakCombo() {
    // The failed answer is counted as the place where the run broke: after two right answers, a
    // wrong one sends 3 with the failure flag.
    if (IsNewScoreSystem()) EventBus::Publish<ComboMessage>(currentComboCount + 1, true, false);
    currentComboCount = 0;
}

void PraximScoreHandler::ShowBanner(const std::string& text, int score, const std::string& sound) {
    // The banner's points count when they arrive; without banners the bonus counts at once.
    if (BannerManager::Exists() && !BannerManager::Instance().IgnoresMessages()) {
        return BannerManager::Instance().Show(text, score, sound);
    }
    AudioManager::Instance().PlayClipByName(sound);
    SetCurrentScore(CurrentScore() + score);
}

void PraximScoreHandler::RecordDuelScore(int score, ScoreType type) const {
    // Outside a duel, or while its record is not listening or has no question yet, points are left
    // unrecorded. The time stored with them is the one since the minigame began, for bonuses as
    // well.
    if (!QuizMaster::Exists() || QuizMaster::Instance().GameMode != GameModes::Duel || !DuelManager::Exists()) return;
    const auto record = DuelManager::Instance().CurrentRecord();
    if (record && record->IsListening() && !record->Questions.empty())
        record->AddScoreRecord(score, type, AnswerSeconds());
}

}  // namespace Praxim
