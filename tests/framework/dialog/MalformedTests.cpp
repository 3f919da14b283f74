/*
 * Feeds broken bundles, dangling or circular links and malformed requirement texts to the dialog
 * store, and checks that each problem is reported with the dialog and node it belongs to. The
 * three kinds surface differently: a broken bundle throws from ParseDialogs, a link to a missing
 * node is only logged while the parse goes on, and a bad requirement loads but makes
 * ValidateDialogs return false. The helpers build the XML from the inside out: nodes, then a
 * dialog, then the bundle.
 */
#include "engine/core/Exceptions.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/dialog/requirements/Requirement.h"
#include "framework/foundation/serialization/SerializationException.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

std::string Bundle(std::string_view dialogs) {
    return fmt::format("<Dialogs>\n{}\n</Dialogs>", dialogs);
}

// Inside this unnamed namespace the function hides the model type of the same name, so naming that
// type here would need a qualified name.
std::string Dialog(int id, std::string_view name, std::string_view roots) {
    return fmt::format(R"(<Dialog id="{}"><Name>{}</Name><NPCs><NPC name="Jonas"/></NPCs><Roots>{}</Roots></Dialog>)",
                       id, name, roots);
}

// The node has an NPC but no language entry, and `more` is raw XML placed after the NPC.
std::string Node(int id, std::string_view more = {}) {
    return fmt::format(R"(<DialogNode id="{}" player="false"><NPC name="Jonas"/>{}</DialogNode>)", id, more);
}

using MalformedDialogTest = FrameworkTest;

TEST_F(MalformedDialogTest, ABrokenBundleSaysWhichDialogAndNode) {
    struct Case {
        std::string bundle;
        const char* error;
    };
    // The position in the message counts from 1: the first case breaks in its second dialog, after
    // the id and the name were read, so all three can be given. A bad link is reported by dialog
    // name, id and node instead.
    const std::vector<Case> cases{
        {Bundle(Dialog(1, "Fine", Node(1)) + "\n<Dialog id=\"3\"><Name>Broken</Name><Roots>"),
         "Dialog 2 of the bundle (id 3) 'Broken'"},
        {Bundle(Dialog(4, "BadNumber", R"(<DialogNode id="seven"/>)")), "Dialog 1 of the bundle (id 4) 'BadNumber'"},
        {Bundle(Dialog(5, "Linked", Node(1) + Node(2, "<Links><TreeLink>D5FX</TreeLink></Links>"))),
         "Dialog 'Linked' (5) node 2: The node link \"D5FX\" does not end in a node number"},
        {Bundle("<Dialogs>"), "The dialogs bundle holds no dialog"},
    };
    for (const Case& test : cases) {
        // ADD_FAILURE is reached only when the parse did not throw. The loop then goes on with the
        // remaining cases.
        try {
            Dialogs::ParseDialogs(test.bundle);
            ADD_FAILURE() << "read: " << test.bundle;
        } catch (const Exception& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(test.error)) << test.bundle;
        }
    }
}

TEST_F(MalformedDialogTest, ALinkToNoNodeIsNamedWithTheNodeThatHasIt) {
    // The address D6F99 is well formed and dialog 6 exists, but node 99 does not. The parse
    // succeeds and logs twice: once for the failed lookup and once for the node that holds the
    // link.
    Dialogs::ParseDialogs(Bundle(Dialog(6, "Dangling", Node(1, "<Links><TreeLink>D6F99</TreeLink></Links>"))));
    EXPECT_EQ(log.Take("Found no match for dialog 6 node 99"), 1);
    EXPECT_EQ(log.Take("Found unresolved content link after resolve D6F99  (Dialog 'Dangling' (6) node 1)"), 1);
}

TEST_F(MalformedDialogTest, LinksBackToAnEarlierLineAreWalkedOnceAndLetGo) {
    // Nodes 3, 4 and 5 each link to node 1, their own parent. Once resolved, node 1 is its own
    // child three times, beside the plain node 2.
    const std::string back = "<Links><TreeLink>D8F1</TreeLink></Links>";
    const std::string scored = R"(<Scores><Score name="safety" value="2"/></Scores>)";
    Dialogs::ParseDialogs(Bundle(Dialog(
        8, "Looping",
        Node(1, "<Children>" + Node(2, scored) + Node(3, back) + Node(4, back) + Node(5, back) + "</Children>"))));
    // A weak pointer lets the test watch the node without keeping it alive.
    const std::weak_ptr<DialogNode> first = Dialogs::GetDialog(8)->Roots.front();
    ASSERT_EQ(first.lock()->Children.size(), 4u);
    // The only score lies on the path from node 1 to node 2, so the best is 2. Going round the
    // loop must neither add to it nor deepen the tree beyond 1.
    EXPECT_EQ(Dialogs::GetDialog(8)->GetMaxScore("safety"), 2);
    EXPECT_EQ(DialogNodeUtils::DecendantsDepth(*first.lock()), 1);
    // Nodes that own each other through shared pointers are not freed by dropping the store's
    // pointer alone, so replacing the bundle has to cut the loop as well.
    Dialogs::ParseDialogs(Bundle(Dialog(9, "Next", Node(1))));
    EXPECT_TRUE(first.expired()) << "the loop no longer keeps the lines alive";
}

TEST_F(MalformedDialogTest, AMalformedRequirementFailsValidationWithItsDialogAndNode) {
    struct Case {
        const char* text;
        const char* problem;
    };
    for (const Case& test : {Case{"tag=(a", "'tag' is not compared with anything"},
                             {"(tag=a", "a bracket is never closed"},
                             {"tag=a)", "a bracket is closed that was never opened"},
                             {")(tag=a", "a comparison is missing before ')'"},
                             {"tag", "'tag' is not compared with anything"},
                             {"tag=a&", "'&' has nothing after it"},
                             {"|tag=a", "a comparison is missing before '|'"},
                             {"tag=a(tag=b)", "'tag' is not compared with anything"},
                             {"tag=a|(tag=b", "a bracket is never closed"},
                             {"tag==a", "'tag' is not compared with anything"}}) {
        // Problem returns no value for a valid text. The word "none" makes an unexpected pass
        // readable in the failure message.
        EXPECT_EQ(Requirement::Problem(test.text).value_or("none"), test.problem) << test.text;
        // The ampersand is escaped first; in the other order the one in "&lt;" would be escaped
        // again and the text would change.
        const std::string escaped = Strings::Replace(Strings::Replace(test.text, "&", "&amp;"), "<", "&lt;");
        Dialogs::ParseDialogs(Bundle(Dialog(
            7, "Gated", Node(1) + Node(3, fmt::format("<Requirement><Value>{}</Value></Requirement>", escaped)))));
        log.Allow("VALIDATION OF DIALOGS FAILED");
        log.Allow(
            fmt::format("Dialog 'Gated' (7) node 3: the requirement \"{}\" is not valid: {}", test.text, test.problem));
        EXPECT_FALSE(Dialogs::ValidateDialogs()) << test.text;
    }
    for (const char* fine : {"tag=a", "(tag=a|tag=b)&score>=3", "tag!=HadTalk", "((a=1))"}) {
        EXPECT_EQ(Requirement::Problem(fine), std::nullopt) << fine;
    }
    // A leading bracket that closes before the end no longer costs the last comparison its argument.
    Requirement::Functions functions;
    // `a` holds for any argument and `c` only for 3, so the two results below differ solely by the
    // argument that reaches `c`.
    functions.AddFunction("c", {this, [](std::string_view argument) { return argument == "3"; }});
    functions.AddFunction("a", {this, [](std::string_view) { return true; }});
    EXPECT_TRUE(Requirement::Compile(functions, "(a=1)&c=3")->Evaluate());
    EXPECT_FALSE(Requirement::Compile(functions, "(a=1)&c=4")->Evaluate());
}

}  // namespace
}  // namespace Praxim
