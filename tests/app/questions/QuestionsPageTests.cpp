#include "app/questions/QuestionsPage.h"
#include "engine/markup/Markup.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/play/MinigameEvent.h"
#include "tests/app/questions/QuestionTest.h"

namespace Praxim {
namespace {

/// The page of the application, on its own.
class QuestionsPageTest : public QuestionTest {
protected:
    void SetUp() override {
        QuestionTest::SetUp();
        page = Instantiate(Markup::LoadTemplate("pages/QuestionsPage"), Scenes::Find("Screen"))
                   ->GetComponent<QuestionsPage>();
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
    const auto& elements = container->Elements();
    EXPECT_EQ(page->GetMinigamePanelFor(elements[0].get()), Markup::LoadTemplate("questions/MultipleChoiceText"));
    EXPECT_EQ(page->GetMinigamePanelFor(elements[1].get()), Markup::LoadTemplate("questions/TrueFalse"));
    // Neither kind has a template yet; the container's flag would choose the drop template.
    EXPECT_FALSE(page->GetMinigamePanelFor(elements[2].get()));
    EXPECT_FALSE(page->GetMinigamePanelFor(elements[3].get()));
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
    EXPECT_FALSE(page->IsContinueButtonEnabled());
    user.Tap("True");
    EXPECT_TRUE(page->IsContinueButtonEnabled());
    EXPECT_EQ(page->ContinueText(), "Next");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_TRUE(scores[0]->IsCorrect);
}

TEST_F(QuestionsPageTest, AKindWithoutATemplateIsLoggedAndShowsNothing) {
    log.Allow("Could not find QuestionPanel for HotspotMinigameElement");
    log.Allow("Unable to find startpage");
    const auto elements = Read("<HotspotMinigameElement><ResourceId>h</ResourceId></HotspotMinigameElement>");
    page->PlayMinigameElement(elements[0]);
    Step();
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(page->CurrentQuestionPanel());
}

}  // namespace
}  // namespace Praxim
