/*
 * Checks the emblem that shows a player's rank, the pictures in the top bar, and the countdown to
 * a given minute. The emblem cases build an EmblemManager with two sets and a DualEmblem from
 * markup, call Init with a player, and read the five marks back as a string. Animated changes need
 * StepSeconds before their end state can be read. The countdown cases work from the current time,
 * so their expectations are computed from it or allow for the seconds lost in rounding to a
 * minute.
 */
#include <chrono>

#include <fmt/format.h>

#include "app/duel/EmblemManager.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/TopBarManager.h"
#include "app/shell/game/overlays/Countdown.h"
#include "app/shell/players/DualEmblem.h"
#include "app/shell/players/QuizPlayer.h"
#include "engine/core/Dates.h"
#include "engine/markup/Markup.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/TextGraphic.h"
#include "tests/app/shell/GameTest.h"

namespace Praxim {
namespace {

class EmblemTest : public GameEngineTest {
protected:
    void SetUp() override {
        GameEngineTest::SetUp();
        Markup::Create(R"(<Object><EmblemManager PunchAmount="1.5" PunchSpeed="4"><emblemSets>
              <EmblemSet plaque="game/emblems/Sapphire" items="game/emblems/Mark, game/emblems/Mark"/>
              <EmblemSet plaque="game/emblems/Gold" items="game/emblems/Mark, game/emblems/Mark"/>
            </emblemSets></EmblemManager></Object>)");
        emblemObject = Markup::Create(R"(<Object template="game/DualEmblem"/>)");
        emblem = emblemObject->GetComponent<DualEmblem>();
    }

    static std::shared_ptr<QuizPlayer> Player(int rank) {
        auto player = std::make_shared<QuizPlayer>();
        player->UserId = 7;
        player->rank = rank;
        return player;
    }

    // The name must exist in the template and carry an Image, since the found object is used
    // without a check.
    Ref<Image> Part(std::string_view name) const { return emblemObject->Find(name)->GetComponent<Image>(); }

    /// Each mark: "*" drawn, "." hidden or not drawn.
    std::string Marks() const {
        std::string shown;
        for (int i = 1; i <= 5; ++i) {
            const Ref<Image> mark = Part(fmt::format("Marks/item{}", i));
            // A mark can be hidden in two ways, by its object or by its image, and counts as drawn
            // when both are on.
            shown += mark->Object().ActiveSelf() && mark->Enabled() ? "*" : ".";
        }
        return shown;
    }

    Ref<SceneObject> emblemObject;
    Ref<DualEmblem> emblem;
};

TEST_F(EmblemTest, TheMarksCountTheRankWithinItsBandOfFive) {
    struct Case {
        int rank;
        int visibilityCount;
    };
    // The result is the index of the last drawn mark, not their number. Rank 7 is second in its
    // band: (7 - 1) % 5 = 1, so two marks are drawn. Rank 10 gives 9 % 5 = 4 and all five. Zero
    // and negative ranks also give 4.
    for (const auto [rank, visibilityCount] :
         {Case{1, 0}, Case{4, 3}, Case{5, 4}, Case{7, 1}, Case{10, 4}, Case{0, 4}, Case{-3, 4}, Case{-5, 4}}) {
        EXPECT_EQ(DualEmblem::VisibilityCountFor(rank), visibilityCount) << "rank " << rank;
    }
    emblem->Init(Player(7), false);
    EXPECT_EQ(Marks(), "**...");
    EXPECT_EQ(emblemObject->Find("plaque/Rank/rank")->GetComponent<TextGraphic>()->GetText(), "7");
    // Rank 7 lies in the second band of five, so the plaque comes from the second set.
    EXPECT_EQ(Part("plaque")->GetSprite(), EmblemManager::Instance().GetEmblemSet(7).Plaque);
    emblem->Init(Player(10), false);
    EXPECT_EQ(Marks(), "*****");
}

TEST_F(EmblemTest, RanksWearTheirBandsSetAndThoseBeyondTheLast) {
    const EmblemManager& emblems = EmblemManager::Instance();
    const auto& first = emblems.GetEmblemSet(1).Plaque;
    const auto& second = emblems.GetEmblemSet(6).Plaque;
    EXPECT_NE(first, second);
    // A band ends with its multiple of five, so 5 is still in the first set and 10 in the second.
    // Ranks below 1 use the first set, and ranks beyond the last band keep the last one.
    EXPECT_EQ(emblems.GetEmblemSet(0).Plaque, first);
    EXPECT_EQ(emblems.GetEmblemSet(5).Plaque, first);
    EXPECT_EQ(emblems.GetEmblemSet(10).Plaque, second);
    EXPECT_EQ(emblems.GetEmblemSet(400).Plaque, second);
}

TEST_F(EmblemTest, TheAnimationPulsesTheMarksInOneAfterTheOther) {
    emblem->Init(Player(3), true);
    // The first mark is there at once, and the other two of rank 3 follow as time is stepped.
    EXPECT_EQ(Marks(), "*....");
    StepSeconds(0.05);
    // The plaque is caught in the middle of its pulse. Its scale must be back at exactly 1 at the
    // end, or repeated animations would let it drift.
    EXPECT_NE(Part("plaque")->GetTransform().LocalScale().x, 1.0f);
    StepSeconds(1);
    EXPECT_EQ(Marks(), "***..");
    EXPECT_FLOAT_EQ(Part("plaque")->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(EmblemTest, NoPlayerShowsTheUnknownLookAndGoingMidAnimationIsClean) {
    emblem->Init(nullptr, true);
    EXPECT_EQ(Marks(), ".....");
    EXPECT_TRUE(Part("unknown")->Object().ActiveSelf());
    EXPECT_FALSE(Part("avatar")->Object().ActiveSelf());

    emblem->Init(Player(5), true);
    // A real player after none must undo the unknown look.
    EXPECT_FALSE(Part("unknown")->Object().ActiveSelf());
    StepSeconds(0.15);
    emblemObject->Destroy();
    // Nothing is expected after this second. It gives the animation, cut off after 0.15 seconds,
    // time to run on and touch the destroyed emblem if it were still alive.
    StepSeconds(1);
}

TEST_F(EmblemTest, RankButtonsMoveTheSignedInPlayersRank) {
    QuizMaster::Instance().SetPlayer(Player(9));
    emblem->RankUp();
    EXPECT_EQ(QuizMaster::Instance().Player()->Rank(), 10);
    StepSeconds(1);
    EXPECT_EQ(Marks(), "*****");
    emblem->RankDown();
    // The second press comes while the first is still being animated. From 10 the rank falls to 8,
    // the third of its band, so three marks must remain and none from the interrupted run.
    emblem->RankDown();
    StepSeconds(1);
    EXPECT_EQ(Marks(), "***..");
}

TEST_F(EmblemTest, TheTopBarTakesThePlayersPicturesOnlyInADuel) {
    const Ref<SceneObject> bar = Markup::Create(R"(<Object>
          <TopBarManager PlayerImage="@player:Image" OpponentImage="@opponent:Image" OpponentNameText="@name:Text"/>
          <Object id="player"><Image/></Object>
          <Object id="opponent"><Image/></Object>
          <Object id="name"><Text/></Object>
        </Object>)");
    const auto picture = [&](const char* name) { return bar->Find(name)->GetComponent<Image>()->GetSprite(); };
    const auto alex = std::make_shared<Texture>(Bitmap(4, 2, Color32(255, 0, 0)));
    const auto bot = std::make_shared<Texture>(Bitmap(2, 2, Color32(0, 0, 255)));
    TopBarManager& topBar = TopBarManager::Instance();
    topBar.SetAvatar(alex, bot);
    EXPECT_FALSE(picture("player")) << "outside a duel the bar shows no pictures";

    QuizMaster::Instance().GameMode = GameModes::Duel;
    topBar.SetAvatar(alex, bot);
    ASSERT_TRUE(picture("player"));
    ASSERT_TRUE(picture("opponent"));
    EXPECT_EQ(picture("player")->GetTexture(), alex);
    // The picture is 4 by 2, so a sprite that cropped it to a square would be noticed here.
    EXPECT_EQ(picture("player")->Size(), Vector2(4, 2)) << "the whole picture";
    EXPECT_EQ(picture("opponent")->GetTexture(), bot);
    topBar.ShowWiki();
    // The mode is kept on the shared QuizMaster, so it is put back instead of being left at Duel.
    QuizMaster::Instance().GameMode = GameModes::Default;
}

class CountdownTest : public GameEngineTest {
protected:
    /// A countdown to the local minute that lies that far from now.
    Ref<Countdown> CountdownTo(std::chrono::minutes fromNow) {
        // The countdown's markup goes no finer than minutes, so the seconds of the target are cut
        // off. One minute from 12:00:20 is 12:01:00, which is 40 seconds away and not 60.
        const auto target = std::chrono::time_point_cast<std::chrono::microseconds>(Time::UtcNow()) + fromNow;
        const CalendarTime at = Dates::ToCalendar(target);
        const Ref<SceneObject> object = Markup::Create(
            fmt::format(R"(<Object template="game/Countdown"><Countdown year="{}" month="{}" day="{}" hour="{}"
                                                                          minute="{}"/></Object>)",
                        at.Year, at.Month, at.Day, at.Hour, at.Minute));
        return object->GetComponent<Countdown>();
    }

    static std::string Left(const Countdown& countdown) {
        return fmt::format("{}d {}h {}m {}s", countdown.Days(), countdown.Hours(), countdown.Minutes(),
                           countdown.Seconds());
    }
};

TEST_F(CountdownTest, CountsDownEverySecondToTheMinuteAndSaysWhenItIsOver) {
    const CalendarTime now = Dates::ToCalendar(std::chrono::time_point_cast<std::chrono::microseconds>(Time::UtcNow()));
    const Ref<Countdown> countdown =
        CountdownTo(std::chrono::days(2) + std::chrono::hours(3) + std::chrono::minutes(4));
    // The target is a whole minute, so the seconds of now are taken off it.
    const int secondsOff = now.Second + (now.Microsecond > 0 ? 1 : 0);
    // At 20.5 seconds past the minute, 21 are taken off and 39 whole seconds remain. The remainder
    // by 60 matters on the full minute, where 60 has to read as 0.
    const int expectedSeconds = (60 - secondsOff) % 60;
    EXPECT_EQ(countdown->Seconds(), expectedSeconds);
    // Losing up to a minute cannot change the days, as three hours and four minutes lie on top of
    // them. The minutes could come out one lower and are not compared.
    EXPECT_EQ(countdown->Days(), 2);
    EXPECT_FALSE(countdown->IsDone());
    EXPECT_GT(countdown->Progress(), 0.99f);
    EXPECT_LT(countdown->Progress(), 1.0f);

    const std::string before = Left(*countdown);
    // Slightly more than a second, so that at least one count falls within it.
    StepSeconds(1.01);
    EXPECT_NE(Left(*countdown), before);
    EXPECT_FALSE(countdown->IsDone());
    // Its count ends with it.
    countdown->Object().Destroy();
    StepSeconds(2);

    const Ref<Countdown> soon = CountdownTo(std::chrono::minutes(1));
    // With its seconds cut off the target is at most 60 seconds away, so 61 are sure to pass it.
    StepSeconds(61);
    EXPECT_TRUE(soon->IsDone());
    // The last count before the end left it all but full.
    EXPECT_GT(soon->Progress(), 0.9999f);
}

TEST_F(CountdownTest, AMomentInThePastIsDoneAtOnceWithNoTimeLeft) {
    const Ref<Countdown> countdown = CountdownTo(-std::chrono::minutes(10));
    EXPECT_TRUE(countdown->IsDone());
    EXPECT_EQ(Left(*countdown), "0d 0h 0m 0s");
    // The two children take turns: Left goes when the countdown is done and Done appears.
    EXPECT_FALSE(countdown->Object().Find("Left")->ActiveSelf());
    EXPECT_TRUE(countdown->Object().Find("Done")->ActiveSelf());
}

}  // namespace
}  // namespace Praxim
