#include "app/duel/DuelPlay.h"

#include <fmt/format.h>

#include "app/duel/DuelManager.h"
#include "app/duel/DuelRecords.h"
#include "app/shell/game/effects/BezierSpawner.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/TopBarManager.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/overlays/PunchGui.h"
#include "app/shell/players/DualEmblem.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/minigames/model/MinigameElementBase.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

/// The opponent's points take off this long after the moment they were earned.
constexpr float LandingDelay = 0.3f;

void PlayClip(std::string_view name) {
    if (AudioManager::Exists()) AudioManager::Instance().PlayClipByName(name);
}

}  // namespace

void TimedTrigger::Describe(TypeBuilder<TimedTrigger>& type) {
    type.Base<Component>();
}

void TimedTrigger::StartCountdown() {
    startTime = static_cast<float>(Time::Now());
    IsCountDown = true;
}

void TimedTrigger::TriggerRemaining() {
    const auto due = std::exchange(actionsList, {});
    for (const auto& action : due) {
        if (action.Run) action.Run();
    }
}

void TimedTrigger::OnUpdate() {
    if (!IsCountDown || actionsList.empty()) return;
    const float now = static_cast<float>(Time::Now());
    std::vector<TriggerAction> due;
    std::erase_if(actionsList, [&](TriggerAction& action) {
        if (now <= startTime + action.Time) return false;
        due.push_back(std::move(action));
        return true;
    });
    for (const auto& action : due) {
        if (action.Run) action.Run();
    }
}

void OpponentSimulator::Describe(TypeBuilder<OpponentSimulator>& type) {
    type.Base<Component>()
        .Field("scoreSpawnPosition", &OpponentSimulator::scoreSpawnPosition)
        .Field("scoreEndPosition", &OpponentSimulator::scoreEndPosition)
        .Field("TimedTrigger", &OpponentSimulator::TimedTrigger)
        .Field("bezierSpawner", &OpponentSimulator::bezierSpawner);
}

void OpponentSimulator::ScoreItem::HandleBezierItem(BezierItem& item) const {
    if (const auto text = item.Object().GetComponentInChildren<TextGraphic>()) text->SetText(std::to_string(score));
    item.OnComplete().AddOneTimeListener({&item, [*this] { UpdateScore(); }});
}

void OpponentSimulator::ScoreItem::UpdateScore() const {
    QuizGUI::Instance().UpdateOpponentScore(score);
}

void OpponentSimulator::BezierItemSpawnedHandler(BezierItem& item) {
    if (ScoreItems.empty()) {
        Logger::Info("Mismatching between amount of score and bezier items created");
        item.Object().Destroy();
        return;
    }
    ScoreItems.back().HandleBezierItem(item);
    ScoreItems.pop_back();
}

void OpponentSimulator::Launch(int amount) {
    if (!bezierSpawner || !bezierSpawner->Object().ActiveInHierarchy()) return;
    ScoreItems.push_back({amount});
    const auto at = [](const Ref<SceneObject>& marker) {
        return marker ? marker->GetTransform().Position() : Vector3{};
    };
    bezierSpawner->SetEndpointsAndRun(at(scoreSpawnPosition), at(scoreEndPosition));
}

void OpponentSimulator::OnFirstFrame() {
    if (bezierSpawner) bezierSpawner->OnSpawnedItem({this, &OpponentSimulator::BezierItemSpawnedHandler});
    EventBus::Subscribe(this, &OpponentSimulator::OnMinigameStart);
    EventBus::Subscribe(this, &OpponentSimulator::OnMinigameEnd);
}

void OpponentSimulator::TriggerRemaining() {
    if (TimedTrigger) TimedTrigger->TriggerRemaining();
}

void OpponentSimulator::OnMinigameEnd(MinigameEvent::End&) {
    TriggerRemaining();
}

void OpponentSimulator::OnMinigameStart(MinigameEvent::Start& message) {
    if (!QuizMaster::Exists() || QuizMaster::Instance().GameMode != GameModes::Duel || !TimedTrigger) return;
    const auto record = DuelManager::Instance().CurrentRecord();
    if (!record || record->Role() != DuelRecord::Roles::Recipient) return;
    TriggerRemaining();
    if (!message.Minigame) return;
    const DuelQuestion* question = record->GetDuelQuestion(message.Minigame->ResourceId);
    if (!question) {
        Logger::Info("Unable to simulate opponent. Question data is null.");
        return;
    }
    TimedTrigger->Clear();
    for (const auto& item : question->ScoreItems) {
        const int amount = item.Amount;
        TimedTrigger->Add(item.Duration,
                          {this, [this, amount] {
                               Execute::Delayed(LandingDelay, {this, [this, amount] { Launch(amount); }});
                           }});
    }
    TimedTrigger->StartCountdown();
}

void DuelVersusPage::Describe(TypeBuilder<DuelVersusPage>& type) {
    using Self = DuelVersusPage;
    type.Base<QuizPage>()
        .Field("playerTitleText", &Self::playerTitleText)
        .Field("opponentTitleText", &Self::opponentTitleText)
        .Field("titleText", &Self::titleText)
        .Field("playerDuelEmblem", &Self::playerDuelEmblem)
        .Field("opponentDualEmblem", &Self::opponentDualEmblem)
        .Field("versusImage", &Self::versusImage)
        .Field("entryDuration", &Self::entryDuration)
        .Field("postAnimationDelay", &Self::postAnimationDelay)
        .Field("punchDelay", &Self::punchDelay)
        .Field("StayForever", &Self::StayForever)
        .Method("TweenDone", &Self::TweenDone)
        .Method("End", &Self::End);
}

void DuelVersusPage::Begin(Action endAction) {
    auto& manager = DuelManager::Instance();
    const auto pairing = manager.CurrentPairing();
    const auto record = manager.CurrentRecord();
    if (!record) {
        Logger::Error("DualManager.Instance.CurrentRecord is null");
        Prompt::ShowMessage("Internal Orvane Error", "DualManager.Instance.CurrentRecord is null", Texts::Get("btn_ok"))
            .Done();
        return;
    }
    const auto scenario = record->GetScenario();
    if (!scenario) {
        const auto text = record->ScenarioToken.empty()
                              ? std::string("Missing Scenario-token")
                              : fmt::format("Unable to find Scenario for token \"{}\"", record->ScenarioToken);
        Prompt::ShowMessage("Internal Orvane Error", text, Texts::Get("btn_ok")).Done();
        QuizGUI::Instance().ShowDuelHome();
        return;
    }
    record->AddAsListener();
    QuizMaster::Instance().GameMode = GameModes::Duel;
    QuizGUI::Instance().SetOpponentScore(0);
    QuizGUI::Instance().ShowPage(Ref<QuizPage>(this), false, OffscreenPosition::None);
    if (versusImage) versusImage->SetActive(false);
    isActive = true;
    onAnimationEnd = std::move(endAction);
    if (titleText) titleText->SetText(scenario->GetName());
    PlayClip("NextQuestion");

    const auto player = QuizMaster::Instance().Player();
    const auto opponent = pairing->OpponentPlayer();
    const auto playerName = player ? player->DisplayName() : std::string();
    const auto opponentName = opponent ? opponent->DisplayName() : std::string();
    if (playerTitleText) playerTitleText->SetText(playerName);
    if (opponentTitleText) opponentTitleText->SetText(opponentName);
    if (TopBarManager::Exists()) {
        TopBarManager::Instance().HideEmblems();
        TopBarManager::Instance().SetPlayerNames(playerName, opponentName);
    }
    if (playerDuelEmblem) playerDuelEmblem->Init(player, false);
    if (opponentDualEmblem) opponentDualEmblem->Init(opponent, false);
    // The icons' entry, after which the page goes on.
    Execute::Delayed(entryDuration, {this, &DuelVersusPage::TweenDone});
}

void DuelVersusPage::TweenDone() {
    if (!isActive) {
        Cleanup();
        return;
    }
    if (StayForever) return;
    Execute::Delayed(punchDelay, {this, [this] {
                                      if (!isActive) {
                                          Cleanup();
                                          return;
                                      }
                                      if (versusImage) {
                                          versusImage->SetActive(true);
                                          if (const auto punch = versusImage->GetComponent<PunchGui>()) {
                                              punch->Punch(1.5f, 10, nullptr, nullptr, false, false, 0.5f);
                                          }
                                      }
                                      PlayClip("Wiki");
                                      Execute::Delayed(postAnimationDelay, {this, &DuelVersusPage::End});
                                  }});
}

void DuelVersusPage::End() {
    if (!isActive) return;
    auto& manager = DuelManager::Instance();
    const auto pairing = manager.CurrentPairing();
    if (TopBarManager::Exists()) {
        TopBarManager::Instance().SetPlayerEmblem(QuizMaster::Instance().Player());
        TopBarManager::Instance().SetOpponentEmblem(pairing ? pairing->OpponentPlayer() : nullptr);
    }
    Execute::Delayed(0.1f, {this, [this] {
                                Cleanup();
                                isActive = false;
                                if (auto end = std::exchange(onAnimationEnd, nullptr)) end();
                            }});
}

void DuelVersusPage::Cleanup() {
    if (playerDuelEmblem) playerDuelEmblem->Object().SetActive(true);
    if (opponentDualEmblem) opponentDualEmblem->Object().SetActive(true);
}

}  // namespace Praxim
