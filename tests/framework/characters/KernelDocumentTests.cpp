/*
 * Checks how behaviour kernels are read from XML, linked and refused. Most tests wrap a few states
 * in a complete document, parse it with KernelDocument, build an AIKernel with Make and then call
 * ResolveAfterLoading, which turns state ids into links. Others go through the shared store behind
 * AIKernels, or compare the sample files on disk with the packaged kernels. Expected errors carry
 * line numbers that depend on the layout of the wrapper.
 */
#include <fstream>
#include <sstream>

#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "framework/characters/behaviour/AIConditions.h"
#include "framework/characters/behaviour/AIEvents.h"
#include "framework/characters/behaviour/AIKernel.h"
#include "framework/characters/behaviour/AITasks.h"
#include "framework/characters/behaviour/KernelDocument.h"
#include "framework/characters/model/CharacterIndex.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using testing::HasSubstr;

std::string Document(std::string_view states, std::string_view name = "K") {
    return fmt::format(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Kernels>\n<AIKernel>\n<Name>{}</Name>\n"
        "<AllStates>\n{}\n</AllStates>\n</AIKernel>\n</Kernels>\n",
        name, states);
}

// Paths are relative to the install folder. A file that cannot be opened gives an empty text and
// no error, so a wrong path shows up only in the checks that follow.
std::string ReadSource(const std::string& path) {
    std::ifstream file(Files::InstallFolder() / path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class KernelDocuments : public FrameworkTest {};

TEST_F(KernelDocuments, TheSampleKernelsLoadWithoutAWordAndThePackagedOnesAreThePublishedOnes) {
    AIKernels::LoadKernels("");
    // ElementsAre also compares the order, so the names must come out sorted like this.
    EXPECT_THAT(AIKernels::Names(), testing::ElementsAre("Driver", "Foreman", "Picker", "Visitor"));
    EXPECT_TRUE(log.Texts(LogKind::Warning).empty());
    for (const std::string& name : AIKernels::Names()) EXPECT_TRUE(AIKernels::Get(name)) << name;

    // The content server publishes the same kernels as the program packs.
    const KernelDocument published(ReadSource("sample/content/Texts/Kernels.xml"), "Kernels");
    // The names are compared before the texts, because a missing kernel is easier to spot in a
    // short list than in two long strings.
    const KernelDocument packaged(AIKernels::AssemblePackagedDocument(), "packaged");
    EXPECT_EQ(published.KernelNames(), packaged.KernelNames());
    // Makes two documents comparable by dropping all white space and everything from the root tag
    // up to the first kernel, such as a leading remark. The cast to unsigned char is needed
    // because isspace is undefined for negative values, which the bytes of UTF-8 text can have.
    const auto strip = [](std::string text) {
        std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
        const size_t start = text.find("<Kernels>");
        const size_t first = text.find("<AIKernel>");
        return text.erase(start, first - start);
    };
    std::string publishedText = ReadSource("sample/content/Texts/Kernels.xml");
    // Cuts off the XML declaration and anything else before the root. The cut must come before
    // strip, which looks for the root tag to know where to start erasing.
    publishedText = publishedText.substr(publishedText.find("<Kernels>"));
    std::string packagedText = AIKernels::AssemblePackagedDocument();
    packagedText = packagedText.substr(packagedText.find("<Kernels>"));
    EXPECT_EQ(strip(publishedText), strip(packagedText));
}

// Follows the references between the sample files: each character's Actor must have a model file,
// and its Kernel must be one that is loaded. The kernels are therefore loaded before the
// characters are walked through.
TEST_F(KernelDocuments, TheSampleCastNamesActorsAndKernelsThatExist) {
    AIKernels::LoadKernels("");
    CharacterIndex::Initialize(ReadSource("sample/content/Texts/Characters.xml"));
    // Takes the expected message out of the log; how often it came is not checked here.
    log.Take("Characters downloaded");
    ASSERT_TRUE(CharacterIndex::Loaded());
    EXPECT_EQ(CharacterIndex::GetAllActors().size(), 6u);
    for (const IndexedCharacter& character : *CharacterIndex::Loaded()) {
        EXPECT_TRUE(std::filesystem::exists(Files::InstallFolder() / "resources/Models/Characters" /
                                            (character.Actor + ".glb")))
            << character.Actor;
        // A character may have no kernel, so only names that are filled in are looked up.
        if (!character.Kernel.empty()) EXPECT_TRUE(AIKernels::Get(character.Kernel)) << character.Kernel;
    }
}

// The document mixes an ordinary state, an event state and a condition, and leaves members out, to
// cover nested events, lists of ids and defaults in one reading. Parsing and linking are checked
// apart, since the links exist only after ResolveAfterLoading.
TEST_F(KernelDocuments, ReadsEveryMemberAndLeavesMissingOnesAtTheirDefaults) {
    const KernelDocument document(Document(R"(
<AIState><Id>3</Id><Name>Walk</Name><IsRootState>true</IsRootState>
  <Sequence>
    <AIEventAnd><StateId>4</StateId><Inverse>true</Inverse><Events>
      <AIEvent xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:type="AIEventHasTag"><Tag>busy</Tag></AIEvent>
    </Events></AIEventAnd>
    <AITaskWait><WaitTime>2.5</WaitTime><WaitTimeVariance>0.5</WaitTimeVariance></AITaskWait>
  </Sequence>
  <Exits><AIStateExitEvent><Name>Stop</Name><EventName>Halt</EventName><StateIds><StateId>4</StateId><StateId>-1</StateId></StateIds></AIStateExitEvent></Exits>
</AIState>
<AIEventState><Id>4</Id></AIEventState>
<AIConditionProperty><Id>5</Id><PropertyType>Game</PropertyType><Exits><AIStateExit/></Exits></AIConditionProperty>)"),
                                  "test");
    const std::unique_ptr<AIKernel> kernel = document.Make("K");
    ASSERT_TRUE(kernel);
    ASSERT_EQ(kernel->AllStates.size(), 3u);
    const AIState& walk = *kernel->AllStates[0];
    EXPECT_TRUE(walk.IsRootState);
    EXPECT_EQ(walk.Name, "Walk");
    ASSERT_EQ(walk.Sequence.size(), 2u);
    // Casting to a reference throws when the object has another type, so a wrongly built element
    // fails the test at this line.
    const auto& both = dynamic_cast<const AIEventAnd&>(*walk.Sequence[0]);
    EXPECT_TRUE(both.Inverse);
    ASSERT_EQ(both.Events.size(), 1u);
    EXPECT_EQ(dynamic_cast<const AIEventHasTag&>(*both.Events[0]).Tag, "busy");
    EXPECT_FLOAT_EQ(dynamic_cast<const AITaskWait&>(*walk.Sequence[1]).WaitTime, 2.5f);
    const auto& stop = dynamic_cast<const AIStateExitEvent&>(*walk.Exits[0]);
    EXPECT_EQ(stop.EventName, "Halt");
    // The -1 is kept as it was read. It leads to no state, so after linking only state 4 is left
    // among the next states.
    EXPECT_THAT(stop.StateIds, testing::ElementsAre(4, -1));
    EXPECT_EQ(dynamic_cast<const AIConditionProperty&>(*kernel->AllStates[2]).PropertyType, GamePropertyType::Game);
    // An exit without state ids has none, and leads nowhere.
    EXPECT_TRUE(kernel->AllStates[2]->Exits[0]->StateIds.empty());

    kernel->ResolveAfterLoading();
    // Only state 3 is marked as a root, so it is the only one that runs at the start.
    EXPECT_EQ(kernel->runningStates.size(), 1u);
    // The event was read with nothing but the number 4; linking fills in the state itself, in the
    // same object that was looked at above.
    EXPECT_EQ(both.EventState.Get(), kernel->GetState(4));
    ASSERT_EQ(stop.NextStates.size(), 1u);
    EXPECT_EQ(stop.NextStates[0].Get(), kernel->GetState(4));
}

// Covers two kinds of duplicate: the exit lists state 2 twice, and two states carry the id 2. The
// exit must end with a single link, to the state that comes first in the document.
TEST_F(KernelDocuments, TwoStatesOfOneIdLinkToTheFirst) {
    const KernelDocument document(Document(R"(
<AIState><Id>1</Id><Exits><AIStateExit><Name>Success</Name><StateIds><StateId>2</StateId><StateId>2</StateId></StateIds></AIStateExit></Exits></AIState>
<AIState><Id>2</Id><Name>first</Name></AIState>
<AIState><Id>2</Id><Name>second</Name></AIState>)"),
                                  "test");
    const std::unique_ptr<AIKernel> kernel = document.Make("K");
    kernel->ResolveAfterLoading();
    ASSERT_EQ(kernel->AllStates[0]->Exits[0]->NextStates.size(), 1u);
    EXPECT_EQ(kernel->AllStates[0]->Exits[0]->NextStates[0]->Name, "first");
}

// Each case has one fault and is otherwise well formed, so the expected text can come only from
// the check it is meant for.
TEST_F(KernelDocuments, RefusesWhatCannotRunNamingTheDocumentAndLine) {
    std::string deep = "<AIState><Id>1</Id>";
    // Opens and closes ten thousand elements in balance, so the XML itself is valid and only the
    // limit on depth can refuse it. A reader that recursed without a limit could exhaust the stack
    // here.
    for (int i = 0; i < 10'000; ++i) deep += "<AIState>";
    for (int i = 0; i < 10'000; ++i) deep += "</AIState>";
    deep += "</AIState>";
    std::string chain;
    // Each state starts the next through an event, 40 levels against a limit of 16. The
    // AITaskYield after each event is needed because an event may not end a sequence.
    for (int i = 1; i <= 40; ++i)
        chain += fmt::format(
            "<AIEventState><Id>{}</Id><Sequence><AIEventCustomEvent><StateId>{}</StateId>"
            "</AIEventCustomEvent><AITaskYield/></Sequence></AIEventState>\n",
            i, i + 1);
    // Gives the last link a state to lead to; without it the chain would also hold an unknown id.
    chain += "<AIEventState><Id>41</Id></AIEventState>";

    const struct {
        std::string document;
        std::string error;
    } cases[] = {
        {Document("<AIState><Id>1</Id>\n<Sequence><AITaskFly/></Sequence></AIState>"),
         "line 7: unknown task or event \"AITaskFly\""},
        {Document("<AIState><Id>1</Id>\n<Exits><AIStateExit><Name>Success</Name><StateIds><StateId>9</StateId>"
                  "</StateIds></AIStateExit></Exits></AIState>"),
         "line 7: exit \"Success\" of state 1 leads to state 9, which the kernel \"K\" does not have"},
        {Document("<AIState><Id>1</Id>\n<Sequence>\n<AIEventTouchTap><StateId>7</StateId></AIEventTouchTap>"
                  "<AITaskYield/></Sequence></AIState>"),
         "line 8: event \"AIEventTouchTap\" of state 1 starts state 7"},
        {Document("<AIEventState><Id>1</Id>\n<Sequence><AIEventTouchTap><StateId>2</StateId></AIEventTouchTap>"
                  "<AITaskYield/></Sequence></AIEventState>\n<AIEventState><Id>2</Id><Sequence><AIEventTouchTap>"
                  "<StateId>1</StateId></AIEventTouchTap><AITaskYield/></Sequence></AIEventState>"),
         "starts itself through its events"},
        {Document(chain), "event states nest deeper than 16"},
        {Document("<AIState><Id>1</Id>\n<Sequence>\n<AITaskWait><WaitTime>1,5</WaitTime></AITaskWait>"
                  "</Sequence></AIState>"),
         "line 8: WaitTime \"1,5\" is not a number in the invariant notation"},
        {Document("<AIState><Id>one</Id></AIState>"), "Id \"one\" is not a whole number"},
        {Document("<AIState><Id>1</Id><IsRootState>yes</IsRootState></AIState>"), "IsRootState \"yes\" is neither"},
        {Document(deep), "elements nest deeper than 48"},
        {Document("<AIState><Id>1</Id>\n<Sequence><AITaskYield/>\n<AIEventTouchTap/></Sequence></AIState>"),
         "line 8: event \"AIEventTouchTap\" ends the sequence of state 1"},
        {Document("<AIConditionPlayerCanInteract><Id>1</Id><Exits><AIStateExit/></Exits>"
                  "</AIConditionPlayerCanInteract>"),
         "AIConditionPlayerCanInteract 1 needs at least 2 exits"},
        {Document("<AIConditionDistance><Id>1</Id></AIConditionDistance>"), "needs at least 1 exit"},
        {Document("<AIRobot><Id>1</Id></AIRobot>"), "line 6: unknown state \"AIRobot\""},
        {Document("<AIConditionProperty><Id>1</Id><PropertyType>World</PropertyType><Exits><AIStateExit/>"
                  "</Exits></AIConditionProperty>"),
         "unknown PropertyType 'World'"},
        {Document("<AIState><Id>1</Id><Sequence><AIEventOr><Events><AIEvent/></Events></AIEventOr><AITaskYield/>"
                  "</Sequence></AIState>"),
         "unknown event type \"\""},
        {"<Kernels><AIKernel>", "line 1:"},
        {"<Brains/>", "the root element is not Kernels"},
    };
    for (const auto& [document, error] : cases) {
        try {
            // Building the document is enough to be refused; no kernel has to be made or linked
            // first.
            KernelDocument(document, "Broken");
            // Reached only when nothing was thrown. It records a failure and lets the loop go on,
            // so one run shows all the cases that fail.
            ADD_FAILURE() << "read: " << error;
        } catch (const KernelDocumentException& exception) {
            // Each message must also carry the name passed in, so that a reader of the log can
            // tell which document was meant.
            EXPECT_THAT(exception.what(), HasSubstr("Kernel document \"Broken\"")) << error;
            EXPECT_THAT(exception.what(), HasSubstr(error));
        }
    }
}

// The refusal must come before the store is touched: after the exception the earlier kernel is
// still there and the new one has left nothing behind. Through InitializeAIKernels the same fault
// comes back as a rejected result instead of an exception.
TEST_F(KernelDocuments, ABrokenDocumentLeavesTheKernelsAsTheyWere) {
    AIKernels::LoadKernels(Document("<AIState><Id>1</Id></AIState>", "Kept"));
    EXPECT_THROW(AIKernels::LoadKernels(Document("<AITaskFly/>")), KernelDocumentException);
    EXPECT_THAT(AIKernels::Names(), testing::ElementsAre("Kept"));
    // And the consumer of the download reports the refusal.
    EXPECT_TRUE(AIKernels::InitializeAIKernels(Document("<AITaskFly/>")).IsRejected());
}

// The first lookup must happen before any kernels are loaded, so the test depends on starting with
// an empty store. The two cases log different messages, which tells a missing document from a
// wrong name.
TEST_F(KernelDocuments, WithoutKernelsOrWithoutTheNameAgentsGetNone) {
    EXPECT_FALSE(AIKernels::Get("Foreman"));
    EXPECT_EQ(log.Take("AIKernels not loaded"), 1);
    AIKernels::LoadKernels("");
    EXPECT_FALSE(AIKernels::Get("Juggler"));
    EXPECT_EQ(log.Take("AIKernel not found: Juggler"), 1);
}

}  // namespace
}  // namespace Praxim
