#pragma once

#include <string>
#include <vector>

namespace Praxim {

class QuizGame;

/// Writes the score records of a playthrough into the log as a table of fixed-width columns, for whoever works on
/// the scoring. The application prints one at the end of each play when the log is at its most detailed.
class ScoreRecorder {
public:
    struct ScoreRecord {
        /// One row of the table, each value padded to the column width.
        std::string ToString(int columnWidth) const;

        int Id = 0;
        int TotalScore = 0;
        int ScoreWithoutBonus = 0;
        int BonusScore = 0;
        int PossibleScore = 0;
        int PossibleBonusScore = 0;
        int CorrectQuestions = 0;
        int QuestionsAnswered = 0;
        std::string Context;
    };

    void Reset() { records.clear(); }
    /// Counts a call; it adds no row.
    void Record(const QuizGame& game, const std::string& context);
    /// Adds a row of the table.
    void Add(ScoreRecord record) { records.push_back(std::move(record)); }
    /// The table of the current playthrough, as one message.
    std::string Table() const;
    void PrintScores() const;

    int Id = 0;

private:
    int colWidth = 20;
    std::vector<ScoreRecord> records;
};

}  // namespace Praxim
