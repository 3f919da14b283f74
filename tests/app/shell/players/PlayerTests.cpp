/*
 * Checks how points become levels, how an XML tree of categories is read and searched, and how a
 * module turns play results into stars and best scores. The level table is shared state behind
 * Levels::Data(), so the order of calls within that test matters: the empty table is queried
 * first, then a good load, then a broken one. The content test walks one small tree from
 * deserializing through Resolve to its lookups.
 */
#include "app/shell/players/Levels.h"
#include "app/shell/players/QuizContent.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "tests/app/shell/GameTest.h"

namespace Praxim {
namespace {

using PlayerTest = GameEngineTest;

TEST_F(PlayerTest, ALevelBeginsAtItsPoints) {
    // With no table loaded even 500 points give level 0, so this has to run before Initialize.
    EXPECT_EQ(Levels::Data().GetLevel(500), 0);
    EXPECT_TRUE(Levels::Initialize(R"(<?xml version="1.0"?>
        <Levels>
          <Level><Id>1</Id><Points>0</Points></Level>
          <Level><Id>2</Id><Points>100</Points></Level>
          <Level><Id>3</Id><Points>300</Points></Level>
        </Levels>)")
                    .IsResolved());
    // A level starts at exactly its points: 99 is still level 1, 100 is level 2, and 5000, past
    // the last entry, stays at 3.
    for (const auto& [score, level] : {std::pair{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {5000, 3}}) {
        EXPECT_EQ(Levels::Data().GetLevel(score), level) << score;
    }
    // The XML breaks off inside a level, so the load throws. The three entries loaded before must
    // survive it.
    EXPECT_THROW(Levels::Initialize("<Levels><Level>"), std::exception);
    EXPECT_EQ(Levels::Data().Entries.size(), 3U);
}

TEST_F(PlayerTest, TheOlderContentTreeIsReadAndSearchedDepthFirst) {
    using namespace QuizContent;
    std::optional<Categories> tree = XmlConverter::Deserialize<Categories>(R"(<?xml version="1.0"?>
        <Categories>
          <Category Id="1" Name="Warehouse">
            <Categories>
              <Category Id="2" Name="Dock"><Modules><Module Id="20" Name="Loading"/></Modules></Category>
            </Categories>
            <Modules><Module Id="10" Name="Basics"><Products><Product Id="5" Name="Gloves"/></Products></Module></Modules>
            <GeneralQuestions>
              <Question Id="1"><QuestionType>CodeNumbers</QuestionType><ModuleReference>Basics, Loading</ModuleReference>
                <CorrectAnswers><CorrectAnswer>42</CorrectAnswer></CorrectAnswers></Question>
              <Question Id="2"><ModuleReference>Loading</ModuleReference></Question>
            </GeneralQuestions>
          </Category>
        </Categories>)");
    ASSERT_TRUE(tree);
    // The XML states a module's category by nesting alone, so the link back that is checked below
    // has to be worked out from the tree.
    tree->Resolve();
    EXPECT_EQ(tree->GetCategory(2)->Name, "Dock");
    const auto modules = tree->GetAllModules();
    ASSERT_EQ(modules.size(), 2U);
    EXPECT_EQ(modules[0]->Name, "Loading") << "A category's sub-categories come before its own modules";
    EXPECT_EQ(modules[1]->Products.at(0).Name, "Gloves");
    // The link back is weak, so a module does not keep its category alive.
    EXPECT_EQ(modules[1]->Category.lock(), tree->GetCategory(1));

    const std::shared_ptr<Category> warehouse = tree->GetCategory(1);
    // Only question 1 names Basics, so module 10 gets one question out of the two.
    const auto basics = warehouse->GetGeneralQuestions(*tree->GetModule(10), 5);
    ASSERT_EQ(basics.size(), 1U);
    EXPECT_EQ(basics[0]->QuestionType, QuestionTypes::CodeNumbers);
    EXPECT_EQ(basics[0]->CorrectAnswers, std::vector<std::string>{"42"});
    // Both questions name Loading, the first one after a comma and a space. Without trimming, "
    // Loading" would not match and the count would be 1.
    EXPECT_EQ(warehouse->GetGeneralQuestions(*tree->GetModule(20), 5).size(), 2U) << "The space after the comma goes";

    std::vector<int> two{1, 2};
    // With two elements the swap is the only order that moves both, so the result is certain even
    // for a random shuffle.
    Scramble(two);
    EXPECT_EQ(two, (std::vector{2, 1})) << "Every element leaves its place";
}

TEST_F(PlayerTest, AModulesStarsHaveStrictBounds) {
    using QuizContent::Module;
    // A bound belongs to the lower band: 20 percent is one star and 21 is two, 80 is three and 81
    // is four.
    for (const auto& [percent, stars] :
         {std::pair{0, 0}, {1, 1}, {20, 1}, {21, 2}, {50, 2}, {80, 3}, {81, 4}, {100, 5}}) {
        EXPECT_EQ(Module::CalculateStars(percent), stars) << percent;
    }
    Module module;
    int updates = 0;
    module.ModuleUpdated.AddListener({this, [&updates] { ++updates; }});
    module.UpdateScores(70, 81, 3);
    EXPECT_TRUE(module.IsApproved());
    EXPECT_EQ(module.MaxPoints(), 70);
    module.UpdateScores(40, 60, 2);
    EXPECT_EQ(module.MaxPercentCorrect(), 81) << "The best is kept";
    module.SetIsLocked(false);
    // The two score updates and the unlocking raise one event in all. The count is read only here,
    // so the test does not tell which call raised it.
    EXPECT_EQ(updates, 1);
}

}  // namespace
}  // namespace Praxim
