/*
 * Walks the sample's dialogs depth first, carrying tags and scores along, and checks that each
 * node is reached and each way comes to an end. Follow drives the walk: it lets Process add what a
 * node gives, then asks Holds which children are open to the walk as it stands. The second test
 * leaves the walk aside and looks for sound files and phrases. Both tests depend on SetUp having
 * signed in first.
 */
#include <filesystem>
#include <set>

#include "framework/dialog/model/Dialogs.h"
#include "framework/dialog/requirements/Requirement.h"
#include "framework/services/scoring/ScoringDefinition.h"
#include "server/Text.h"
#include "tests/support/ServerTest.h"

namespace Praxim {
namespace {

/// What a playthrough of a dialog has gathered: the NPC's tags and the properties that scores raise.
struct Walk {
    std::set<std::string> tags;
    std::map<std::string, int> properties;
};

/// Follows every way through the sample's dialogs as the runtime would, with the requirements asked of what the
/// walk has gathered so far.
class SampleDialogTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        SignIn();
        AwaitMoment(AccessMoment::OnLoggedIn);
    }

    // A node without a requirement passes. Otherwise the requirement is compiled afresh against
    // this walk, with a score not yet raised counting as 0.
    bool Holds(const DialogNode& node, const Walk& walk) {
        if (node.Requirement.Value.empty()) return true;
        Requirement::Functions functions;
        const auto has = [&walk](std::string_view tag) { return walk.tags.contains(std::string(tag)); };
        functions.AddFunction("tag", {this, [has](std::string_view tag) { return has(tag); }});
        functions.AddFunction("tagneq", {this, [has](std::string_view tag) { return !has(tag); }});
        // Declared outside the loop so that the properties attached to functions are still alive
        // when Evaluate runs.
        std::vector<std::unique_ptr<RequirementProperty>> properties;
        for (const std::string name : {"safety", "courtesy"}) {
            const int value = walk.properties.contains(name) ? walk.properties.at(name) : 0;
            properties.push_back(
                std::make_unique<RequirementProperty>(name, Delegate<int()>(this, [value] { return value; })));
            properties.back()->AttachTo(functions);
        }
        return Requirement::Compile(functions, node.Requirement.Value)->Evaluate();
    }

    static void Process(const DialogNode& node, Walk& walk) {
        for (const DialogTag& tag : node.Tags) {
            // The prefix is seven characters long, so "addtag:seen" puts "seen" into the walk.
            // Tags without it are passed over.
            if (tag.Name.starts_with("addtag:")) walk.tags.insert(tag.Name.substr(7));
        }
        for (const std::string& id : node.ScoreDefinitions) {
            const std::optional<ScoringDefinition> definition = ScoringDefinition::TryGetByResourceId(id);
            ASSERT_TRUE(definition) << node.GetName() << " scores " << id;
            // A category met for the first time starts from 0, so scores add up along one way
            // through the dialog.
            walk.properties[definition->Category()] += definition->Value();
        }
    }

    /// Every alternative offered is taken in turn; of NPC lines, each that passes is one way on.
    void Follow(const DialogNode& node, Walk walk, std::set<const DialogNode*>& reached, int& endings) {
        // The set records nodes but does not stop the walk: a node met by two ways is followed
        // twice, with what each gathered. The walk is a copy, so siblings never see each other's
        // tags, while reached and endings are shared.
        reached.insert(&node);
        Process(node, walk);
        std::vector<const DialogNode*> passing;
        for (const std::shared_ptr<DialogNode>& child : node.Children) {
            if (Holds(*child, walk)) passing.push_back(child.get());
        }
        // A node without children is an end. One whose children all fail their requirements is a
        // dead end and fails below.
        if (node.Children.empty()) {
            ++endings;
            return;
        }
        ASSERT_FALSE(passing.empty()) << node.GetName() << " leads nowhere";
        for (const DialogNode* next : passing) Follow(*next, walk, reached, endings);
    }
};

TEST_F(SampleDialogTest, EveryConversationValidatesAndEveryLineIsReachedOnAWayToAnEnd) {
    ASSERT_EQ(Dialogs::All().size(), 6u);
    EXPECT_TRUE(Dialogs::ValidateDialogs());
    // The provider says so of a moment at which nothing asks for downloads, whatever the module holds.
    log.Take("No resource-dependencies requested @ ");
    EXPECT_TRUE(log.Texts(LogKind::Warning).empty());
    for (const std::string name : {"HelmetColleague", "DamagedPallet", "LoadingZoneVisitor"}) {
        const std::shared_ptr<Dialog> dialog = Dialogs::GetDialog(name);
        ASSERT_TRUE(dialog) << name;
        std::set<const DialogNode*> reached;
        int endings = 0;
        // Roots are entered without asking Holds, each with an empty walk.
        for (const std::shared_ptr<DialogNode>& root : dialog->Roots) Follow(*root, {}, reached, endings);
        for (const std::shared_ptr<DialogNode>& node : dialog->GetAllNodes()) {
            EXPECT_TRUE(reached.contains(node.get())) << node->GetName() << " is never reached";
        }
        // Counts ways to an end over all roots, not distinct last nodes, so two ways into one
        // closing line count as two.
        EXPECT_EQ(endings, 6) << name;
    }
}

TEST_F(SampleDialogTest, EveryNpcLineHasItsVoiceInBothLanguages) {
    const std::filesystem::path sounds = Server::InstallationFolder() / "sample" / "content" / "Sounds";
    int voices = 0;
    for (const std::shared_ptr<Dialog>& dialog : Dialogs::All()) {
        for (const std::shared_ptr<DialogNode>& node : dialog->GetAllNodes()) {
            if (node->IsPlayer || node->HasTag("reflection_node", false)) continue;
            for (const char* language : {"english", "norwegian"}) {
                const std::filesystem::path voice = sounds / language / (node->GetAudioFilename() + ".ogg");
                EXPECT_TRUE(std::filesystem::is_regular_file(voice)) << voice;
                ++voices;
            }
            for (const LanguageSpecification& text : *node->LanguageSpecifications) {
                EXPECT_FALSE(text.Phrase.empty()) << node->GetName() << " in " << text.Language;
            }
        }
    }
    // Missing files are counted too, so this fixes the number of voiced lines: 38 nodes in two
    // languages.
    EXPECT_EQ(voices, 76);
}

}  // namespace
}  // namespace Praxim
