/*
 * Checks when certificates and surveys become available as a player completes scenarios. Small
 * helpers build the XML: OnScenario and OnCategory give single requirements, Unlocks groups them
 * into alternatives, and Certificate wraps the result. The fixture signs in and loads a fixed
 * catalogue, after which a test initializes Certificates or Surveys, records results with Play and
 * compares the resource ids that come back. These registries are used through static calls, so
 * each Initialize replaces the list that the later queries see.
 */
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "framework/foundation/serialization/SerializationException.h"
#include "framework/minigames/awards/Certificates.h"
#include "framework/minigames/awards/Surveys.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/support/ServerTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Category "dock" holds scenarios a and b, and its sub-category "ramp" holds c; "hall" holds d.
constexpr std::string_view Catalogue = R"(<ScenarioData>
  <Scenarios>
    <Scenario><ResourceId>a</ResourceId><Id>1</Id></Scenario><Scenario><ResourceId>b</ResourceId><Id>2</Id></Scenario>
    <Scenario><ResourceId>c</ResourceId><Id>3</Id></Scenario><Scenario><ResourceId>d</ResourceId><Id>4</Id></Scenario>
  </Scenarios>
  <Categories>
    <ScenarioCategory><ResourceId>dock</ResourceId><Id>10</Id><ScenarioIds><int>1</int><int>2</int></ScenarioIds>
      <SubCategories><ScenarioCategory><ResourceId>ramp</ResourceId><Id>11</Id><ScenarioIds><int>3</int></ScenarioIds></ScenarioCategory></SubCategories>
    </ScenarioCategory>
    <ScenarioCategory><ResourceId>hall</ResourceId><Id>12</Id><ScenarioIds><int>4</int></ScenarioIds></ScenarioCategory>
  </Categories>
  <ScenarioConfig><NumStarsToCertify>4</NumStarsToCertify></ScenarioConfig>
</ScenarioData>)";

std::string OnScenario(std::string_view id, std::string_view type = "Played") {
    return fmt::format(
        "<ScenarioUnlockRequirement><RequirementType>{}</RequirementType><ScenarioId>{}</ScenarioId>"
        "</ScenarioUnlockRequirement>",
        type, id);
}

std::string OnCategory(std::string_view id, std::string_view type = "Certified") {
    return fmt::format(
        "<ScenarioCategoryUnlockRequirement><RequirementType>{}</RequirementType>"
        "<ScenarioCategoryId>{}</ScenarioCategoryId></ScenarioCategoryUnlockRequirement>",
        type, id);
}

/// Each alternative is the requirements of one container.
std::string Unlocks(const std::vector<std::string>& alternatives) {
    // An empty string still produces a container, one without requirements, and such an
    // alternative is met from the start. Tests use {""} for a record that is available at once.
    std::string containers;
    for (const std::string& requirements : alternatives) {
        containers += "<UnlockRequirementContainer><Requirements>" + requirements +
                      "</Requirements></UnlockRequirementContainer>";
    }
    return "<UnlockRequirements>" + containers + "</UnlockRequirements>";
}

std::string Certificate(std::string_view id, const std::vector<std::string>& alternatives, bool active = true) {
    // The bool is formatted as true or false, the text that IsActive holds in the document.
    return fmt::format(
        "<Certificate xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n<ResourceId>{}</ResourceId>"
        "<IsActive>{}</IsActive>{}</Certificate>",
        id, active, Unlocks(alternatives));
}

class AwardTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        SignIn();
        ScenarioData::ParseScenarioData(Catalogue);
        // Has to follow the parse, since it fetches the data which that call produced.
        data = ScenarioData::Data();
    }

    void Play(std::string_view scenario, int percent) {
        // Only the percentage varies between calls, so it alone decides whether a scenario counts
        // as played, certified or perfected in these tests.
        data->GetScenarioByResourceId(scenario)->UpdatePlayerData(1, 0, 10, percent);
    }

    static std::vector<std::string> Ids(const auto& records) {
        std::vector<std::string> ids;
        // Keeps the order of the records, so ElementsAre checks the order as well as the content.
        for (const auto& record : records) ids.push_back(record->ResourceId);
        return ids;
    }

    std::shared_ptr<ScenarioData> data;
};

TEST_F(AwardTest, ACertificateIsEarnedByAnyOfItsAlternatives) {
    // The record named either is earned without play through its empty second alternative. The one
    // named retired has an empty alternative too, but it is inactive and is missing even from the
    // full list.
    ASSERT_TRUE(Certificates::Initialize("<Certificates>\n" + Certificate("either", {OnScenario("a"), ""}) +
                                         Certificate("dock", {OnCategory("dock")}) +
                                         Certificate("perfect-hall", {OnScenario("d", "Perfected")}) +
                                         Certificate("retired", {""}, false) + "\n</Certificates>")
                    .IsResolved());
    EXPECT_THAT(Ids(Certificates::GetAllCertificates()), ElementsAre("either", "dock", "perfect-hall"));
    EXPECT_THAT(Ids(Certificates::CertificatesEarned()), ElementsAre("either"));

    // The category's own scenarios count, not those of the one below it.
    Play("a", 80);
    EXPECT_THAT(Ids(Certificates::CertificatesEarned()), ElementsAre("either"));
    // With a at 80 and b at 100 the category dock is certified, although c in the sub-category
    // ramp has not been played.
    Play("b", 100);
    // One percent short of perfect, so perfect-hall must wait for the 100 below.
    Play("d", 99);
    EXPECT_THAT(Ids(Certificates::CertificatesEarned()), ElementsAre("either", "dock"));
    Play("d", 100);
    EXPECT_THAT(Ids(Certificates::CertificatesPendingToShow()), ElementsAre("either", "dock", "perfect-hall"));

    const auto hall = data->GetCategory("hall");
    const auto d = data->GetScenarioByResourceId("d");
    // With arguments, the result is narrowed to certificates whose requirements concern that
    // scenario or category. The one named either is pending too, but it depends on a and drops
    // out.
    EXPECT_THAT(Ids(Certificates::CertificatesPendingToShow(d.get(), hall.get())), ElementsAre("perfect-hall"));
    EXPECT_THAT(Ids(Certificates::CertificatesPendingToShow(nullptr, data->GetCategory("dock").get())),
                ElementsAre("dock"));
    // Two messages match the two scenario requirements in the list, on a and on d; dock depends on
    // a category only.
    EXPECT_EQ(log.Take("Scenario supplied for certificate comparison is null"), 2);

    Certificates::GetAllCertificates()[0]->MarkAsShown();
    EXPECT_TRUE(Certificates::GetAllCertificates()[0]->HasBeenShown());
    EXPECT_THAT(Ids(Certificates::CertificatesPendingToShow()), ElementsAre("dock", "perfect-hall"));
    // Showing a certificate takes it off the pending list but does not undo that it was earned.
    EXPECT_EQ(Certificates::CertificatesEarned().size(), 3u);
}

TEST_F(AwardTest, ACategoryOutsideTheShownTreeIsNotEarnedByLookingAway) {
    Certificates::Initialize("<Certificates>" + Certificate("hall", {OnCategory("hall", "Played")}) +
                             "</Certificates>");
    // Makes dock the root, so hall and its scenario d are outside the shown tree. The requirement
    // must still look at d: treating hall as having no scenarios would count it as met with
    // nothing played.
    data->UpdateRootScenarioCategories("dock", false);
    EXPECT_THAT(Certificates::CertificatesEarned(), IsEmpty());
    Play("d", 10);
    EXPECT_EQ(Certificates::CertificatesEarned().size(), 1u);

    // Both requirements share one container and name things that the catalogue lacks. Each logs a
    // message and does not stand in the way, so the certificate counts as earned.
    Certificates::Initialize("<Certificates>" + Certificate("ghost", {OnScenario("nowhere") + OnCategory("nothing")}) +
                             "</Certificates>");
    EXPECT_EQ(Certificates::CertificatesEarned().size(), 1u);
    EXPECT_EQ(log.Take("Dependency on a scenario which is null: nowhere"), 1);
    EXPECT_EQ(log.Take("Dependency on a category which is null: nothing"), 1);
}

TEST_F(AwardTest, EmptyAndBrokenDocuments) {
    for (const std::string document : {"<Certificates></Certificates>", "<Certificates/>", "\r\n\r\n", "\n"}) {
        Certificates::Initialize(document);
        EXPECT_THAT(Certificates::GetAllCertificates(), IsEmpty()) << document;
        // Only the root name differs between the two formats; the blank documents contain nothing
        // to replace and are passed on unchanged.
        Surveys::Initialize(Strings::Replace(document, "Certificates", "Surveys"));
        EXPECT_THAT(Surveys::GetAllSurveys(), IsEmpty()) << document;
    }
    Certificates::Initialize("<Certificates>" + Certificate("kept", {""}) + "</Certificates>");
    // The cut applies to the inner record alone and ends inside its namespace attribute, so the
    // document breaks off in the middle of a tag. The exception must leave the list loaded before
    // it in place.
    EXPECT_THROW(Certificates::Initialize("<Certificates>" + Certificate("cut", {""}).substr(0, 40)), XmlException);
    EXPECT_THAT(Ids(Certificates::GetAllCertificates()), ElementsAre("kept"));
}

TEST_F(AwardTest, AReadySurveyIsOfferedAtEveryFourthLookUntilShown) {
    const std::string survey = "<ProjectSurvey><ResourceId>{}</ResourceId><IsActive>true</IsActive>{}</ProjectSurvey>";
    // The pattern is a run-time string, which fmt accepts only through fmt::runtime because it
    // otherwise checks format strings at compile time.
    Surveys::Initialize("<Surveys>\n" + fmt::format(fmt::runtime(survey), "open", Unlocks({""})) +
                        fmt::format(fmt::runtime(survey), "later", Unlocks({OnScenario("a")})) + "</Surveys>");
    std::vector<bool> offered;
    // Passing false makes each call a counted look. The survey is offered at the first and again
    // at the fifth, with three looks in between that return nothing.
    for (int look = 0; look < 6; ++look) offered.push_back(!Surveys::SurveysReadyToTake(false).empty());
    EXPECT_THAT(offered, ElementsAre(true, false, false, false, true, false));
    // Passing true ignores the count: open is returned although its next regular turn has not
    // come.
    EXPECT_THAT(Ids(Surveys::SurveysReadyToTake(true)), ElementsAre("open"));

    // Until its requirements are met, a survey's counter stays.
    Play("a", 50);
    // The first counted look after a is played offers later, since its count starts only now,
    // while open is between two of its turns.
    EXPECT_THAT(Ids(Surveys::SurveysReadyToTake(false)), ElementsAre("later"));
    Surveys::GetAllSurveys()[1]->MarkAsShown();
    // Even a request that ignores the count leaves out a survey that has been shown.
    EXPECT_THAT(Surveys::SurveysReadyToTake(true), ElementsAre(Surveys::GetAllSurveys()[0]));
    // The document does not mention rejection, so this is the default.
    EXPECT_TRUE(Surveys::GetAllSurveys()[0]->IsRejectable());
}

}  // namespace
}  // namespace Praxim
