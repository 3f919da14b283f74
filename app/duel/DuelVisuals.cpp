#include "app/duel/DuelVisuals.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/duel/DuelRecords.h"
#include "app/navigation/util/Util.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/overlays/PunchGui.h"
#include "app/shell/players/DualEmblem.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/startup/FeatureToggles.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/platform/Preferences.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LinearLayout.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Button.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/services/texts/Texts.h"
#include "framework/styling/cascade/QuorbleElement.h"
#include "framework/ui/panels/FullscreenPanel.h"

namespace Praxim {
namespace {

/// A styled text takes its colour from a style class, which the style sheet keeps; any other is coloured directly.
void Recolour(const Ref<TextGraphic>& text, std::string styleClass, Color color) {
    if (!text) return;
    if (const auto element = text->GetComponent<QuorbleElement>()) {
        element->SetState(std::move(styleClass));
    } else {
        text->SetColor(color);
    }
}

void SetText(const Ref<TextGraphic>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// One-click hide

void OneClickHidePersistor::Describe(TypeBuilder<OneClickHidePersistor>& type) {
    type.Base<Component>().Field("token", &OneClickHidePersistor::token).Method("Fire", &OneClickHidePersistor::Fire);
}

bool OneClickHidePersistor::LocalResolver::Set(const std::string& token) {
    auto& preferences = Preferences::Current();
    if (preferences.HasKey(token)) return false;
    preferences.SetInt(token, 1);
    return true;
}

void OneClickHidePersistor::LocalResolver::Resolve(SceneObject& source, const std::string& token) {
    source.SetActive(Preferences::Current().GetInt(token) != 1);
}

void OneClickHidePersistor::OnFirstFrame() {
    _resolver = std::make_unique<LocalResolver>();
    _resolver->Resolve(Object(), token);
}

void OneClickHidePersistor::Fire() {
    if (!_resolver) _resolver = std::make_unique<LocalResolver>();
    if (_resolver->Set(token)) _resolver->Resolve(Object(), token);
}

// Stars

void Star::Describe(TypeBuilder<Star>& type) {
    type.Base<Component>();
}

void Star::TurnOn() {
    IsOn = true;
    if (const auto graphic = GetComponent<Graphic>()) graphic->SetColor(ThemeColors::Current().Primary);
    Punch();
}

void Star::TurnOff() {
    if (const auto graphic = GetComponent<Graphic>()) graphic->SetColor(ThemeColors::Current().DisabledStar);
    IsOn = false;
}

void Star::Punch() {
    if (const auto punch = GetComponent<PunchGui>()) punch->Punch(2, 10, nullptr, nullptr, false, false, 0.5f);
}

void StarsManager::Describe(TypeBuilder<StarsManager>& type) {
    type.Base<Component>()
        .Field("ActivationDelay", &StarsManager::ActivationDelay)
        .Field("Stars", &StarsManager::Stars);
}

void StarsManager::Resett() {
    for (const auto& star : Stars) {
        if (star) star->TurnOff();
    }
}

void StarsManager::Animate(int starCount, Action completion) {
    Resett();
    onComplete = std::move(completion);
    const int count = std::clamp(starCount, 0, static_cast<int>(Stars.size()));
    for (int index = 0; index < count; ++index) {
        Execute::Delayed(ActivationDelay * static_cast<float>(index + 1), {this, [this, index] {
                                                                               if (Stars[index]) Stars[index]->TurnOn();
                                                                           }});
    }
    Execute::Delayed(ActivationDelay * static_cast<float>(count + 1), {this, [this] {
                                                                           if (onComplete) onComplete();
                                                                       }});
}

// Rank change lines

void ModifierItem::Describe(TypeBuilder<ModifierItem>& type) {
    type.Base<Component>().Field("title", &ModifierItem::title).Field("amount", &ModifierItem::amount);
}

void ModifierItem::Init(const RankModifier& content) {
    SetText(title, content.Title);
    SetText(amount, content.Amount >= 0 ? fmt::format("+{}", content.Amount) : std::to_string(content.Amount));
}

void ModifierContainer::Describe(TypeBuilder<ModifierContainer>& type) {
    type.Base<Component>()
        .Field("statusText", &ModifierContainer::statusText)
        .Field("itemTemplate", &ModifierContainer::itemTemplate)
        .Field("parent", &ModifierContainer::parent);
}

void ModifierContainer::Init(const std::string& status, Color color, float interval,
                             std::vector<RankModifier> modifiers) {
    SetText(statusText, status);
    if (statusText) statusText->SetColor(color);
    StartRoutine([](Ref<ModifierContainer> self, float pause, std::vector<RankModifier> lines) -> Routine {
        for (const auto& modifier : lines) {
            if (!self || !self->itemTemplate || !self->parent) co_return;
            Instantiate(self->itemTemplate, self->parent)->Init(modifier);
            co_await WaitForSeconds(pause);
        }
    }(Ref<ModifierContainer>(this), interval, std::move(modifiers)));
}

// Rank change overlay

void AvatarVisualizer::Describe(TypeBuilder<AvatarVisualizer>& type) {
    type.Base<ObservableBehaviour>()
        .Field("itemSpawnInterval", &AvatarVisualizer::itemSpawnInterval)
        .Field("containerSpawnInterval", &AvatarVisualizer::containerSpawnInterval)
        .Field("groupTemplate", &AvatarVisualizer::groupTemplate)
        .Field("containerParent", &AvatarVisualizer::containerParent)
        .Field("dualEmblem", &AvatarVisualizer::dualEmblem)
        .Field("starsManager", &AvatarVisualizer::starsManager)
        .Field("continueText", &AvatarVisualizer::continueText)
        .Field("panel", &AvatarVisualizer::panel)
        .Field("dummySpawnAmount", &AvatarVisualizer::dummySpawnAmount)
        .Method("BackgroundClick", &AvatarVisualizer::BackgroundClick)
        .Method("AnimateDummyData", &AvatarVisualizer::AnimateDummyData);
}

Ref<ModifierContainer> AvatarVisualizer::CreateItem(const RankModifier& modifier) {
    if (!groupTemplate || !containerParent) return nullptr;
    const auto group = Instantiate(groupTemplate, containerParent);
    group->Object().SetAsFirstSibling();
    if (group->itemTemplate && group->parent) Instantiate(group->itemTemplate, group->parent)->Init(modifier);
    return group;
}

OpponentRankModifier AvatarVisualizer::CreateModifiers(int amount) {
    auto& random = Engine::Current().State<Random>();
    RecordModifier record;
    for (int round = 0; round < amount; ++round) {
        for (int count = random.Range(1, 5); count > 0; --count) {
            record.RankModifierList.push_back({"Type", random.Range(-1, 5), "Filler Title"});
        }
    }
    std::ranges::shuffle(record.RankModifierList, random);
    Logger::Info(fmt::format("RESOLVING {} DUMMY MODIFIERS!", record.RankModifierList.size()));
    OpponentRankModifier made;
    made.RecordModifierList.push_back(std::move(record));
    return made;
}

void AvatarVisualizer::AnimateDummyData() {
    const auto signedIn = QuizMaster::Exists() ? QuizMaster::Instance().Player() : nullptr;
    if (!signedIn) return;
    signedIn->RankModifierPackage = std::vector<OpponentRankModifier>{CreateModifiers(dummySpawnAmount)};
    Show(signedIn, nullptr);
}

void VisualizationManager::Describe(TypeBuilder<VisualizationManager>& type) {
    type.Base<ObservableBehaviour>()
        .Field("resultVisualizer", &VisualizationManager::resultVisualizer)
        .Field("avatarVisualizer", &VisualizationManager::avatarVisualizer);
}

bool AvatarVisualizer::RecordGroupedRankModifiers::HasNegativePoints() const {
    return std::ranges::any_of(RankModifiers, [](const RankModifier& modifier) { return modifier.Amount < 0; });
}

bool AvatarVisualizer::RecordGroupedRankModifiers::HasPositivePoints() const {
    return std::ranges::any_of(RankModifiers, [](const RankModifier& modifier) { return modifier.Amount > 0; });
}

std::string AvatarVisualizer::RecordGroupedRankModifiers::Title() const {
    if (isDraw) return Texts::Get("lbl_draw");
    if (HasNegativePoints()) return Texts::Get("lbl_defeat");
    if (HasPositivePoints()) return Texts::Get("lbl_victory");
    Logger::Info(
        "Neither positive points, negative points or an explicit draw, assuming this is a patch result it "
        "means draw.");
    return Texts::Get("lbl_draw");
}

Color AvatarVisualizer::RecordGroupedRankModifiers::GetColor() const {
    const auto& colors = ThemeColors::Current();
    if (isDraw) return colors.Neutral;
    if (HasNegativePoints()) return colors.Negative;
    if (HasPositivePoints()) return colors.Positive;
    return colors.Neutral;
}

std::vector<AvatarVisualizer::RecordGroupedRankModifiers> AvatarVisualizer::GroupedRecordRankModifiers(
    const std::vector<OpponentRankModifier>& package) {
    std::vector<RecordGroupedRankModifiers> groups;
    for (const auto& opponent : package) {
        for (const auto& record : opponent.RecordModifierList) {
            groups.push_back({record.ResultFlag == "Draw", record.RankModifierList});
        }
    }
    return groups;
}

void AvatarVisualizer::Show(std::shared_ptr<QuizPlayer> shown, Action completion) {
    OnComplete = std::move(completion);
    player = std::move(shown);
    isAnimating = true;
    SetActive(continueText, false);
    if (containerParent) Util::DeleteChildren(*containerParent);
    SetActive(panel, true);
    const int lastRank = player ? player->rank : 0;
    if (dualEmblem) dualEmblem->Init(player, false);
    const auto groups = player && player->RankModifierPackage ? GroupedRecordRankModifiers(*player->RankModifierPackage)
                                                              : std::vector<RecordGroupedRankModifiers>{};
    StartRoutine(ShowGroups(groups, lastRank));
}

Routine AvatarVisualizer::ShowGroups(std::vector<RecordGroupedRankModifiers> groups, int lastRank) {
    for (const auto& group : groups) {
        if (!groupTemplate || !containerParent) break;
        const auto container = Instantiate(groupTemplate, containerParent);
        container->Object().SetAsFirstSibling();
        container->Init(group.Title(), group.GetColor(), itemSpawnInterval, group.RankModifiers);
        co_await WaitForSeconds(containerSpawnInterval +
                                itemSpawnInterval * static_cast<float>(group.RankModifiers.size()));
    }
    Animate(lastRank);
    // Shown: the rank below is now the player's own.
    if (player) {
        const auto reached = player->GetRankPrediction();
        player->rank = reached.Rank;
        player->stars = reached.Stars;
        player->RankModifierPackage.reset();
    }
    isAnimating = false;
    SetActive(continueText, true);
}

void AvatarVisualizer::Animate(int lastRank) {
    if (!player) return;
    if (starsManager) starsManager->Animate(player->Stars(), nullptr);
    if (dualEmblem && player->Rank() != lastRank) dualEmblem->Init(player, true);
}

void AvatarVisualizer::BackgroundClick() {
    if (player && player->HasNewResults()) return;
    Hide();
}

void AvatarVisualizer::Hide() {
    StopAllRoutines();
    SetActive(panel, false);
    if (auto complete = std::exchange(OnComplete, nullptr)) complete();
}

// Result bars

void ResultVisualizer::Describe(TypeBuilder<ResultVisualizer>& type) {
    using Self = ResultVisualizer;
    type.Base<ObservableBehaviour>()
        .Field("TitleText", &Self::TitleText)
        .Field("TitleBannerImage", &Self::TitleBannerImage)
        .Field("SubtitleText", &Self::SubtitleText)
        .Field("RematchButton", &Self::RematchButton)
        .Field("BackgroundButton", &Self::BackgroundButton)
        .Field("continueLabel", &Self::continueLabel)
        .Field("PlayerAvatar", &Self::PlayerAvatar)
        .Field("OpponentAvatar", &Self::OpponentAvatar)
        .Field("PlayerDualEmblem", &Self::PlayerDualEmblem)
        .Field("OpponentDualEmblem", &Self::OpponentDualEmblem)
        .Field("PlayerSlider", &Self::PlayerSlider)
        .Field("OpponentSlider", &Self::OpponentSlider)
        .Field("PlayerNameText", &Self::PlayerNameText)
        .Field("PlayerScoreText", &Self::PlayerScoreText)
        .Field("OpponentNameText", &Self::OpponentNameText)
        .Field("OpponentScoreText", &Self::OpponentScoreText)
        .Field("botVerticalLayoutGroup", &Self::botVerticalLayoutGroup)
        .Field("MinimumTargetValue", &Self::MinimumTargetValue)
        .Field("SliderFillSpeed", &Self::SliderFillSpeed)
        .Field("Threshold", &Self::Threshold)
        .Method("OnClick", &Self::OnClick);
}

void ResultVisualizer::OnAwake() {
    if (PlayerAvatar) PlayerAvatarStartPos = PlayerAvatar->AnchoredPosition();
    if (OpponentAvatar) OpponentAvatarStartPos = OpponentAvatar->AnchoredPosition();
}

int ResultVisualizer::PlayerScore() const {
    return duelRecord && player ? duelRecord->AccumulateScoreForUserId(player->UserId) : 0;
}

int ResultVisualizer::OpponentScore() const {
    const auto pairing = duelRecord ? duelRecord->Pairing.lock() : nullptr;
    return duelRecord && pairing ? duelRecord->AccumulateScoreForUserId(pairing->OpponentId)
           : duelRecord          ? duelRecord->OpponentScore()
                                 : 0;
}

void ResultVisualizer::Show(std::shared_ptr<QuizPlayer> shown, std::shared_ptr<DuelRecord> record, Modes shownMode,
                            Completion completion) {
    _isAnimating = false;
    mode = shownMode;
    onAnimationComplete = std::move(completion);
    duelRecord = std::move(record);
    player = std::move(shown);
    if (!duelRecord || !player) return;

    SetUpMode();
    const auto pairing = duelRecord->Pairing.lock();
    const auto opponent = pairing ? pairing->OpponentPlayer() : nullptr;
    SetText(PlayerNameText, player->DisplayName());
    SetText(PlayerScoreText, std::to_string(PlayerScore()));
    SetText(OpponentNameText, opponent ? opponent->DisplayName() : std::string());
    SetText(OpponentScoreText, std::to_string(OpponentScore()));
    StageAnimation();

    Object().SetActive(true);
    const auto panel = GetComponent<FullscreenPanel>();
    // A shown panel has no transition to finish.
    if (!panel || panel->State() == TransitionState::Shown) {
        StartAnimation();
        return;
    }
    panel->Show({this, [this, shownRecord = duelRecord] {
                     // A newer show has staged its own record by now, and starts its own animation.
                     if (duelRecord == shownRecord && !_isAnimating) StartAnimation();
                 }});
}

void ResultVisualizer::SetUpMode() {
    const bool overlay = mode == Modes::Overlay;
    const auto& colors = ThemeColors::Current();
    SetActive(continueLabel, overlay);
    if (BackgroundButton) BackgroundButton->Object().SetActive(overlay);
    if (RematchButton) RematchButton->Object().SetActive(false);
    // Over the primary banner the texts are white; on the page, the title takes the primary colour and the label
    // the ink of the page's texts.
    Recolour(TitleText, overlay ? "primary-content" : "primary-text", overlay ? Color::White() : colors.Primary);
    Recolour(SubtitleText, overlay ? "primary-content" : "", overlay ? Color::White() : Color::Black());
    if (TitleBannerImage) {
        TitleBannerImage->SetEnabled(overlay);
        if (!TitleBannerImage->GetComponent<QuorbleElement>()) {
            TitleBannerImage->SetColor(overlay ? colors.Primary : Color::White());
        }
    }
    if (botVerticalLayoutGroup) {
        Insets padding = botVerticalLayoutGroup->Padding();
        padding.bottom = overlay ? 50.0f : 220.0f;
        botVerticalLayoutGroup->SetPadding(padding);
    }
}

void ResultVisualizer::StageAnimation() {
    const auto stage = [](const Ref<RectTransform>& avatar, Vector2 start) {
        if (!avatar) return;
        avatar->SetAnchoredPosition(start);
        if (const auto body = avatar->GetComponent<RigidBody2D>()) {
            body->Simulated = false;
            body->Velocity = {};
            body->AngularVelocity = 0;
        }
    };
    stage(PlayerAvatar, PlayerAvatarStartPos);
    stage(OpponentAvatar, OpponentAvatarStartPos);
    playerFill = opponentFill = 1;
    playerMaximum = opponentMaximum = 100;
    ShowFills();
    if (SubtitleText) SubtitleText->Object().SetActive(false);
    if (RematchButton) RematchButton->Object().SetActive(false);
    const auto scenario = duelRecord->GetScenario();
    SetText(TitleText, scenario ? scenario->GetName() : Texts::Get("lbl_scenario_missing"));
}

float ResultVisualizer::TargetFill(int score, int reference) const {
    return std::max(Util::GetPercentage(static_cast<float>(score), static_cast<float>(reference)), MinimumTargetValue);
}

void ResultVisualizer::StartAnimation() {
    UpdateAvtars();
    const int own = PlayerScore();
    const int other = OpponentScore();
    const int reference = std::max(own, other);
    PlayerTargetFill = TargetFill(own, reference);
    OpponentTargetFill = TargetFill(other, reference);
    playerMaximum = std::max(PlayerTargetFill, 100.0f);
    opponentMaximum = std::max(OpponentTargetFill, 100.0f);
    for (const auto& avatar : {PlayerAvatar, OpponentAvatar}) {
        if (const auto body = avatar ? avatar->GetComponent<RigidBody2D>() : nullptr) body->Simulated = true;
    }
    _isAnimating = true;
}

void ResultVisualizer::ShowFills() {
    if (PlayerSlider) PlayerSlider->SetFillAmount(playerFill / playerMaximum);
    if (OpponentSlider) OpponentSlider->SetFillAmount(opponentFill / opponentMaximum);
}

void ResultVisualizer::OnUpdate() {
    if (!_isAnimating) return;
    const float step = std::min(1.0f, SliderFillSpeed * Time::DeltaTime());
    playerFill += (PlayerTargetFill - playerFill) * step;
    opponentFill += (OpponentTargetFill - opponentFill) * step;
    ShowFills();
    if (playerFill >= PlayerTargetFill - Threshold && opponentFill >= OpponentTargetFill - Threshold) Settle();
}

void ResultVisualizer::Settle() {
    playerFill = PlayerTargetFill;
    opponentFill = OpponentTargetFill;
    ShowFills();
    _isAnimating = false;
    if (auto complete = std::exchange(onAnimationComplete, nullptr)) {
        complete({duelRecord, SubtitleText, continueLabel, RematchButton});
    }
}

void ResultVisualizer::OnClick() {
    if (_isAnimating) {
        Settle();
    } else {
        Hide();
    }
}

void ResultVisualizer::Reanimate() {
    if (duelRecord) Show(player, duelRecord, Modes::Overlay, nullptr);
}

void ResultVisualizer::Hide() {
    _isAnimating = false;
    if (const auto panel = GetComponent<FullscreenPanel>()) panel->Hide();
}

void ResultVisualizer::UpdateAvtars() {
    if (PlayerDualEmblem) PlayerDualEmblem->Init(player, false);
    const auto pairing = duelRecord ? duelRecord->Pairing.lock() : nullptr;
    if (OpponentDualEmblem) OpponentDualEmblem->Init(pairing ? pairing->OpponentPlayer() : nullptr, false);
}

}  // namespace Praxim
