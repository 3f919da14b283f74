/*
 * Lays out score records as a text table and logs it as one message. `Table` puts a title with the
 * current playthrough's id and a heading row above the records, in the order in which they were
 * added. With no records, the title and headings are still printed.
 */
#include "app/startup/ScoreRecorder.h"

#include <fmt/format.h>

#include "app/navigation/util/Util.h"
#include "engine/core/Logger.h"
#include "framework/backend/playthrough/Playthrough.h"

namespace Praxim {
namespace {

std::string Row(const std::vector<std::string>& cells, int width) {
    std::string row;
    for (const std::string& cell : cells) row += Util::PadStringRight(cell, static_cast<size_t>(width));
    return row + "\n";
}

}  // namespace

std::string ScoreRecorder::ScoreRecord::ToString(int columnWidth) const {
    // The cells must stay in the order of the headings in `Table`, as only their position ties a
    // value to its column.
    return Row({std::to_string(Id), std::to_string(TotalScore), std::to_string(ScoreWithoutBonus),
                std::to_string(BonusScore), std::to_string(PossibleScore), std::to_string(PossibleBonusScore),
                std::to_string(CorrectQuestions), std::to_string(QuestionsAnswered), Context},
               columnWidth);
}

void ScoreRecorder::Record(const QuizGame&, const std::string&) {
    // `Id` is the recorder's own counter, apart from the `Id` of each row.
    ++Id;
}

std::string ScoreRecorder::Table() const {
    std::string table =
        fmt::format("Scores for Playthrough: \"{}\"\n-------------------- v --------------------\n", Playthrough::Id());
    table += Row({"Id", "TotalScore", "ScoreWithoutBonus", "BonusScore", "PossibleScore", "PossibleBonusScore",
                  "CorrectQuestions", "QuestionsAnswered", "Context"},
                 colWidth);
    for (const ScoreRecord& record : records) table += record.ToString(colWidth);
    return table;
}

void ScoreRecorder::PrintScores() const {
    Logger::Info(Table());
}

}  // namespace Praxim
