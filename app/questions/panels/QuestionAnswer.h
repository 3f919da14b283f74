#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/minigames/model/MinigameElements.h"
#include "framework/services/scoring/ScoringDefinition.h"

namespace Praxim {

/// One answer as a question panel offers it, with what tapping it is worth.
struct QuestionAnswer {
    /// What a multiple-choice answer of the content offers.
    static QuestionAnswer Of(const std::shared_ptr<const MultipleChoiceAnswer>& answer) {
        QuestionAnswer questionAnswer;
        questionAnswer.CompetenceAnswer = answer;
        questionAnswer.AnswerResourceId = answer->ResourceId;
        questionAnswer.Alternative = answer->Alternative;
        questionAnswer.IsCorrect = answer->IsCorrect;
        return questionAnswer;
    }

    int Score() const { return score; }
    void SetScore(int value) {
        score = value;
        HasScore = true;
    }

    /// The content's answer, when it comes from one. It lives as long as its element.
    std::shared_ptr<const Praxim::CompetenceAnswer> CompetenceAnswer;
    /// What analytics are told, and what pairs answers.
    std::string AnswerResourceId;
    MediaElement Alternative;
    bool IsCorrect = false;
    bool HasScore = false;
    /// In place of the one that the score handler would pick.
    std::optional<Praxim::ScoringDefinition> ScoringDefinition;

private:
    int score = 0;
};

}  // namespace Praxim
