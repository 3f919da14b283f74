#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/questions/panels/QuestionPanel.h"
#include "framework/minigames/model/MinigameElementBase.h"
#include "tests/support/StyledSceneTest.h"

namespace Praxim {

/// One question panel from its template, on a styled screen of 540 by 960 pixels with no server, given an element
/// written in the container format. It records the score messages that the panel publishes.
class QuestionTest : public StyledSceneTest {
protected:
    void SetUp() override;
    /// What the scene holds besides the styled screen.
    virtual std::string_view SceneObjects() const { return ""; }

    /// The elements of a container document, inside `<Elements>`.
    static std::vector<std::shared_ptr<MinigameElementBase>> Read(std::string_view elements);

    /// Builds the panel, gives it the element and slides it in, as the questions page does.
    Ref<QuestionPanel> ShowPanel(std::string_view panelTemplate, std::shared_ptr<MinigameElementBase> element);

    std::vector<std::shared_ptr<PraximScoreEventMessage>> scores;
    int completions = 0;
    std::vector<ContinueButtonUpdate> continueUpdates;

private:
    void Record(PraximScoreEventMessage& message) { scores.push_back(EventBus::Share(message)); }

    Ref<SceneObject> screen;
};

class QuestionsPage;

/// The same on the application's questions page, which is what confirms the kinds that wait for its button.
class PageQuestionTest : public QuestionTest {
protected:
    std::string_view SceneObjects() const override { return R"(<Object template="pages/QuestionsPage"/>)"; }
    void SetUp() override;

    /// Plays the element on the page, as the game does, and counts the completions of its panel.
    Ref<QuestionPanel> Play(std::shared_ptr<MinigameElementBase> element);

    Ref<QuestionsPage> page;
};

/// So many right and wrong answers of a choice, named "right 1", "wrong 1" and so on, each its own resource id.
std::string ChoiceAnswers(int right, int wrong);

/// A text in both languages of the sample.
std::string Localized(std::string_view english, std::string_view norwegian = "");

}  // namespace Praxim
