/*
 * Runs the questions page as the application builds it, first with single elements and then with a
 * game of four statements. The page is handed an element directly, or finds the game through
 * `QuizMaster` when `StartQuiz` is called. Which questions were reached is read from the bus:
 * start events fill `shown` and end events fill `endedIds`. Sliding in and moving on take time, so
 * the tests step half a second or a second before they look at the page.
 */
#include <fmt/format.h>

#include "app/questions/QuestionsPage.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/Banners.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/game/effects/Effects.h"
#include "app/shell/overlays/UINavigation.h"
#include "engine/markup/Markup.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/Button.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/minigames/play/MinigameEvent.h"
#include "tests/app/questions/QuestionTest.h"

namespace Praxim {
namespace {

/// The page of the application, on its own.
class QuestionsPageTest : public QuestionTest {
protected:
    std::string_view SceneObjects() const override {
        return R"(<Object template="pages/QuestionsPage"/><Object template="overlays/Prompt"/>)";
    }

    // The page exists once the base fixture has started the scene. The subscription is in place
    // before a test or a derived fixture plays anything, so the first question is recorded as
    // well.
    void SetUp() override {
        QuestionTest::SetUp();
        page = Scenes::FindComponent<QuestionsPage>();
        EventBus::Subscribe<MinigameEvent::Start>(
            {this, [this](MinigameEvent::Start& started) { shown.push_back(started.Minigame->ResourceId); }});
        Step();
    }

    Ref<QuestionsPage> page;
    std::vector<std::string> shown;
};

TEST_F(QuestionsPageTest, EachKindIsShownByTheTemplateOfItsKind) {
    const auto container = MinigameContainer::Deserialize(R"(
        <MinigameContainer><ResourceId>c</ResourceId>
          <OptionalData><OptionalDataBool><Name>IsDrop</Name><Value>true</Value></OptionalDataBool></OptionalData>
          <Elements>
            <MultipleChoiceTextMinigameElement><ResourceId>text</ResourceId></MultipleChoiceTextMinigameElement>
            <TrueFalseMinigameElement><ResourceId>tf</ResourceId></TrueFalseMinigameElement>
            <MultipleChoiceImagesMinigameElement><ResourceId>drop</ResourceId>
              <OptionalData><OptionalDataBool><Name>IsDrop</Name><Value>false</Value></OptionalDataBool></OptionalData>
            </MultipleChoiceImagesMinigameElement>
            <HotspotMinigameElement><ResourceId>hotspot</ResourceId></HotspotMinigameElement>
          </Elements>
        </MinigameContainer>)",
                                                          MinigameContainer::ElementTable::Standard);
    // The results are compared with `LoadTemplate` for the expected path, so the page has to
    // return the template itself and not an instance of it. The third element carries a flag of
    // its own that contradicts the container's.
    const auto& elements = container->Elements();
    EXPECT_EQ(page->GetMinigamePanelFor(elements[0].get()), Markup::LoadTemplate("questions/MultipleChoiceText"));
    EXPECT_EQ(page->GetMinigamePanelFor(elements[1].get()), Markup::LoadTemplate("questions/TrueFalse"));
    // The container's flag chooses the drop look, whatever the element says.
    EXPECT_EQ(page->GetMinigamePanelFor(elements[2].get()), Markup::LoadTemplate("questions/Drop"));
    EXPECT_EQ(page->GetMinigamePanelFor(elements[3].get()), Markup::LoadTemplate("questions/Hotspot"));
    // No element gives no panel, and the page has to bear being asked.
    EXPECT_FALSE(page->GetMinigamePanelFor(nullptr));
}

TEST_F(QuestionsPageTest, ASingleElementShowsAtOnceAndItsContinueGoesHome) {
    const auto elements = Read("<TrueFalseMinigameElement><ResourceId>tf</ResourceId><Question><Text>" +
                               Localized("Green signs show the way out.") +
                               "</Text></Question><Answer>true</Answer></TrueFalseMinigameElement>");
    page->PlayMinigameElement(elements[0]);
    StepSeconds(0.5);
    EXPECT_THAT(shown, testing::ElementsAre("tf"));
    EXPECT_TRUE(page->CurrentQuestionPanel()->HasStarted());
    // The continue button stays locked until the statement is answered. One tap settles a
    // true/false question and unlocks it.
    EXPECT_FALSE(page->IsContinueButtonEnabled());
    user.Tap("True");
    EXPECT_TRUE(page->IsContinueButtonEnabled());
    EXPECT_EQ(page->ContinueText(), "Next");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_TRUE(scores[0]->IsCorrect);
}

TEST_F(QuestionsPageTest, TheContinueButtonsWordSitsInItsMiddleWhetherOrNotTheQuestionWordedIt) {
    // A choice with one right answer leaves the button's text empty until it is answered, and the button says "Next".
    const auto elements =
        Read("<MultipleChoiceTextMinigameElement><ResourceId>q</ResourceId><Question><Text>" +
             Localized("Boxes block the fire exit. What do you do first?") + "</Text></Question><Answers>" +
             ChoiceAnswers(1, 2) + "</Answers></MultipleChoiceTextMinigameElement>");
    page->PlayMinigameElement(elements[0]);
    StepSeconds(0.5);
    // Looks up the word and the button afresh on each call and gives the distance between their
    // centres, in pixels and sideways only. A positive result means that the word sits too far
    // right.
    const auto offCentre = [this] {
        const Ref<SceneObject> word = user.WaitFor("Next");
        const Ref<SceneObject> button = Scenes::Find("Continue");
        return RectTransformExtensions::GetScreenRect(word->GetRectTransform()).Center().x -
               RectTransformExtensions::GetScreenRect(button->GetRectTransform()).Center().x;
    };
    // The page holds an empty text here while the button reads "Next", so the word on screen is
    // the button's own. After the answer the page supplies the same word, and the middle must be
    // kept in both cases.
    EXPECT_EQ(page->ContinueText(), "");
    EXPECT_NEAR(offCentre(), 0, 0.5);
    user.Tap("right 1");
    EXPECT_EQ(page->ContinueText(), "Next");
    Step();
    EXPECT_NEAR(offCentre(), 0, 0.5);
}

TEST_F(QuestionsPageTest, ASetThatCannotBeOpenedSaysSoAndLetsTheLearnerGoOn) {
    const auto elements = Read(
        "<SimulationMinigameElement><ResourceId>walk</ResourceId>"
        "<Scene>set/Nowhere</Scene></SimulationMinigameElement>");
    page->PlayMinigameElement(elements[0]);
    StepSeconds(0.5);
    // The failure is logged once and told to the learner. The continue button has to be enabled
    // without an answer, since there is no scene in which to give one.
    EXPECT_EQ(log.Take("its scene set/Nowhere does not load"), 1);
    user.WaitFor("The 3D scene could not be opened. You can go on without it.");
    EXPECT_FALSE(user.Sees("Shift over"));
    EXPECT_TRUE(page->IsContinueButtonEnabled());
}

/// Every kind that content names has a template; the general multiple choice, which no document names, has none.
std::shared_ptr<MinigameElementBase> Untemplated(const char* id) {
    auto element = std::make_shared<MultipleChoiceMinigameElement>();
    element->ResourceId = id;
    return element;
}

TEST_F(QuestionsPageTest, AKindWithoutATemplateIsLoggedAndShowsNothing) {
    log.Allow("Could not find QuestionPanel for MultipleChoiceMinigameElement");
    log.Allow("Unable to find startpage");
    page->PlayMinigameElement(Untemplated("h"));
    Step();
    // A kind that is passed over must not publish a start event either, otherwise it would be
    // taken for a question that was shown.
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(page->CurrentQuestionPanel());
}

/// A game of true/false statements, the second of which moves on by itself.
class QuestionsPageGameTest : public QuestionsPageTest {
protected:
    // `StartQuiz` is given no game, so the four statements are added and the game is made current
    // before the call. The end events are subscribed to before it as well. The results page is not
    // part of this scene, which is why the two messages about it are allowed.
    void SetUp() override {
        QuestionsPageTest::SetUp();
        log.Allow("Unable to find resultpage");
        log.Allow("Failed to get results page");
        game = Add<QuizGame>("Game");
        for (const std::string& id : {"one", "two", "three", "four"}) {
            const std::string flag = id == "two" ? "<OptionalData><OptionalDataBool><Name>ShouldAutoContinue</Name>"
                                                   "<Value>true</Value></OptionalDataBool></OptionalData>"
                                                 : "";
            game->AddMinigame(Read("<TrueFalseMinigameElement><ResourceId>" + id + "</ResourceId>" + flag +
                                   "<Question><Text>" + Localized("Statement " + id) +
                                   "</Text></Question><Answer>true</Answer></TrueFalseMinigameElement>")
                                  .at(0));
        }
        QuizMaster::Instance().CurrentGame = game;
        // An end event can arrive without a question, and such an event is left out of the list.
        // `endedIds` therefore tells which questions ended and not how many end events were sent.
        EventBus::Subscribe<MinigameEvent::End>({this, [this](MinigameEvent::End& ended) {
                                                     ended.Minigame ? endedIds.push_back(ended.Minigame->ResourceId)
                                                                    : void();
                                                 }});
        page->StartQuiz();
        Step();
    }

    // A panel is a direct child of its slot, so the parent's name tells which slot the current
    // question took.
    std::string SlotOfCurrent() const { return page->CurrentQuestionPanel()->Object().Parent()->Name(); }

    /// The true button of the question on screen, not of the one waiting in the next slot.
    void AnswerTrue() {
        for (const Ref<Button>& button : page->CurrentQuestionPanel()->GetComponentsInChildren<Button>()) {
            if (button->Object().Name() == "yes") return user.Tap(button->Object());
        }
        FAIL() << "no true button";
    }

    // Works for a question that waits and for one that moves on by itself: "Next" is tapped only
    // when the button is enabled. The second that follows gives the page time to bring in the next
    // question.
    void AnswerAndContinue() {
        AnswerTrue();
        if (page->IsContinueButtonEnabled()) user.Tap("Next");
        StepSeconds(1);
    }

    Ref<QuizGame> game;
    std::vector<std::string> endedIds;
};

// Four questions share three slots, so the fourth comes back to the first slot. Progress is the
// share of finished questions, 0, 0.25, 0.5, 0.75 and 1, and it moves when the page moves on.
TEST_F(QuestionsPageGameTest, TheQuestionsTakeTurnsInThreeSlotsAndTheProgressFollows) {
    EXPECT_THAT(shown, testing::ElementsAre("one"));
    EXPECT_EQ(SlotOfCurrent(), "QuestionSlot1");
    EXPECT_FLOAT_EQ(page->Progress(), 0);

    AnswerAndContinue();
    // The second moves on by itself once it is answered.
    EXPECT_THAT(shown, testing::ElementsAre("one", "two"));
    EXPECT_EQ(SlotOfCurrent(), "QuestionSlot2");
    EXPECT_FLOAT_EQ(page->Progress(), 0.25f);
    AnswerTrue();
    StepSeconds(1);
    EXPECT_THAT(shown, testing::ElementsAre("one", "two", "three"));
    EXPECT_EQ(SlotOfCurrent(), "QuestionSlot3");
    EXPECT_FLOAT_EQ(page->Progress(), 0.5f);

    AnswerAndContinue();
    EXPECT_EQ(SlotOfCurrent(), "QuestionSlot1");
    EXPECT_FLOAT_EQ(page->Progress(), 0.75f);
    EXPECT_THAT(endedIds, testing::ElementsAre("one", "two", "three"));

    // After the last question the page clears its panel and looks for the results page. That is
    // logged as missing exactly once, so the end of the game is handled once.
    AnswerAndContinue();
    EXPECT_THAT(endedIds, testing::ElementsAre("one", "two", "three", "four"));
    EXPECT_FLOAT_EQ(page->Progress(), 1);
    EXPECT_FALSE(page->CurrentQuestionPanel());
    EXPECT_EQ(log.Take("Unable to find resultpage"), 1);
}

TEST_F(QuestionsPageGameTest, EachQuestionShowsBannersAndScorePopupsAgainAfterAPageThatHidIt) {
    BannerManager& banners = *Add<BannerManager>("Banners");
    Effects& effects = *Add<Effects>("Effects");
    // Both are silenced while the first question is already up. Moving on to the second has to
    // bring them back, because a page that hid them may not have done so itself.
    banners.SetIgnoresMessages(true);
    effects.SetIgnoreScoreMessages(true);
    AnswerAndContinue();
    EXPECT_FALSE(banners.IgnoresMessages());
    EXPECT_FALSE(effects.IgnoreScoreMessages());
}

TEST_F(QuestionsPageGameTest, LeavingIsAskedFirstAndEndsTheGameUnfinished) {
    // Leaving is asked for in two ways, first through the bus and then by calling the page. "No"
    // must leave both the question and the game as they were.
    EventBus::Publish(UINavigation::ExitScenario());
    user.Tap("No");
    // The first prompt has to be gone before a second is opened, or the next tap could meet one
    // that is still closing.
    user.WaitUntilAbsent("No");
    EXPECT_TRUE(page->CurrentQuestionPanel());
    EXPECT_TRUE(game);

    page->OpenExitPrompt();
    user.Tap("Yes");
    StepSeconds(1);
    EXPECT_FALSE(page->CurrentQuestionPanel());
    // The question that was left does not count as ended, so its id must not appear among the end
    // events.
    EXPECT_TRUE(endedIds.empty());
    // With nothing reported, the game that was left is over at once.
    EXPECT_FALSE(game);
}

TEST_F(QuestionsPageGameTest, TwoQuickClicksMoveOnOnce) {
    AnswerTrue();
    // The two calls follow each other without a frame between them, so the second comes while the
    // page is still moving on. If it counted, the page would go past "two".
    page->OnContinueClicked();
    page->OnContinueClicked();
    StepSeconds(1);
    EXPECT_THAT(shown, testing::ElementsAre("one", "two"));
}

TEST_F(QuestionsPageGameTest, AKindWithoutATemplateIsPassedOverFirstOrLater) {
    const auto trueFalse = [](const char* id) {
        return Read(fmt::format("<TrueFalseMinigameElement><ResourceId>{}</ResourceId></TrueFalseMinigameElement>", id))
            .at(0);
    };
    using Elements = std::vector<std::shared_ptr<MinigameElementBase>>;
    // The kind without a template stands in the middle in the first round and in front in the
    // second, which covers both moving on to it and starting with it. The statements have no text
    // or answer, since their verdict does not matter here.
    for (const Elements& elements : {Elements{trueFalse("first"), Untemplated("x"), trueFalse("last")},
                                     Elements{Untemplated("x"), trueFalse("first"), trueFalse("last")}}) {
        // The set-up already started a game and showed "one". The current game is replaced and
        // `shown` emptied, so that the list holds this round's questions alone.
        QuizMaster::Instance().CurrentGame = nullptr;
        game = Add<QuizGame>("Other");
        for (const auto& element : elements) game->AddMinigame(element);
        QuizMaster::Instance().CurrentGame = game;
        shown.clear();
        page->StartQuiz();
        StepSeconds(1);
        // Starting with a question that cannot be shown must not close the page, as a single
        // element without a template would.
        EXPECT_TRUE(page->Object().ActiveSelf());
        AnswerAndContinue();
        EXPECT_THAT(shown, testing::ElementsAre("first", "last"));
        // Taking the message in each round empties the count for the next one. Exactly 1 means
        // that the page tried the element once and did not come back to it.
        EXPECT_EQ(log.Take("Could not find QuestionPanel for MultipleChoiceMinigameElement"), 1);
    }
}

}  // namespace
}  // namespace Praxim
