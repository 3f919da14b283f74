#include "app/shell/certificates/CertificateOverlay.h"
#include "app/shell/router/QuizGUI.h"
#include "app/startup/LoginEvents.h"
#include "engine/scene/Scene.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/awards/Certificates.h"
#include "framework/minigames/awards/MyCertificatesPanel.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "tests/app/shell/ShellTest.h"

namespace Praxim {
namespace {

class CertificatesTest : public ShellTest {
protected:
    struct Printed {
        const char* part;
        std::string text;
        Certificates::ClickBounds bounds;
    };

    /// What an earned certificate prints, and where: its own texts and the signed-in learner's.
    static std::vector<Printed> PrintOf(const Certificates::Certificate& certificate, const std::string& learner) {
        std::vector<Printed> printed{{"Title", certificate.Title.Value(), certificate.TitlePosition},
                                     {"Description", certificate.Description.Value(), certificate.DescriptionPosition}};
        for (const Certificates::CertificateTag& tag : certificate.Tags) {
            switch (tag.Type) {
                case Certificates::CertificateTagType::Name: printed.push_back({"Name", learner, tag.Position}); break;
                case Certificates::CertificateTagType::Department:
                    printed.push_back({"Department", "Warehouse", tag.Position});
                    break;
                case Certificates::CertificateTagType::Position:
                    printed.push_back({"Position", "Operator", tag.Position});
                    break;
            }
        }
        return printed;
    }

    /// Each text shows as given, inside the part of the picture that its bounds give, whatever the picture's size.
    static void ExpectPrinted(const SceneObject& picture, const std::vector<Printed>& printed) {
        const Rect whole = RectTransformExtensions::GetScreenRect(picture.GetRectTransform());
        ASSERT_GT(whole.width, 0);
        for (const Printed& expected : printed) {
            SCOPED_TRACE(expected.part);
            const Ref<SceneObject> part = picture.Find(std::string("Print/") + expected.part);
            ASSERT_TRUE(part);
            const Ref<TextGraphic> text = part->GetComponent<TextGraphic>();
            ASSERT_TRUE(text);
            EXPECT_EQ(text->GetText(), expected.text);
            EXPECT_TRUE(part->ActiveInHierarchy());
            const Rect at = RectTransformExtensions::GetScreenRect(part->GetRectTransform());
            // Fractions of the picture from its top left corner; screen rectangles grow upwards.
            EXPECT_NEAR((at.Min().x - whole.Min().x) / whole.width, expected.bounds.Left, 0.01);
            EXPECT_NEAR((at.Max().x - whole.Min().x) / whole.width, expected.bounds.Right, 0.01);
            EXPECT_NEAR((whole.Max().y - at.Max().y) / whole.height, expected.bounds.Top, 0.01);
            EXPECT_NEAR((whole.Max().y - at.Min().y) / whole.height, expected.bounds.Bottom, 0.01);
        }
    }
};

// An earned certificate's card reads as the learner's certificate: its title, description and the learner's name,
// department and position are printed at the certificate's own places on the card's picture, as the overlay that a
// tap opens prints them. A locked card stays blank, saying how to earn it.
TEST_F(CertificatesTest, AnEarnedCertificatesCardIsPrintedForTheLearnerAsItsOverlayIs) {
    ScenarioData::Data()->GetScenario("lifting")->UpdatePlayerData(5, 0, 5000, 100);
    const auto all = Certificates::GetAllCertificates();
    ASSERT_GE(all.size(), 2u);
    const auto& earned = *all.front();
    ASSERT_TRUE(earned.IsUnlocked() && !all.back()->IsUnlocked());
    QuizGUI::Instance().ShowPage("CertificatesPage");
    const std::string card = "@Certificate:" + earned.ResourceId;
    user.WaitFor(card + "/Print/Name");
    user.WaitFor("Alex Morgan");
    user.Sleep(0.5);
    const Ref<SceneObject> cardPicture = Scenes::Find("Certificate:" + earned.ResourceId)->Find("Picture");
    ASSERT_TRUE(cardPicture);
    ExpectPrinted(*cardPicture, PrintOf(earned, "Alex Morgan"));

    const Ref<SceneObject> locked = Scenes::Find("Certificate:" + all.back()->ResourceId);
    ASSERT_TRUE(locked);
    for (const char* part : {"Title", "Description", "Name", "Department", "Position"}) {
        EXPECT_EQ(locked->Find(std::string("Picture/Print/") + part)->GetComponent<TextGraphic>()->GetText(), "")
            << part;
    }
    EXPECT_FALSE(locked->GetComponent<CertificateButton>()->HowToEarn().empty());

    App::State::SetLanguage("norwegian");
    user.WaitFor("Trygg løfter");
    user.Sleep(0.5);
    ExpectPrinted(*cardPicture, PrintOf(earned, "Alex Morgan"));
    App::State::SetLanguage("english");

    user.Tap(card);
    const Ref<CertificateOverlay> overlay = Find<CertificateOverlay>();
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(StepUntil([&] { return overlay->IsShowing(); }));
    user.Sleep(1);
    ExpectPrinted(*overlay->Object().Find("Content/PictureArea/Picture"), PrintOf(earned, "Alex Morgan"));
    user.Tap("@CertificateOverlay/Close");
    EXPECT_TRUE(StepUntil([&] { return !overlay->IsShowing(); }));
    EXPECT_EQ(cardPicture->Find("Print/Name")->GetComponent<TextGraphic>()->GetText(), "Alex Morgan");
}

// Leaving the page lets go of every card's picture and of the learner printed on it.
TEST_F(CertificatesTest, LeavingThePageReleasesItsCardsPicturesAndPrints) {
    ScenarioData::Data()->GetScenario("lifting")->UpdatePlayerData(5, 0, 5000, 100);
    QuizGUI::Instance().ShowPage("CertificatesPage");
    user.WaitFor("Alex Morgan");
    std::vector<Ref<CertificateButton>> buttons;
    for (const Ref<SceneObject>& child : Scenes::Find("CertificatesPage")->Find("Scroll/content")->Children()) {
        buttons.push_back(child->GetComponent<CertificateButton>());
        ASSERT_TRUE(buttons.back());
    }
    ASSERT_GE(buttons.size(), 2u);
    QuizGUI::Instance().ShowHome();
    user.WaitFor("@PlayButton");
    for (const Ref<CertificateButton>& button : buttons) {
        SCOPED_TRACE(button->Object().Name());
        EXPECT_FALSE(button->Picture());
        EXPECT_EQ(button->Print()->NameOfPlayer(), "");
    }
}

// A locked certificate says what earns it, in the language chosen; once earned it says nothing of the kind.
TEST_F(CertificatesTest, ALockedCertificateSaysWhatEarnsIt) {
    QuizGUI::Instance().ShowPage("CertificatesPage");
    user.WaitFor("To earn it: pass Lifting");
    App::State::SetLanguage("norwegian");
    user.WaitFor("Slik får du det: bestå Løfting");
    App::State::SetLanguage("english");

    ScenarioData::Data()->GetScenario("lifting")->UpdatePlayerData(5, 0, 5000, 100);
    ASSERT_TRUE(Certificates::GetAllCertificates().front()->IsUnlocked());
    QuizGUI::Instance().ShowHome();
    QuizGUI::Instance().ShowPage("CertificatesPage");
    user.WaitFor("Safe lifter");
    user.WaitUntilAbsent("To earn it: pass Lifting");
}

// The next learner on the device opens the list at its top, not where the last one had scrolled to; the same learner
// finds it where they left it.
TEST_F(CertificatesTest, TheNextLearnerFindsTheListFromItsTop) {
    QuizGUI::Instance().ShowPage("CertificatesPage");
    user.WaitFor("To earn it: pass Lifting");
    user.Sleep(0.5);
    const Ref<ScrollView> scroll = Scenes::Find("CertificatesPage")->GetComponentInChildren<ScrollView>();
    ASSERT_TRUE(scroll);
    scroll->SetVerticalPosition(0);
    user.Sleep(0.5);
    QuizGUI::Instance().ShowHome();
    user.WaitFor("@PlayButton");
    QuizGUI::Instance().ShowPage("CertificatesPage");
    user.Sleep(0.5);
    EXPECT_LT(scroll->VerticalPosition(), 0.5f) << "the same learner";

    QuizGUI::Instance().ShowHome();
    user.WaitFor("@PlayButton");
    EventBus::Publish(LogoutEvent::End());
    QuizGUI::Instance().ShowPage("CertificatesPage");
    user.WaitFor("To earn it: pass Lifting");
    user.Sleep(0.5);
    EXPECT_GT(scroll->VerticalPosition(), 0.99f);
}

// Home's count of certified scenarios opens every certificate of the module, those earned first.
TEST_F(CertificatesTest, TheCertifiedCountAtHomeListsTheCertificatesEarnedFirst) {
    ScenarioData::Data()->GetScenario("lifting")->UpdatePlayerData(5, 0, 5000, 100);
    const auto all = Certificates::GetAllCertificates();
    ASSERT_GE(all.size(), 2u);
    ASSERT_TRUE(all.front()->IsUnlocked() && !all.back()->IsUnlocked()) << "the sample earns its first by lifting";
    user.Tap("@StartPage/Certified");
    const std::string earned = "CertificateRow:" + all.front()->Name.Value();
    user.WaitFor("@MyCertificatesPanel/" + earned);
    const Ref<SceneObject> rows = Find<MyCertificatesPanel>()->Object().Find("Rows/content");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->Children().front()->Name(), earned);
}

}  // namespace
}  // namespace Praxim
