#include <fmt/format.h>

#include "app/questions/QuestionsPage.h"
#include "app/shell/results/HighscoreView.h"
#include "app/shell/results/ResultPage.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/platform/Key.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/text/Icon.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/support/AppTest.h"
#include "tests/support/Memory.h"

namespace Praxim {
namespace {

/// The whole application, signed in, playing the sample's first scenario through its questions page.
class PlayTest : public AppTest {
protected:
    void Play(const std::string& token) {
        ASSERT_TRUE(StepUntil([&] {
            return ScenarioData::Data() && ScenarioData::Data()->GetScenario(token) &&
                   Minigame::Containers::GetById(token + "-questions");
        }));
        QuizGUI::Instance().StartScenario(ScenarioData::Data()->GetScenario(token));
        StepSeconds(1);
    }
};

TEST_F(PlayTest, TheFirstScenarioIsPlayedToItsResultAndReported) {
    Play("first-day");
    AnswerTheFirstScenario();

    EXPECT_TRUE(
        StepUntil([&] { return !server.Playthroughs().empty() && server.Playthroughs()[0].State == "stopped"; }));
    const std::vector<StoredPlaythrough> plays = server.Playthroughs();
    ASSERT_EQ(plays.size(), 1u);
    const StoredPlaythrough& play = plays[0];
    EXPECT_EQ(play.Scenario, "first-day");
    EXPECT_EQ(play.Correct, 4);
    EXPECT_EQ(play.Questions, 4);
    // Five picks of 100, both of the two-answer question's among them, and the combo bonus of 50 for the third right
    // answer in a row; the first scenario gives no time bonus.
    EXPECT_EQ(play.Score, 5 * 100 + 50);
}

// The result's highscores place the score just earned: they are asked for once the backend has the play, which it
// hears of only after the play is kept on disk.
TEST_F(PlayTest, TheResultsHighscoresPlaceTheScoreJustEarned) {
    Play("first-day");
    AnswerTheFirstScenario();
    user.WaitFor("550");
    const auto mine = [&]() -> Ref<HighscoreEntry> {
        const Ref<ResultPage> page = Find<ResultPage>();
        const Ref<HighscoreView> view = page ? page->Object().GetComponentInChildren<HighscoreView>() : nullptr;
        if (!view) return nullptr;
        for (const auto& entry : view->Entries()) {
            if (entry && entry->IsMe()) return entry;
        }
        return nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return mine() && mine()->Score() == "550"; }));
    StepSeconds(1);
    // Between Omar's 595 and Priya's 470.
    EXPECT_EQ(mine()->Rank(), "3");
}

// The top bar's look-up opens the wiki's articles about the question, so it shows the wiki's own icon rather than a
// search that it does not offer.
TEST_F(PlayTest, TheLookUpOfAQuestionShowsTheWikisIcon) {
    const Ref<Icon> wikis = user.WaitFor("@BottomBar/Wiki")->GetComponentInChildren<Icon>();
    ASSERT_TRUE(wikis);
    const std::string wiki = wikis->Name().ToString();
    Play("first-day");
    const Ref<Icon> shown = user.WaitFor("@TopBar/Game/Single/Lookup")->GetComponentInChildren<Icon>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Name().ToString(), wiki);
    user.Tap("@TopBar/Game/Single/Lookup");
    user.WaitFor("@Wiki/Close");
}

TEST_F(PlayTest, TheTopBarsExitAsksAndThenLeavesTheScenario) {
    Play("first-day");
    user.WaitFor("Boxes block the fire exit. What do you do first?");
    user.Tap("@Exit");
    user.Tap("No");
    // While the prompt closes the back key does nothing; it is pressed once the prompt has gone.
    user.WaitUntilAbsent("Yes");
    user.WaitFor("Boxes block the fire exit. What do you do first?");

    user.Press(Key::Escape);
    user.Tap("Yes");
    user.WaitUntilAbsent("Boxes block the fire exit. What do you do first?");
    EXPECT_FALSE(Find<QuestionsPage>()->CurrentQuestionPanel());
    EXPECT_TRUE(StepUntil([&] {
        const std::vector<StoredPlaythrough> plays = server.Playthroughs();
        return plays.size() == 1 && plays[0].State == "stopped";
    }));
}

// What a scenario leaves behind once it is over would pile up over a working day. Once the first plays have filled the
// caches, every further play must leave as many objects and textures as it found, and no more memory than noise.
TEST_F(PlayTest, PlayingAScenarioFiftyTimesLeavesObjectsTexturesAndMemoryFlat) {
    constexpr int Plays = 50, WarmUp = 10;
    struct Count {
        size_t Objects, Textures, Bytes;
    };
    std::vector<Count> counts;
    Play("first-day");
    for (int play = 0; play < Plays; ++play) {
        AnswerTheFirstScenario();
        user.WaitFor("Play again");
        StepSeconds(3);
        // What the test itself keeps of the log is no concern of the application's.
        log.Take(LogKind::Info);
        counts.push_back({Scenes::ObjectCount(), Texture::LiveCount(), AllocatedBytes()});
        fmt::print("play {}: {} objects, {} textures, {} KiB\n", play + 1, counts.back().Objects,
                   counts.back().Textures, counts.back().Bytes / 1024);
        user.Tap("Play again");
    }
    const Count& warm = counts[WarmUp - 1];
    for (int play = WarmUp; play < Plays; ++play) {
        EXPECT_LE(counts[play].Objects, warm.Objects) << "after play " << play + 1;
        EXPECT_LE(counts[play].Textures, warm.Textures) << "after play " << play + 1;
    }
    EXPECT_LT(counts.back().Bytes, warm.Bytes + 16 * 1024);
}

}  // namespace
}  // namespace Praxim
