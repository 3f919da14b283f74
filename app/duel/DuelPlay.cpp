/*
 * Stages a duel: an opening page with both players, then a replay of the issuer's points while the
 * recipient answers. Begin shows the page and starts the icons, whose finish leads to TweenDone
 * and on to End, which sends the emblems to the top bar and runs the end action. During a question
 * the stored score items of the current record become timed actions, each launching a token that
 * raises the opponent's score on landing. Both parts read that record from DuelManager, so it must
 * be set before Begin, which also switches on the duel mode that the replay checks.
 */
#include "app/duel/DuelPlay.h"

#include <fmt/format.h>

#include "app/duel/DuelManager.h"
#include "app/duel/DuelRecords.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/TopBarManager.h"
#include "app/shell/game/effects/BezierSpawner.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/overlays/PunchGui.h"
#include "app/shell/players/DualEmblem.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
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

// Offsets count from this moment, also for actions queued before the call, and calling it again
// shifts whatever is still waiting. IsCountDown stays true afterwards, so an action added late,
// whose moment has already passed, runs in the next update.
void TimedTrigger::StartCountdown() {
    startTime = static_cast<float>(Time::Now());
    IsCountDown = true;
}

// Runs what is left at once, whatever its time and whether or not the countdown has started. The
// list is emptied first, so an action can add entries without disturbing this loop; those stay
// queued.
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
        // The moment must lie strictly in the past: with a start at 10 and an offset of 2.5, an
        // action stays queued at 12.5 and runs in the first frame after it.
        if (now <= startTime + action.Time) return false;
        due.push_back(std::move(action));
        return true;
    });
    // Due actions run once the list has been trimmed, because one of them may call Add or Clear,
    // which would upset the removal above.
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
    // The listener holds a copy of this ScoreItem, since the original is popped from ScoreItems
    // right after this method returns, while the token still has to land.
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
    // Launch pushes at the back, so the newest amount is there. Should 10 and 20 both be waiting,
    // the first token carries 20 and the second 10; the sum is still 30.
    ScoreItems.back().HandleBezierItem(item);
    ScoreItems.pop_back();
}

// With the spawner missing or hidden the points are dropped before anything is queued, so no
// amount is left over for a later, unrelated token.
void OpponentSimulator::Launch(int amount) {
    if (!bezierSpawner || !bezierSpawner->Object().ActiveInHierarchy()) return;
    // Queued before the spawner runs, because BezierItemSpawnedHandler looks here for an amount as
    // soon as a token appears.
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

// When the recipient finishes early, the points not yet due are released together, so the
// opponent's score still receives them. LandingDelay applies to them too, as it is part of each
// action.
void OpponentSimulator::OnMinigameEnd(MinigameEvent::End&) {
    TriggerRemaining();
}

void OpponentSimulator::OnMinigameStart(MinigameEvent::Start& message) {
    if (!QuizMaster::Exists() || QuizMaster::Instance().GameMode != GameModes::Duel || !TimedTrigger) return;
    const auto record = DuelManager::Instance().CurrentRecord();
    // The issuer plays first and has no opponent's points to replay yet, so the simulation is for
    // the recipient.
    if (!record || record->Role() != DuelRecord::Roles::Recipient) return;
    // Leftovers of the previous question go out here; Clear below would discard them.
    TriggerRemaining();
    if (!message.Minigame) return;
    // The lookup goes by resource and yields the first match. That is the issuer's entry, as the
    // recipient's own questions are appended after it.
    const DuelQuestion* question = record->GetDuelQuestion(message.Minigame->ResourceId);
    if (!question) {
        Logger::Info("Unable to simulate opponent. Question data is null.");
        return;
    }
    TimedTrigger->Clear();
    for (const auto& item : question->ScoreItems) {
        // Copied into the action, since item lives in the record's vector, whose elements can move
        // when a question is added.
        const int amount = item.Amount;
        // An item with a Duration of 2 is launched at about 2.3: 2 in the TimedTrigger, then 0.3
        // of LandingDelay.
        TimedTrigger->Add(
            item.Duration,
            {this, [this, amount] { Execute::Delayed(LandingDelay, {this, [this, amount] { Launch(amount); }}); }});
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
        .Field("playerIconTween", &Self::playerIconTween)
        .Field("opponentIconTween", &Self::opponentIconTween)
        .Field("playerBezierSpawner", &Self::playerBezierSpawner)
        .Field("opponentBezierSpawner", &Self::opponentBezierSpawner)
        .Field("topBarPlayerEmblemPosition", &Self::topBarPlayerEmblemPosition)
        .Field("topBarOpponentEmblemPosition", &Self::topBarOpponentEmblemPosition)
        .Field("postAnimationDelay", &Self::postAnimationDelay)
        .Field("punchDelay", &Self::punchDelay)
        .Field("StayForever", &Self::StayForever)
        .Method("TweenDone", &Self::TweenDone)
        .Method("End", &Self::End);
}

// Needs a current pairing and record in DuelManager. If the record or its scenario is missing, a
// message is shown and endAction is dropped without being run; a missing scenario also leads back
// to the duel home.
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
    // These three lines prepare the scoring: CreateNewQuestion and the opponent's replay do
    // nothing outside GameModes::Duel, and the replayed points add to a score that has to start
    // from 0.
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
    // The scene has the end of an icon's entry go on.
    if (playerIconTween) playerIconTween->Play();
    if (opponentIconTween) opponentIconTween->Play();
    // Without any icon there is no finished tween to continue from, so the page goes on by itself.
    if (!playerIconTween && !opponentIconTween) TweenDone();
}

void DuelVersusPage::TweenDone() {
    if (!isActive) {
        Cleanup();
        return;
    }
    if (StayForever) return;
    // isActive is checked again because the page may have ended during the wait. With the default
    // values, the end action comes 0.6 + 0.3 + 1.2 + 0.1 = 2.2 seconds after the icons start.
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
    const auto pairing = DuelManager::Instance().CurrentPairing();
    const auto player = QuizMaster::Instance().Player();
    const auto opponent = pairing ? pairing->OpponentPlayer() : nullptr;
    const auto fly = [](const Ref<BezierSpawner>& spawner, const Ref<DualEmblem>& from, const Ref<SceneObject>& to,
                        ActionOf<BezierItem&> spawned, Action arrived) {
        // If the flight is impossible, arrival is reported at once, so the top bar still gets its
        // emblem.
        if (!spawner || !from || !to) {
            arrived();
            return;
        }
        spawner->OnSpawnedItem(std::move(spawned));
        spawner->OnItemComplete(std::move(arrived));
        spawner->SetEndpointsAndRun(from->GetTransform().Position(), to->GetTransform().Position());
    };
    const auto fill = [](BezierItem& copy, const std::shared_ptr<QuizPlayer>& whose) {
        if (const auto emblem = copy.Object().GetComponentInChildren<DualEmblem>()) emblem->Init(whose, false);
    };
    fly(playerBezierSpawner, playerDuelEmblem, topBarPlayerEmblemPosition,
        {this,
         [this, player, opponent, fill](BezierItem& copy) {
             if (playerDuelEmblem) playerDuelEmblem->Object().SetActive(false);
             fill(copy, player);
             if (opponent && opponentDualEmblem) {
                 opponentDualEmblem->Init(opponent, true);
                 opponentDualEmblem->Init(opponent, false);
             }
         }},
        Detached([player] {
            // Detached from the page, because the copy may arrive when the page is already gone
            // and the top bar must be filled all the same.
            if (TopBarManager::Exists()) TopBarManager::Instance().SetPlayerEmblem(player);
        }));
    fly(opponentBezierSpawner, opponentDualEmblem, topBarOpponentEmblemPosition,
        {this,
         [this, opponent, fill](BezierItem& copy) {
             if (opponentDualEmblem) opponentDualEmblem->Object().SetActive(false);
             fill(copy, opponent);
         }},
        Detached([opponent] {
            if (TopBarManager::Exists()) TopBarManager::Instance().SetOpponentEmblem(opponent);
        }));
    // Both the flag and the stored action are cleared before the action runs. It is therefore
    // called once, and a Begin made from inside it keeps its own state instead of having it wiped
    // here.
    Execute::Delayed(0.1f, {this, [this] {
                                Cleanup();
                                isActive = false;
                                if (auto end = std::exchange(onAnimationEnd, nullptr)) end();
                            }});
}

void IconTween::Describe(TypeBuilder<IconTween>& type) {
    type.Base<Component>()
        .Field("offset", &IconTween::offset)
        .Field("startScale", &IconTween::startScale)
        .Field("duration", &IconTween::duration)
        .Field("delay", &IconTween::delay)
        .Field("ease", &IconTween::ease)
        .Field("onComplete", &IconTween::onComplete)
        .Method("Play", &IconTween::Play)
        .Method("Rewind", &IconTween::Rewind);
}

void IconTween::Stage() {
    moving.Kill();
    growing.Kill();
    auto& rect = GetRectTransform();
    // The resting place is read once, before the first shift. Read again on a later call, it would
    // drift: from 0 with an offset of -300, the second entry would end at -300 instead of 0.
    if (!resting) resting = rect.AnchoredPosition();
    rect.SetAnchoredPosition(*resting + offset);
    GetTransform().SetLocalScale(Vector3(startScale));
}

void IconTween::Play() {
    Stage();
    moving = Tweens::AnchoredPosition(GetRectTransform(), *resting, duration).SetEase(ease).SetDelay(delay);
    // Both tweens share duration and delay, so they finish together; hanging the event on one of
    // them makes it fire once per play.
    growing =
        Tweens::Scale(GetTransform(), 1.0f, duration).SetEase(ease).SetDelay(delay).OnComplete({this, [this] {
                                                                                                    onComplete.Invoke();
                                                                                                }});
}

void IconTween::Rewind() {
    Stage();
}

// Undoes what a run leaves behind, so that the next Begin starts alike: icons back at their entry
// point, and the emblems that End hid in favour of their copies visible again.
void DuelVersusPage::Cleanup() {
    if (playerIconTween) playerIconTween->Rewind();
    if (opponentIconTween) opponentIconTween->Rewind();
    if (playerDuelEmblem) playerDuelEmblem->Object().SetActive(true);
    if (opponentDualEmblem) opponentDualEmblem->Object().SetActive(true);
}

}  // namespace Praxim
