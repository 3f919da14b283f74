/*
 * Checks the data side of the minigame elements: time bonuses, answer counts and reading a
 * MinigameContainer from XML. Container wraps element markup in a document, and Hotspots is one
 * element shared by the tests of shapes and of optional values. The table given to Deserialize
 * decides which element names are read, while broken content makes the whole call throw.
 */
#include <memory>
#include <string>

#include "framework/foundation/serialization/SerializationException.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/model/MinigameElements.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using Table = MinigameContainer::ElementTable;

// Deserialize has to skip the text before the root. The xsi namespace is declared here because the
// hotspot shapes use xsi:type, and an undeclared prefix is an error in XML with namespaces.
std::string Container(std::string_view elements) {
    return fmt::format(R"(garbage before the root
<MinigameContainer xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <UniqueName>Lifting</UniqueName>
  <Elements>{}</Elements>
</MinigameContainer>)",
                       elements);
}

// Zoom and zoom differ in case and in type, so a lookup that ignores case finds two entries. The
// flag is written as 1, which reads as true.
constexpr std::string_view Hotspots = R"(
  <HotspotMinigameElement>
    <ResourceId>dock</ResourceId>
    <OptionalData>
      <OptionalDataFloat><Name>Zoom</Name><Value>1.5</Value></OptionalDataFloat>
      <OptionalDataString><Name>zoom</Name><Value>twice</Value></OptionalDataString>
      <OptionalDataBool><Name>Shuffle</Name><Value>1</Value></OptionalDataBool>
    </OptionalData>
    <Question><Image>dock-hazards</Image></Question>
    <Answers>
      <HotspotAnswer><Hotspot xsi:type="HotspotRectangle"><Left>0.1</Left><Right>0.6</Right><Top>0.2</Top><Bottom>0.5</Bottom></Hotspot></HotspotAnswer>
      <HotspotAnswer><Hotspot xsi:type="HotspotCircle"><CenterX>0.7</CenterX><CenterY>0.3</CenterY><Radius>0.1</Radius></Hotspot></HotspotAnswer>
    </Answers>
    <NumCorrectRequired>2</NumCorrectRequired>
  </HotspotMinigameElement>)";

class ElementModelTest : public FrameworkTest {};

TEST_F(ElementModelTest, TimeBonusFallsFromTheGracePeriodAndRoundsHalvesToEven) {
    MultipleChoiceTextMinigameElement choice;
    ConnectMinigameElement connect;
    connect.Answers.resize(3);
    DialogueMinigameElement dialogue;
    // For choice the bonus is whole at 1.5 seconds, half at 3 and gone at 4.5. Half of 5 is 2.5
    // and becomes 2, half of 7 is 3.5 and becomes 4: both go to the even neighbour. Dialogue gives
    // nothing, even at 0 seconds.
    const struct {
        const MinigameElementBase& element;
        float seconds;
        int base;
        int bonus;
    } cases[] = {
        {choice, 1.5f, 20, 20},  {choice, 4.5f, 20, 0},   {choice, 4.6f, 20, 0},
        {choice, 3.0f, 5, 2},    {choice, 3.0f, 7, 4},    {choice, 3.0f, 20, 10},
        {connect, 2.1f, 20, 10}, {connect, 0.1f, 20, 20}, {dialogue, 0, 20, 0},
    };
    for (const auto& [element, seconds, base, bonus] : cases) {
        EXPECT_EQ(element.GetTimeBonus(seconds, base), bonus) << typeid(element).name() << " after " << seconds;
    }
    // With three answers the fall takes 4 seconds. It starts at 0.1, so at 2.1 half of it is over
    // and 10 of 20 are left.
    EXPECT_EQ(connect.TimeBonusPeriod(), 4.0f);
}

TEST_F(ElementModelTest, AChoiceChainCountsAnAnswerForEachPair) {
    ChoiceChainMinigameElement chain;
    chain.AnswerPairs.resize(4);
    EXPECT_EQ(chain.GetNumAnswers(), 4);
    EXPECT_EQ(TrueFalseMinigameElement().GetNumAnswers(), 1);
}

TEST_F(ElementModelTest, TheStandardTableSkipsTheVariantsThatTheExtendedOneReads) {
    const std::string text = Container(R"(
        <DropTextMinigameElement><UniqueName>drop</UniqueName></DropTextMinigameElement>
        <TrueFalseMinigameElement><UniqueName>vest</UniqueName><Answer>true</Answer></TrueFalseMinigameElement>
        <SomethingElse/>)");

    // An element name that the table lacks is passed over without an error: the drop text by the
    // standard table, SomethingElse by both.
    const auto standard = MinigameContainer::Deserialize(text, Table::Standard);
    ASSERT_EQ(standard->Elements().size(), 1u);
    EXPECT_EQ(standard->Elements()[0]->UniqueName, "vest");
    EXPECT_EQ(standard->Elements()[0]->Container(), standard);

    const auto extended = MinigameContainer::Deserialize(text, Table::Extended);
    ASSERT_EQ(extended->Elements().size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<DropTextMinigameElement>(extended->Elements()[0]), nullptr);
    EXPECT_EQ(extended->UniqueName, "Lifting");
}

TEST_F(ElementModelTest, ReadsHotspotShapesByTheirSchemaType) {
    const auto container = MinigameContainer::Deserialize(Container(Hotspots), Table::Standard);
    const auto& hotspot = dynamic_cast<const HotspotMinigameElement&>(*container->Elements().at(0));
    ASSERT_EQ(hotspot.Answers.size(), 2u);
    // Both elements are called Hotspot, so the class of the shape comes from xsi:type. These plain
    // pointers stay valid only while the container lives.
    const auto* rectangle = dynamic_cast<const HotspotRectangle*>(hotspot.Answers[0]->Hotspot.get());
    const auto* circle = dynamic_cast<const HotspotCircle*>(hotspot.Answers[1]->Hotspot.get());
    ASSERT_TRUE(rectangle && circle);
    EXPECT_EQ(rectangle->Right, 0.6);
    EXPECT_EQ(circle->Radius, 0.1);
    EXPECT_EQ(hotspot.NumCorrectRequired, 2);
    EXPECT_EQ(hotspot.Question.ToString(), "dock-hazards");
}

TEST_F(ElementModelTest, OptionalValuesAreFoundByKeyInAnyCase) {
    const auto container = MinigameContainer::Deserialize(Container(Hotspots), Table::Standard);
    const MinigameElementBase& element = *container->Elements().at(0);
    EXPECT_TRUE(element.HasKey("SHUFFLE"));
    EXPECT_EQ(element.Get<bool>("shuffle"), true);
    EXPECT_EQ(element.TryGet<float>("Missing"), std::nullopt);
    // Two entries match when case is ignored, and the float is not preferred although a float is
    // asked for.
    EXPECT_THROW(element.Get<float>("Zoom"), InvalidOperationException);
    EXPECT_THROW(element.Get<float>("Missing"), KeyNotFoundException);
    try {
        element.Get<float>("Shuffle");
        // Without this line the test would pass if the call returned normally.
        ADD_FAILURE() << "a flag is no float";
    } catch (const InvalidCastException& error) {
        EXPECT_STREQ(error.what(), "Cannot convert Boolean to Single");
    }

    const TrueFalseMinigameElement bare;
    // An element with no optional data at all throws even from TryGet, unlike a missing key in
    // existing data, which gives nullopt.
    EXPECT_THROW(bare.HasKey("Shuffle"), ArgumentNullException);
    EXPECT_THROW(bare.TryGet<bool>("Shuffle"), ArgumentNullException);
}

TEST_F(ElementModelTest, ABadDocumentFailsWhole) {
    // In turn: a value that is no boolean, an unknown shape type, another root, a text cut off
    // before its root is closed, and a container without Elements. An unknown shape fails the
    // document, where an unknown element is merely skipped.
    const std::string badDocuments[] = {
        Container("<TrueFalseMinigameElement><Answer>perhaps</Answer></TrueFalseMinigameElement>"),
        Container(
            R"(<HotspotMinigameElement><Answers><HotspotAnswer><Hotspot xsi:type="HotspotStar"/></HotspotAnswer></Answers></HotspotMinigameElement>)"),
        "<Wiki/>",
        Container("<TrueFalseMinigameElement>").substr(0, 120),
        "<MinigameContainer><UniqueName>no elements</UniqueName></MinigameContainer>",
    };
    for (const std::string& text : badDocuments) {
        EXPECT_THROW(MinigameContainer::Deserialize(text, Table::Standard), XmlException) << text;
    }
    EXPECT_EQ(MinigameContainer::Deserialize("", Table::Standard), nullptr);
}

}  // namespace
}  // namespace Praxim
