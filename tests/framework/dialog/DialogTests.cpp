/*
 * Checks two things: how dialog XML becomes the shared store behind the static Dialogs calls, and
 * how requirement texts are evaluated against registered functions. The dialog tests build XML
 * with small text helpers, pass it to ParseDialogs and read the result back through Dialogs. Each
 * parse replaces what the store held, so one test can load several bundles in turn. The
 * requirement tests keep their own function table and compile and evaluate each text against it.
 * Failures that do not throw are checked by counting messages taken from the fixture's log.
 */
#include "engine/core/Exceptions.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/dialog/requirements/Requirement.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/serialization/SerializationException.h"
#include "framework/services/config/App.h"
#include "framework/services/resources/ResourceConsumers.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

// Makes an NPC line with one English phrase. `more` goes in as raw XML after the language block,
// so a caller can add Links or Children, and nothing is escaped.
std::string Node(int id, std::string_view phrase, std::string_view more = {}) {
    return fmt::format(
        R"(<DialogNode id="{}" player="false"><LanguageSpecifications><LanguageSpecification language="english">)"
        R"(<Phrase>{}</Phrase></LanguageSpecification></LanguageSpecifications>{}</DialogNode>)",
        id, phrase, more);
}

// `roots` takes ready-made node XML. The NPC name matters when two dialogs share a name, because
// the rename appends it.
std::string DialogXml(int id, std::string_view name, std::string_view roots, std::string_view npc = "Foreman") {
    return fmt::format(R"(<Dialog id="{}"><Name>{}</Name><NPCs><NPC name="{}"/></NPCs><Roots>{}</Roots></Dialog>)", id,
                       name, npc, roots);
}

struct DialogTest : FrameworkTest {
    // The line end follows the opening root tag and each dialog, while the indent stands only
    // before a dialog. An empty list therefore still gives a well-formed root with nothing but a
    // line end in it.
    static std::string Bundle(std::string_view lineEnd, std::string_view indent,
                              const std::vector<std::string>& dialogs) {
        std::string text = "<?xml version=\"1.0\"?><Dialogs>" + std::string(lineEnd);
        for (const std::string& dialog : dialogs) text += std::string(indent) + dialog + std::string(lineEnd);
        return text + "</Dialogs>";
    }
};

TEST_F(DialogTest, ABundleLoadsWhateverItsLineEndsAndIndentation) {
    const std::vector<std::string> dialogs{DialogXml(1, "Helmet", Node(1, "Where is your helmet?")),
                                           DialogXml(2, "Pallet", Node(1, "Load it anyway."))};
    // Covers both line ends without an indent, then LF with two spaces and CRLF with a tab. The
    // count stays at 2 on each pass because the parse replaces the two dialogs instead of adding
    // to them.
    for (const auto& [lineEnd, indent] : {std::pair{"\r\n", ""}, {"\n", ""}, {"\n", "  "}, {"\r\n", "\t"}}) {
        Dialogs::ParseDialogs(Bundle(lineEnd, indent, dialogs));
        ASSERT_EQ(Dialogs::All().size(), 2u);
        EXPECT_EQ(Dialogs::GetDialog("Pallet")->Roots.front()->GetPhrase(), "Load it anyway.");
    }
    // A root without dialogs is a legal bundle: it empties the store, and an empty store passes
    // validation.
    Dialogs::ParseDialogs(Bundle("\r\n", "", {}));
    EXPECT_TRUE(Dialogs::All().empty());
    EXPECT_TRUE(Dialogs::ValidateDialogs());
    EXPECT_THROW(Dialogs::ParseDialogs(Bundle("\n", "", {"<Dialog id=\"3\"><Roots>"})), XmlException);
}

TEST_F(DialogTest, LinksBorrowLinesAndGraftSubtreesAcrossDialogs) {
    // Node 12 of dialog 3 has node 13 below it, which gives the links a single line and a subtree
    // to point at.
    const std::string shared =
        DialogXml(3, "Shared", Node(12, "Safety first.", "<Children>" + Node(13, "Always.") + "</Children>"));
    // A link such as D3F12 means dialog 3, node 12. The NodeLink makes root 1 borrow that node's
    // phrase and recording while it stays in place, whereas the TreeLink of root 3 swaps the whole
    // node. KD3F12M reaches the same node, so letters around the address are accepted.
    const std::string borrowing =
        DialogXml(4, "Borrowing",
                  Node(1, "", "<Links><NodeLink>D3F12</NodeLink><TreeLink>D3F13</TreeLink></Links>") +
                      Node(2, "Second") + Node(3, "Third", "<Links><TreeLink>KD3F12M</TreeLink></Links>"));
    Dialogs::ParseDialogs(Bundle("\r\n", "", {shared, borrowing}));
    // A dialog can be looked up by id and name joined with an underscore as well as by its plain
    // name.
    const auto dialog = Dialogs::GetDialog("4_Borrowing");
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->Roots.size(), 3u);
    EXPECT_EQ(dialog->Roots[0]->GetPhrase(), "Safety first.");
    // A borrowed line keeps the audio name of its source, D3F12, while an ordinary line gets one
    // from its own dialog and node, D4F2.
    EXPECT_EQ(dialog->Roots[0]->GetAudioFilename(), "D3F12");
    EXPECT_EQ(dialog->Roots[1]->GetAudioFilename(), "D4F2");
    EXPECT_EQ(dialog->Roots[2]->Id, 12) << "the third root was replaced by the linked node";
    // A node grafted from another dialog is left out of the plain id search and is found only when
    // the second argument asks for it.
    EXPECT_FALSE(dialog->GetNodeForId(12));
    EXPECT_TRUE(dialog->GetNodeForId(12, true));
    // An address that does not fit the pattern gives null, but one that has the F and no number
    // after it throws. Callers have to expect both results.
    EXPECT_FALSE(Dialogs::GetNodeFor("D3MF12"));
    EXPECT_THROW(Dialogs::GetNodeFor("D3FX"), FormatException);
}

TEST_F(DialogTest, CollidingNamesAreRenamedAndDuplicatesFailValidation) {
    // Both dialogs are called Greeting but have different NPCs, so appending the NPC name
    // separates them and validation passes.
    Dialogs::ParseDialogs(
        Bundle("\r\n", "",
               {DialogXml(1, "Greeting", Node(1, "Hi"), "Anna"), DialogXml(2, "Greeting", Node(1, "Hey"), "Bob")}));
    EXPECT_EQ(log.Take("renamed to 'Greeting_Anna'"), 1);
    EXPECT_TRUE(Dialogs::ValidateDialogs());
    EXPECT_TRUE(Dialogs::GetDialog("Greeting_Bob"));

    // Ids are not repaired as names are: two dialogs with id 5 both stay loaded, and validation
    // reports them together.
    Dialogs::ParseDialogs(Bundle("\r\n", "", {DialogXml(5, "A", Node(1, "x")), DialogXml(5, "B", Node(1, "y"))}));
    EXPECT_FALSE(Dialogs::ValidateDialogs());
    EXPECT_EQ(log.Take("Duplicate IDsId: 5, Files:\n  A\n  B\n"), 1);
    EXPECT_EQ(log.Take("VALIDATION OF DIALOGS FAILED"), 1);

    // With the same name and the same NPC the rename gives Greeting_Anna twice, so it cannot
    // separate them and validation has to fail.
    Dialogs::ParseDialogs(
        Bundle("\r\n", "",
               {DialogXml(1, "Greeting", Node(1, "Hi"), "Anna"), DialogXml(2, "Greeting", Node(1, "Hey"), "Anna")}));
    EXPECT_EQ(log.Take("renamed to 'Greeting_Anna'"), 1);
    EXPECT_FALSE(Dialogs::ValidateDialogs());
    EXPECT_EQ(log.Take("Duplicate Names:Name: Greeting_Anna, Files:\n   Greeting_Anna\n   Greeting_Anna\n"), 1);
    EXPECT_EQ(log.Take("VALIDATION OF DIALOGS FAILED"), 1);
}

TEST_F(DialogTest, TheRepositoryIsTheConsumerOfTheDialogsAtTheSignedInMoment) {
    const auto& consumers = ResourceConsumers::ResourceConsumerInfos();
    const auto dialogs = std::ranges::find(consumers, "Dialogs", &ResourceConsumer::Name);
    ASSERT_NE(dialogs, consumers.end());
    EXPECT_EQ(dialogs->Guid, "1335FE5A-32B7-4D5D-AF4F-90064F0492D1");
    ASSERT_EQ(dialogs->Dependencies.size(), 1u);
    EXPECT_EQ(dialogs->Dependencies.front().AccessMoment, AccessMoment::OnLoggedIn);
}

TEST_F(DialogTest, TheModelAnswersItsQueries) {
    Dialog dialog;
    // Both semicolon and comma separate categories, spaces are trimmed and the empty piece between
    // the two commas is dropped.
    dialog.Category = "a; b,,c ";
    EXPECT_THAT(dialog.Categories(), ElementsAre("a", "b", "c"));

    // A path of 22 lines is too long to count; the short one's scores add up.
    auto root = std::make_shared<DialogNode>();
    root->Scores.push_back({"safety", 2});
    auto shortChild = std::make_shared<DialogNode>();
    shortChild->Scores.push_back({"safety", 3});
    root->Children.push_back(shortChild);
    auto longPath = std::make_shared<DialogNode>();
    longPath->Scores.push_back({"safety", 50});
    auto last = longPath;
    // Each round hangs a new node below the previous one and moves `last` down to it. That makes
    // 21 generations under longPath, and the depth does not count the starting node itself.
    for (int i = 0; i < 21; ++i) last = last->Children.emplace_back(std::make_shared<DialogNode>());
    dialog.Roots = {root, longPath};
    // The path root to shortChild gives 2 + 3 = 5. The 50 on the long path would win if that path
    // were counted.
    EXPECT_EQ(dialog.GetMaxScore("safety"), 5);
    EXPECT_EQ(DialogNodeUtils::DecendantsDepth(*longPath), 21);
    EXPECT_EQ(&DialogNodeUtils::LastDescendant(*longPath), last.get());

    DialogNode line;
    // The Norwegian entry has feedback but no phrase. The fallback changes the whole entry, so the
    // feedback is the English one too and not "Tenk".
    line.LanguageSpecifications->push_back({"norwegian", "", "Tenk"});
    line.LanguageSpecifications->push_back({"english", "Think", "Think twice"});
    App::State::SetLanguage("norwegian");
    EXPECT_EQ(line.GetPhrase(), "Think") << "an empty phrase falls back, feedback and all";
    EXPECT_EQ(line.GetFeedback(), "Think twice");
}

// Holds one function table per test. Define registers a function that is true for exactly one
// argument, so after Define("a", "2") the text "a=2" holds and "a=1" does not.
struct RequirementTest : FrameworkTest {
    bool Holds(std::string_view text) { return Requirement::Compile(functions, text)->Evaluate(); }

    void Define(std::string name, std::string holding) {
        functions.AddFunction(name, {this, [holding](std::string_view argument) { return argument == holding; }});
    }

    Requirement::Functions functions;
};

TEST_F(RequirementTest, OperatorsShareTheirRankAndGroupFromTheLeft) {
    Define("a", "2");
    Define("b", "2");
    Define("c", "3");
    struct Case {
        const char* text;
        bool holds;
    };
    // In "a=1&b=2|c=3" grouping from the left gives (false & true) | true, which holds; grouping
    // from the right would give false & (true | true), which does not. "A = 2" shows that spaces
    // and the case of the name are ignored, and "a=2&" that evaluation passes over a trailing
    // operator.
    for (const Case& test : {Case{"a=1|b=1|c=3", true},
                             {"a=1&b=2|c=3", true},
                             {"a=2&b=1|c=4", false},
                             {"c=3&(a=1|b=2)", true},
                             {"((a=1|b=2)&c=3)", true},
                             {"c=3&(a=1|b=1)", false},
                             {"a=2&&b=2", false},
                             {"a=2&", true},
                             {"&a=2", false},
                             {"A = 2", true}}) {
        EXPECT_EQ(Holds(test.text), test.holds) << test.text;
    }
    // A text without a comparison and a name without a function both evaluate to false and log the
    // cause; neither throws.
    EXPECT_FALSE(Holds("lonely"));
    EXPECT_EQ(log.Take("No scopes in"), 1);
    EXPECT_FALSE(Holds("nobody=1"));
    EXPECT_EQ(log.Take("No function named 'nobody' found"), 1);
}

TEST_F(RequirementTest, NamesAreLowerCasedButArgumentsKeepTheirCase) {
    std::string seen;
    // The operator becomes part of the function name: "!=" turns TAG into "tagneq". Only the name
    // is lower-cased, as the recorded argument shows.
    functions.AddFunction("tagneq", {this, [&seen](std::string_view argument) {
                                         seen = argument;
                                         return true;
                                     }});
    EXPECT_TRUE(Holds("TAG!=HadTalk"));
    EXPECT_EQ(seen, "HadTalk");
}

TEST_F(RequirementTest, PropertiesCompareAndTheFirstRegisteredAnswers) {
    int value = 5;
    // One property registers a function for each comparison under its name plus a suffix. Equality
    // is therefore written "scoreeq=5", while "score=5" looks for a function called plain "score",
    // finds none and gives false.
    RequirementProperty score("score", {this, [&value] { return value; }});
    score.AttachTo(functions);
    for (const char* met : {"score>4", "score>=5", "score<=5", "scoreeq=5"}) EXPECT_TRUE(Holds(met)) << met;
    EXPECT_FALSE(Holds("score<5"));
    EXPECT_FALSE(Holds("score=5"));
    EXPECT_EQ(log.Take("No function named 'score'"), 1);

    int other = 9;
    RequirementProperty second("score", {this, [&other] { return other; }});
    // A second property of the same name logs the clash but stays behind the first. It answers,
    // with 9, only after the first has been detached.
    second.AttachTo(functions);
    EXPECT_EQ(log.Take("Function scoreeq override"), 1);
    EXPECT_TRUE(Holds("scoreeq=5"));
    score.Detach();
    EXPECT_TRUE(Holds("scoreeq=9"));
}

TEST_F(DialogTest, AHandlerOfACharacterEventHearsEveryDialogMoment) {
    int heard = 0;
    // Subscribing to the base event type also receives the types derived from it. Four events are
    // published and three are heard, because NodeProcessing is not a character event.
    EventBus::Subscribe<DialogEvent::DialogCharacterEvent>({this, [&heard](auto&) { ++heard; }});
    const auto participants = std::make_shared<std::vector<Ref<DialogCharacter>>>();
    EventBus::Publish<DialogEvent::Start>(nullptr, nullptr, participants);
    EventBus::Publish<DialogEvent::NpcBeganTalking>(nullptr, nullptr, participants);
    EventBus::Publish<DialogEvent::End>(nullptr, nullptr, participants);
    EventBus::Publish<DialogEvent::NodeProcessing>(std::make_shared<DialogNode>());
    EXPECT_EQ(heard, 3);
}

}  // namespace
}  // namespace Praxim
