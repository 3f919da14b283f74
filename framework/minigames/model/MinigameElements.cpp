/*
 * Describes the fields of each question kind, and holds the little logic that swipe questions
 * need. Every kind builds on the description of its base, so variants of drop and multiple choice
 * repeat none of the shared fields. Timing and answer counts are not described as fields: they
 * come from virtual methods, some of which work from the lists read here.
 */
#include "framework/minigames/model/MinigameElements.h"

#include <algorithm>

#include "framework/foundation/collections/MoreEnumerable.h"

namespace Praxim {

// With a grace of 2 seconds and a period of 5, an answer after 3 seconds earns 80 of a bonus of
// 100.
void BlanksMinigameElement::Describe(TypeBuilder<BlanksMinigameElement>& type) {
    type.Base<MinigameElementBase>()
        .Field("Statement", &BlanksMinigameElement::Statement)
        .Field("IncorrectAnswers", &BlanksMinigameElement::IncorrectAnswers)
        .Field("Image", &BlanksMinigameElement::Image);
}

void BubblesMinigameElement::Describe(TypeBuilder<BubblesMinigameElement>& type) {
    type.Base<MinigameElementBase>()
        .Field("Question", &BubblesMinigameElement::Question)
        .Field("NumCorrect", &BubblesMinigameElement::NumCorrect)
        .Field("IsImageAnswers", &BubblesMinigameElement::IsImageAnswers)
        .Field("NumCorrectRequired", &BubblesMinigameElement::NumCorrectRequired)
        .Field("Answers", &BubblesMinigameElement::Answers);
}

// The number of `AnswerPairs` is also what `GetNumAnswers` returns: five pairs count as five
// answers, an empty list as none.
void ChoiceChainMinigameElement::Describe(TypeBuilder<ChoiceChainMinigameElement>& type) {
    type.Base<MinigameElementBase>()
        .Field("IsImageAnswers", &ChoiceChainMinigameElement::IsImageAnswers)
        .Field("Question", &ChoiceChainMinigameElement::Question)
        .Field("AnswerPairs", &ChoiceChainMinigameElement::AnswerPairs);
}

void CodeInputMinigameElement::Describe(TypeBuilder<CodeInputMinigameElement>& type) {
    type.Base<MinigameElementBase>()
        .Field("Question", &CodeInputMinigameElement::Question)
        .Field("Answer", &CodeInputMinigameElement::Answer)
        .Field("Prefix", &CodeInputMinigameElement::Prefix)
        .Field("Postfix", &CodeInputMinigameElement::Postfix);
}

// The length of `Answers` stretches the time bonus: four pairs give a period of 2.5 + 4 * 0.5 =
// 4.5 seconds after the grace of 0.1.
void ConnectMinigameElement::Describe(TypeBuilder<ConnectMinigameElement>& type) {
    type.Base<MinigameElementBase>()
        .Field("Question", &ConnectMinigameElement::Question)
        .Field("Answers", &ConnectMinigameElement::Answers);
}

void DialogueMinigameElement::Describe(TypeBuilder<DialogueMinigameElement>& type) {
    type.Base<MinigameElementBase>()
        .Field("DialogueId", &DialogueMinigameElement::DialogueId)
        .Field("Background", &DialogueMinigameElement::Background);
}

void SimulationMinigameElement::Describe(TypeBuilder<SimulationMinigameElement>& type) {
    type.Base<MinigameElementBase>()
        .Field("Scene", &SimulationMinigameElement::Scene)
        .Field("ObjectiveScore", &SimulationMinigameElement::ObjectiveScore);
}

void DropMinigameElement::Describe(TypeBuilder<DropMinigameElement>& type) {
    type.Base<MinigameElementBase>()
        .Field("Question", &DropMinigameElement::Question)
        .Field("NumCorrect", &DropMinigameElement::NumCorrect)
        .Field("Answers", &DropMinigameElement::Answers);
}

// Adds no field, yet must remain a type of its own: the container's standard read tells it from
// `DropMinigameElement` by exact type, keeping the base and dropping this one.
void DropTextMinigameElement::Describe(TypeBuilder<DropTextMinigameElement>& type) {
    type.Base<DropMinigameElement>();
}

// `AnswerCount` is read by itself; nothing here ties it to the length of `Answers`.
void DropImageMinigameElement::Describe(TypeBuilder<DropImageMinigameElement>& type) {
    type.Base<DropMinigameElement>().Field("AnswerCount", &DropImageMinigameElement::AnswerCount);
}

// An answer's `Hotspot` may be null, so code that walks `Answers` has to check it.
void HotspotMinigameElement::Describe(TypeBuilder<HotspotMinigameElement>& type) {
    type.Base<MinigameElementBase>()
        .Field("Question", &HotspotMinigameElement::Question)
        .Field("Answers", &HotspotMinigameElement::Answers)
        .Field("NumCorrectRequired", &HotspotMinigameElement::NumCorrectRequired);
}

// Inherits the default `GetNumAnswers`, so a page that asks nothing still counts for one answer.
void InfoMinigameElement::Describe(TypeBuilder<InfoMinigameElement>& type) {
    type.Base<MinigameElementBase>().Field("Info", &InfoMinigameElement::Info);
}

// A standard read refuses this kind itself but keeps the three that derive from it, so a field
// added here reaches all of them.
void MultipleChoiceMinigameElement::Describe(TypeBuilder<MultipleChoiceMinigameElement>& type) {
    type.Base<MinigameElementBase>()
        .Field("Question", &MultipleChoiceMinigameElement::Question)
        .Field("NumCorrect", &MultipleChoiceMinigameElement::NumCorrect)
        .Field("Answers", &MultipleChoiceMinigameElement::Answers);
}

void MultipleChoiceTextMinigameElement::Describe(TypeBuilder<MultipleChoiceTextMinigameElement>& type) {
    type.Base<MultipleChoiceMinigameElement>();
}

void MultipleChoiceImagesMinigameElement::Describe(TypeBuilder<MultipleChoiceImagesMinigameElement>& type) {
    type.Base<MultipleChoiceMinigameElement>().Field("AnswerCount", &MultipleChoiceImagesMinigameElement::AnswerCount);
}

void ImageCarouselMinigameElement::Describe(TypeBuilder<ImageCarouselMinigameElement>& type) {
    type.Base<MultipleChoiceMinigameElement>();
}

// The order of `Answers` is the solution, so whoever shows them shuffled must work on a copy. The
// bonus stays whole for 3 seconds and is gone after 6.
void RankingMinigameElement::Describe(TypeBuilder<RankingMinigameElement>& type) {
    type.Base<MinigameElementBase>()
        .Field("Question", &RankingMinigameElement::Question)
        .Field("Answers", &RankingMinigameElement::Answers);
}

// A plain value inside the swipe element, not an element itself, hence no base.
void SwipeMinigameElement::CompetenceAnswerBucket::Describe(TypeBuilder<CompetenceAnswerBucket>& type) {
    type.Field("Hint", &CompetenceAnswerBucket::Hint).Field("Answers", &CompetenceAnswerBucket::Answers);
}

bool SwipeMinigameElement::CompetenceAnswerBucket::IsContained(const std::shared_ptr<CompetenceAnswer>& answer) const {
    // Compares pointers: another answer object with the same text is not found, and an empty
    // bucket contains nothing.
    return std::ranges::find(Answers, answer) != Answers.end();
}

void SwipeMinigameElement::Describe(TypeBuilder<SwipeMinigameElement>& type) {
    type.Base<MinigameElementBase>()
        .Field("Question", &SwipeMinigameElement::Question)
        .Field("IsImageAnswers", &SwipeMinigameElement::IsImageAnswers)
        .Field("Left", &SwipeMinigameElement::Left)
        .Field("Right", &SwipeMinigameElement::Right)
        .Field("EnterDuration", &SwipeMinigameElement::EnterDuration)
        .Field("TravelDuration", &SwipeMinigameElement::TravelDuration)
        .Field("Interval", &SwipeMinigameElement::Interval);
}

std::vector<std::shared_ptr<CompetenceAnswer>> SwipeMinigameElement::GetRandomizedAnswers() const {
    // Copies the list of pointers, so the bucket keeps its order while the answers themselves stay
    // shared. That sharing lets `IsRight` recognise an answer taken from the result.
    std::vector<std::shared_ptr<CompetenceAnswer>> answers = Left.Answers;
    // Three answers on the left and two on the right give five; one listed on both sides appears
    // twice, and `IsRight` holds for it.
    answers.insert(answers.end(), Right.Answers.begin(), Right.Answers.end());
    return MoreEnumerable::Randomized(answers);
}

// A document without `Answer` leaves it false, which reads as a false statement.
void TrueFalseMinigameElement::Describe(TypeBuilder<TrueFalseMinigameElement>& type) {
    type.Base<MinigameElementBase>()
        .Field("Question", &TrueFalseMinigameElement::Question)
        .Field("Answer", &TrueFalseMinigameElement::Answer);
}

// `Answer` and `Alternatives` are separate, so a check of the input has to look at both.
void UserInputMinigameElement::Describe(TypeBuilder<UserInputMinigameElement>& type) {
    type.Base<MinigameElementBase>()
        .Field("Question", &UserInputMinigameElement::Question)
        .Field("Answer", &UserInputMinigameElement::Answer)
        .Field("Alternatives", &UserInputMinigameElement::Alternatives);
}

}  // namespace Praxim
