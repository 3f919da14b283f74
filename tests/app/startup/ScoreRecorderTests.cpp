/*
 * Compares the recorder's text table character by character when empty, with one entry and after a
 * reset.
 */
#include "app/startup/ScoreRecorder.h"
#include "tests/app/startup/StartupTest.h"

namespace Praxim {
namespace {

class ScoreRecorderTest : public StartupTest {};

TEST_F(ScoreRecorderTest, TheTableHasItsHeaderAlwaysAndLongTextsWhole) {
    ScoreRecorder recorder;
    const std::string header =
        "Id                  TotalScore          ScoreWithoutBonus   BonusScore          PossibleScore       "
        "PossibleBonusScore  CorrectQuestions    QuestionsAnswered   Context             \n";
    const std::string title = "Scores for Playthrough: \"-1\"\n-------------------- v --------------------\n";
    EXPECT_EQ(recorder.Table(), title + header);

    recorder.Add({.Id = 1,
                  .TotalScore = 1200,
                  .CorrectQuestions = 4,
                  .QuestionsAnswered = 5,
                  .Context = "a context longer than twenty"});
    const std::string row = recorder.Table().substr(title.size() + header.size());
    // Values are padded to 20 characters, so the first 40 hold two columns: "1" with 19 spaces and
    // "1200" with 16.
    EXPECT_EQ(row.substr(0, 40), "1                   1200                ");
    // The context has 28 characters, more than the column width, and is neither cut nor padded
    // before the line break.
    EXPECT_TRUE(row.ends_with("5                   a context longer than twenty\n"));
    recorder.Reset();
    EXPECT_EQ(recorder.Table(), title + header);
}

}  // namespace
}  // namespace Praxim
