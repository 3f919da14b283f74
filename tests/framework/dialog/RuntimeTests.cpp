/*
 * Runs dialogs from start to end in a test scene and checks what the manager, the parser, the
 * selector and the panels make of them. A test loads a bundle built from text, adds characters
 * whose archetype matches the NPC names, starts a dialog and steps time forward. Results come back
 * over the event bus: Listen records them, and Choose answers the latest set of alternatives.
 * Listen has to come before StartDialog, because the start and the first line are published during
 * that call. Later tests drive timelines, packaged dialogs, narration and the real panel templates
 * in the same way.
 */
#include "engine/audio/AudioClip.h"
#include "framework/characters/model/Character.h"
#include "framework/dialog/DialogReflectionEvent.h"
#include "framework/dialog/analytics/DialogNodeSelectionTracking.h"
#include "framework/dialog/bench/BenchCharacter.h"
#include "framework/dialog/bench/RequirementPropertyExposer.h"
#include "framework/dialog/feedback/FeedbackHandlerPanel.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/dialog/panels/DialogPanel.h"
#include "framework/dialog/panels/DialogReflectionPanel.h"
#include "framework/dialog/requirements/NpcRequirementsHelper.h"
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/dialog/runtime/DialogTimelineDriver.h"
#include "framework/dialog/runtime/PackagedDialogs.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/StringFormattingExtensions.h"
#include "framework/player/Player.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Settings.h"
#include "framework/services/scoring/ScoreEventMessage.h"
#include "framework/ui/panels/FullscreenPanel.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

/// A line: `more` goes inside the node, `children` into its children.
std::string Line(int id, bool player, std::string_view phrase, std::string_view children = {},
                 std::string_view more = {}) {
    // Without children the Children element is left out altogether. Texts go in unescaped, so a
    // requirement with an ampersand or an angle bracket has to arrive as entities.
    return fmt::format(R"(<DialogNode id="{}" player="{}"><NPC name="Jonas"/>{}{}<LanguageSpecifications>)"
                       R"(<LanguageSpecification language="english"><Phrase>{}</Phrase>)"
                       R"(</LanguageSpecification></LanguageSpecifications></DialogNode>)",
                       id, player ? "true" : "false",
                       children.empty() ? "" : fmt::format("<Children>{}</Children>", children), more, phrase);
}

// Names follow from the ids: id 1 becomes Talk1, which is what the tests pass to StartDialog.
std::string Bundle(std::initializer_list<std::pair<int, std::string>> dialogs) {
    std::string text = "<Dialogs>\n";
    for (const auto& [id, roots] : dialogs) {
        text += fmt::format(R"(<Dialog id="{0}"><Name>Talk{0}</Name><NPCs><NPC name="Jonas"/></NPCs>)"
                            R"(<Roots>{1}</Roots></Dialog>)"
                            "\n",
                            id, roots);
    }
    return text + "</Dialogs>";
}

// Gathers what the dialog events report, so that a test can compare the order of moments and lines
// with one list and answer a choice by its phrase.
struct DialogRuntimeTest : FrameworkTest {
    // Resolves directly after parsing, so that tests work on resolved nodes from the start.
    void Load(const std::string& bundle) {
        Dialogs::ParseDialogs(bundle);
        Dialogs::ResolveDialogs();
    }

    // Uses one text as object name and archetype; the archetype is what a dialog's NPC name is
    // matched with. In this fixture the method hides the Character type, which therefore has to be
    // written with its namespace.
    Ref<BenchCharacter> Character(std::string archetype = "Jonas") {
        const Ref<BenchCharacter> character = Add<BenchCharacter>(archetype);
        character->SetArchetype(std::move(archetype));
        return character;
    }

    DialogManager& Manager() { return DialogManager::Instance(); }
    DialogParser& Parser() { return Manager().Parser(); }

    std::vector<std::string> Heard() {
        std::vector<std::string> names;
        for (const auto& message : heard) names.push_back(message);
        return names;
    }

    // Writes starts, ends and spoken texts into one list, so their relative order can be checked.
    // An end carries the dialog's name, or nothing when the event has no dialog.
    void Listen() {
        EventBus::Subscribe<DialogEvent::Start>({this, [this] { heard.push_back("start"); }});
        EventBus::Subscribe<DialogEvent::End>(
            {this, [this](DialogEvent::End& end) { heard.push_back("end " + (end.Dialog ? end.Dialog->Name : "")); }});
        EventBus::Subscribe<DialogTextEvent>({this, [this](DialogTextEvent& text) { heard.push_back(text.Text()); }});
        EventBus::Subscribe<DialogEvent::NodeSelectionRequired>(
            {this, [this](DialogEvent::NodeSelectionRequired& selection) { offered = selection.Alternatives(); }});
        EventBus::Subscribe<DialogReflectionEvent>(
            {this, [this](DialogReflectionEvent& reflection) {
                 // Takes shared ownership of the event itself, because a test calls MarkRead on it
                 // long after delivery.
                 this->reflection = std::static_pointer_cast<DialogReflectionEvent>(reflection.shared_from_this());
             }});
    }

    // Publishes the node with its place in the offered list, as a click would. The assertion
    // leaves only this helper, so a phrase that was not offered fails the test but does not stop
    // it.
    void Choose(std::string_view phrase) {
        const auto found = std::ranges::find(offered, phrase, &DialogNode::GetPhrase);
        ASSERT_NE(found, offered.end()) << phrase;
        EventBus::Publish<DialogEvent::NodeSelected>(*found, static_cast<int>(found - offered.begin()));
    }

    std::vector<std::string> heard;
    // Each selection event replaces the list. It is not cleared after a choice, so it keeps the
    // last set that was offered.
    std::vector<std::shared_ptr<DialogNode>> offered;
    std::shared_ptr<DialogReflectionEvent> reflection;
};

TEST_F(DialogRuntimeTest, ALineWaitsItsTimeAndTheChoiceThenTheReflectionUntilRead) {
    Load(Bundle({{1, Line(1, false, "Where do I start? [waves]",
                          Line(2, true, "Helmet first.",
                               Line(4, false, "Think it over.", {}, R"(<Tags><Tag name="reflection_node"/></Tags>)")) +
                              Line(3, true, "No phrase for this one", {}, ""),
                          R"(<Meta><OverrideTime>5</OverrideTime></Meta>)")}}));
    // The third alternative has no language entry, so the panel is offered two, and a click counts in those.
    Dialogs::GetDialog(1)->Roots.front()->Children[1]->LanguageSpecifications->clear();
    log.Allow("Node without Phrase object");
    Listen();
    Character();
    StringFormattingExtensions::SetIsFormattingEnabled(true);
    ASSERT_TRUE(Manager().StartDialog("Talk1"));
    // The spoken text loses its direction in square brackets, while the log line keeps it together
    // with the address 1F1.
    EXPECT_THAT(Heard(), ElementsAre("start", "Where do I start?"));
    EXPECT_EQ(log.Take("<color=#FFD959><b>NPC (Jonas): </b></color>1F1-Where do I start? [waves]"), 1)
        << "who speaks is logged in colour and bold";
    // 4.9 seconds is past the default wait but short of 5; the next 0.2 crosses it.
    StepSeconds(4.9);
    EXPECT_TRUE(offered.empty()) << "the line's own time holds it, not the shorter default";
    StepSeconds(0.2);
    // Node 3 lost its language entries above, which leaves "Helmet first." as the only reply on
    // offer.
    ASSERT_EQ(offered.size(), 1u);
    Choose("Helmet first.");
    Step(2);
    ASSERT_TRUE(reflection);
    // Ten seconds would be ample for an ordinary line to run out. Only MarkRead lets the dialog go
    // on to its end.
    StepSeconds(10);
    EXPECT_TRUE(Parser().IsInDialog()) << "a reflection holds the dialog until it is read";
    reflection->MarkRead();
    Step(2);
    EXPECT_FALSE(Parser().IsInDialog());
    EXPECT_EQ(Heard().back(), "end Talk1");
}

TEST_F(DialogRuntimeTest, AStartOverARunningDialogOrAJumpEndsItForItsCharacters) {
    Load(Bundle({{1, Line(1, false, "First")}, {2, Line(1, false, "Second")}}));
    Listen();
    const Ref<BenchCharacter> jonas = Character();
    ASSERT_TRUE(Manager().StartDialog("Talk1"));
    EXPECT_TRUE(jonas->CurrentDialogFrame);
    ASSERT_TRUE(Manager().StartDialog("Talk2"));
    // The running dialog is ended before the new one starts, so listeners see a complete pair for
    // Talk1 and never two dialogs open at once.
    EXPECT_THAT(Heard(), ElementsAre("start", "First", "end Talk1", "start", "Second"));
    // The tag is there after Talk1 was cut short, so being interrupted counts as having talked.
    // The character's frame already belongs to Talk2.
    EXPECT_TRUE(jonas->HasTag("HadTalk"));
    EXPECT_EQ(jonas->CurrentDialogFrame->Branch->Name, "Talk2");

    heard.clear();
    // JumpTo goes through the parser and not the manager, yet it closes the running dialog in the
    // same order. The list is cleared first, so only the jump's events are compared.
    ASSERT_TRUE(Parser().JumpTo(Dialogs::GetDialog(1), nullptr, AudioManager::FilterSet::None));
    EXPECT_THAT(Heard(), ElementsAre("end Talk2", "start", "First"));
}

TEST_F(DialogRuntimeTest, APausedDialogResumesUnderItsOwnName) {
    Load(Bundle({{1, Line(1, false, "First", Line(2, false, "Then"))}, {2, Line(1, false, "Second")}}));
    const Ref<BenchCharacter> jonas = Character();
    ASSERT_TRUE(Manager().StartDialog("Talk1"));
    // A paused dialog no longer counts as being in dialog, although the manager still remembers
    // it.
    Manager().PauseDialog();
    EXPECT_FALSE(Parser().IsInDialog());
    std::string resumed;
    EventBus::Subscribe<DialogEvent::Resume>(
        {this, [&resumed](DialogEvent::Resume& message) { resumed = message.Dialog->Name; }});
    // The call succeeds but resumes the paused Talk1 instead of starting Talk2. Talk2's start
    // count stays at 0, so its rank in the selection is not lowered by a start that did not
    // happen.
    ASSERT_TRUE(Manager().StartDialog("Talk2"));
    EXPECT_EQ(resumed, "Talk1");
    EXPECT_EQ(Dialogs::GetDialog(2)->TimesStartedCount, 0);
}

TEST_F(DialogRuntimeTest, APauseTagPausesOnceTheLineIsOverAndAResumeGoesOn) {
    // The pause tag stands on the first line, and node 2 is what should follow once the dialog is
    // resumed.
    Load(Bundle({{1, Line(1, false, "Hold on, my phone.", Line(2, false, "Where were we?"),
                          R"(<Tags><Tag name="pause"/></Tags>)")}}));
    Listen();
    int paused = 0;
    EventBus::Subscribe<DialogEvent::Pause>({this, [&paused] { ++paused; }});
    Character();
    ASSERT_TRUE(Manager().StartDialog("Talk1"));
    // The line's wait of about 3 seconds has to run out before the pause comes, and node 2 must
    // not be spoken on the way.
    StepSeconds(3.5);
    EXPECT_EQ(paused, 1);
    EXPECT_FALSE(Parser().IsInDialog());
    EXPECT_THAT(Heard(), ElementsAre("start", "Hold on, my phone."));
    ASSERT_TRUE(Manager().StartDialog("Talk1"));
    // After the resume the first line waits in full again without being spoken again: at 2.9
    // seconds the list still has two entries, and at 3.1 the next line comes.
    StepSeconds(2.9);
    EXPECT_EQ(Heard().size(), 2u) << "the line's wait starts again at the resume";
    StepSeconds(0.2);
    EXPECT_EQ(Heard().back(), "Where were we?");
    // The tagged line was waited out a second time, but its pause must not fire again, or the
    // dialog could not get past it.
    EXPECT_EQ(paused, 1);
}

TEST_F(DialogRuntimeTest, ADialogWithoutCharactersPlaysWithoutACurrentNpc) {
    Load(Bundle({{1, Line(1, false, "Anyone?")}}));
    // The missing archetype is expected here. The dialog still starts and speaks; only CurrentNpc
    // stays empty, so code that uses it has to allow for null.
    log.Allow("Character with archetype not found: Jonas");
    Listen();
    ASSERT_TRUE(Manager().StartDialog("Talk1"));
    EXPECT_FALSE(Parser().CurrentNpc);
    EXPECT_THAT(Heard(), ElementsAre("start", "Anyone?"));
    EXPECT_EQ(log.Take("NPC Archetype: Jonas not found"), 1);
}

TEST_F(DialogRuntimeTest, TheCharactersOfADialogAreFoundOrMadeForItsRoles) {
    Load(R"(<Dialogs>
<Dialog id="1"><Name>Pair</Name><NPCs><NPC name="Jonas"/><NPC name="Mira"/></NPCs><Roots/></Dialog>
</Dialogs>)");
    Character("Jonas");
    const Dialog& pair = *Dialogs::GetDialog("Pair");
    // With false the search returns only characters that exist, so Mira is logged and left out and
    // the result can be shorter than the list of roles.
    EXPECT_EQ(DialogParser::FindCharactersForDialog(pair, false).size(), 1u);
    EXPECT_EQ(log.Take("Character with archetype not found: Mira"), 1);
    // With true the missing role is created. The result follows the order of the dialog's NPC
    // list, with the existing Jonas first.
    const std::vector<Ref<DialogCharacter>> made = DialogParser::FindCharactersForDialog(pair, true);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->ArchetypeName(), "Jonas");
    EXPECT_EQ(made[1]->ArchetypeName(), "Mira");
    EXPECT_EQ(DialogCharacter::TryGet("Mira"), made[1]) << "the new character is registered";
}

TEST_F(DialogRuntimeTest, AMissingScoreDefinitionCostsTheScoreNotTheDialog) {
    // The second line names a score definition that does not exist. The message names dialog and
    // node, and the line is still spoken and waited out.
    Load(Bundle(
        {{1, Line(1, false, "First",
                  Line(2, false, "Second", {}, "<ScoreDefinitions><string>nowhere</string></ScoreDefinitions>"))}}));
    log.Allow("ScoringDefinition with resourceId nowhere not found (dialog 'Talk1', node 2)");
    Listen();
    Character();
    ASSERT_TRUE(Manager().StartDialog("Talk1"));
    // 3.5 seconds is a little more than one line's wait, so each such step moves the dialog on by
    // one line.
    StepSeconds(3.5);
    EXPECT_THAT(Heard(), ElementsAre("start", "First", "Second"));
    StepSeconds(3.5);
    EXPECT_EQ(Heard().back(), "end Talk1");
}

TEST_F(DialogRuntimeTest, TagsGoToTheCurrentNpcAndTheRequirementsThatAskIt) {
    // The two answers have opposite requirements on the same tag, so which one is spoken shows
    // whether the tag was set before the children were ranked. If it were set later, "What
    // helmet?" would be chosen.
    Load(Bundle(
        {{1,
          Line(1, true, "Where is your helmet?",
               Line(2, false, "In my locker.", {}, R"(<Requirement><Value>tag=HelmetAsked</Value></Requirement>)") +
                   Line(3, false, "What helmet?", {}, R"(<Requirement><Value>tag!=HelmetAsked</Value></Requirement>)"),
               R"(<Tags><Tag name="addtag:HelmetAsked"/><Tag name="tracked_node"/></Tags>)")}}));
    Listen();
    const Ref<BenchCharacter> jonas = Character();
    int tracked = 0;
    EventBus::Subscribe<DialogEvent::NodeTracked>({this, [&tracked] { ++tracked; }});
    ASSERT_TRUE(Manager().StartDialog("Talk1"));
    Choose("Where is your helmet?");
    // The tag is checked without a step in between: it has to be on the NPC by the time the choice
    // has been published.
    EXPECT_TRUE(jonas->HasTag("HelmetAsked"));
    EXPECT_EQ(tracked, 1);
    Step(2);
    EXPECT_EQ(Heard().back(), "In my locker.");
    // Registering the NPC functions again, as each ranking does, neither stacks them nor warns.
    for (int i = 0; i < 3; ++i) {
        // Setting the NPC registers its requirement functions and setting null takes them away. A
        // function left behind would log an override on the next round.
        NpcRequirementsHelper::SetCurrentNpc(Ref<DialogCharacter>(jonas.Get()));
        NpcRequirementsHelper::SetCurrentNpc(nullptr);
    }
    EXPECT_EQ(log.Take("override"), 0);
}

TEST_F(DialogRuntimeTest, APlayersLineTagsThePlayerAndScoresBeforeItsHead) {
    const Ref<Player> player = Add<Player>("Learner");
    // The head sits 1.7 above the player's origin, which makes a score placed at the head easy to
    // tell from one placed at the feet.
    const Ref<SceneObject> head = SceneObject::Create("Head", player->Object());
    head->GetTransform().SetLocalPosition({0, 1.7f, 0});
    player->SetHead(&head->GetTransform());
    auto& settings = Settings::Get<DialogSettings>();
    // Switches the old score handling on and keeps the former value, because the flag is changed
    // in the settings object itself and is put back at the end.
    const bool legacy = std::exchange(settings.UseLegacyScores, true);
    // "player:care" is kept as the player's property care, while "safety" is an ordinary score
    // that is published with a location. The answer "Good." requires the tag that the player's
    // line sets.
    Load(Bundle(
        {{1, Line(1, true, "I'll wear it.",
                  Line(2, false, "Good.", {}, R"(<Requirement><Value>playertag=HelmetOn</Value></Requirement>)"),
                  R"(<Tags><Tag name="addplayertag:HelmetOn"/></Tags>)"
                  R"(<Scores><Score name="player:care" value="2"/><Score name="safety" value="3"/></Scores>)")}}));
    std::vector<Vector3> scoredAt;
    // Keeps only messages that carry a location, so scores without a place do not count towards
    // the single position expected.
    EventBus::Subscribe<ScoreEventMessage>({this, [&scoredAt](ScoreEventMessage& message) {
                                                if (message.Location())
                                                    scoredAt.push_back(message.Location()->Position());
                                            }});
    Listen();
    // A character of the set, whose head the dialog does not know: the score is the player's own.
    Praxim::Character::Create("Jonas");
    log.Allow("Character Jonas layer is Default");
    ASSERT_TRUE(Manager().StartDialog("Talk1"));
    Choose("I'll wear it.");
    EXPECT_TRUE(player->HasTag("HelmetOn"));
    EXPECT_EQ(player->Properties().GetInt("care"), 2);
    ASSERT_EQ(scoredAt.size(), 1u);
    // The score appears half a unit in front of the head: (0, 1.7, 0) plus 0.5 along z.
    EXPECT_NEAR(glm::distance(scoredAt[0], Vector3(0, 1.7f, 0.5f)), 0, 1e-4f);
    Step(2);
    EXPECT_EQ(Heard().back(), "Good.");
    settings.UseLegacyScores = legacy;
    log.Take("ScoringDefinition created by DialogParser");
}

TEST_F(DialogRuntimeTest, BracketsAreTakenOutWhereverTheyStand) {
    struct Case {
        const char* text;
        const char* without;
    };
    // With true the brackets go together with their contents, and the gap closes to a single
    // space. Only matched pairs count: in "a ] b [c] d" the first closing bracket has no partner
    // and stays, and an opening one that is not closed leaves the text as it was.
    for (const Case& test : {Case{"[sighs] Fine.", "Fine."},
                             {"Fine [sighs] then.", "Fine then."},
                             {"Fine. [sighs]", "Fine."},
                             {"[only a direction]", ""},
                             {"a ] b [c] d", "a ] b d"},
                             {"] [", "] ["},
                             {"open [ never closed", "open [ never closed"}}) {
        EXPECT_EQ(NodeFrame::RemoveBrackets(test.text, BracketType::SquareBrackets, true), test.without) << test.text;
    }
    // With false the words inside the brackets stay. The closing bracket leaves a space of its own
    // next to the existing one, hence the two spaces.
    EXPECT_EQ(NodeFrame::RemoveBrackets("(a) b", BracketType::Parentheses, false), "a  b");
}

TEST_F(DialogRuntimeTest, ALoneAlternativesChildrenAreShuffledOnlyForTheFrame) {
    std::string children;
    // Ten children make the check meaningful: a fair shuffle would leave them in order only once
    // in 3,628,800 times.
    for (int id = 10; id < 20; ++id) children += Line(id, false, fmt::format("Line {}", id));
    Load(Bundle({{1, Line(1, true, "Only choice", children)}}));
    Character();
    const std::shared_ptr<DialogNode> lone = Dialogs::GetDialog(1)->Roots.front();
    // The order is read before the start and again after it, because the shuffle belongs to
    // starting the dialog. It has to work on the frame's own list and leave the node's children
    // alone.
    std::vector<int> before;
    for (const auto& child : lone->Children) before.push_back(child->Id);
    ASSERT_TRUE(Manager().StartDialog("Talk1"));
    std::vector<int> after;
    for (const auto& child : lone->Children) after.push_back(child->Id);
    EXPECT_EQ(after, before) << "other dialogs share the node";
}

TEST_F(DialogRuntimeTest, ChoicesReportTheBestSiblingOnceLoaded) {
    // The value is filled in for each reply. The text is not a compile-time constant, so fmt needs
    // it wrapped in fmt::runtime.
    const std::string scored = R"(<ScoreDefinitions/><Scores><Score name="safety" value="{}"/></Scores>)";
    Load(Bundle({{1, Line(1, false, "Well?",
                          Line(2, true, "Low", {}, fmt::format(fmt::runtime(scored), 1)) +
                              Line(3, true, "High", {}, fmt::format(fmt::runtime(scored), 5)) +
                              Line(4, true, "Also high", {}, fmt::format(fmt::runtime(scored), 5)))}}));
    const std::shared_ptr<DialogNode> low = Dialogs::GetDialog(1)->Roots.front()->Children.front();
    // No dialog is started: the data must be available from loading alone. The replies score 1, 5
    // and 5, so node 3 is the best sibling by coming first. Node ids are written with N here,
    // unlike the F in audio names.
    const auto data = DialogNodeSelectionTracking::DataFor(*low);
    EXPECT_EQ(data.NodeId, "D1N2");
    EXPECT_EQ(data.BestSiblingId, "D1N3") << "the first of two equal best";
    EXPECT_FALSE(data.ParentNodeId);
}

TEST_F(DialogRuntimeTest, SelectionRanksByWeightRequirementAndPlays) {
    Load(Bundle({{1, Line(1, false, "a")}, {2, Line(1, false, "b")}, {3, Line(1, false, "c")}}));
    // Replaces the requirement of a loaded dialog directly. The flag marks it as exclusive, which
    // takes the dialog out of the selection while its requirement is not met.
    const auto require = [](int id, std::string value, bool exclusive) {
        Dialogs::GetDialog(id)->Requirement = {std::move(value), exclusive};
    };
    const Ref<BenchCharacter> jonas = Character();
    jonas->AddTag("Busy");
    DialogSelector& selector = Manager().Selector();
    require(2, "tag=Busy", false);
    require(3, "tag=Idle", true);
    // Without a requirement the rank is 1, and a met requirement raises it to 2. The unmet
    // exclusive one gives the marker for ignoring the dialog, not merely a low rank.
    EXPECT_EQ(selector.RankDialog(*Dialogs::GetDialog(1), jonas.Get()), 1);
    EXPECT_EQ(selector.RankDialog(*Dialogs::GetDialog(2), jonas.Get()), 2);
    EXPECT_EQ(selector.RankDialog(*Dialogs::GetDialog(3), jonas.Get()), DialogSelector::C_ignoreDialog);
    require(3, "tag=Busy", true);
    // Earlier starts lower the rank: after ten of them a dialog whose requirement is met ranks 0,
    // below one that has no requirement at all.
    Dialogs::GetDialog(3)->TimesStartedCount = 10;
    EXPECT_EQ(selector.RankDialog(*Dialogs::GetDialog(3), jonas.Get()), 0);
    // The ranks are now 1, 2 and 0, so Talk2 wins. Asking for the best dialog starts nothing;
    // SelectDialogFor does, and raises the count to 1.
    EXPECT_EQ(selector.GetBestDialogFor(jonas.Get())->Name, "Talk2");
    EXPECT_TRUE(selector.SelectDialogFor(jonas.Get()));
    EXPECT_EQ(Dialogs::GetDialog(2)->TimesStartedCount, 1);
}

TEST_F(DialogRuntimeTest, TheBenchOffersTheNumbersThatLinesCompare) {
    Load(Bundle(
        {{1, Line(1, false, "a", {}, R"(<Requirement><Value>score&gt;3|bonus&gt;1</Value></Requirement>)") +
                 Line(2, false, "b", {}, R"(<Requirement><Value>level&gt;=2&amp;tag=x</Value></Requirement>)")}}));
    // Stands in for the function table and notes each function name that evaluation asks for,
    // which is how the numbers used by the lines are discovered.
    RequirementPropertyExposer::RequirementFunctionGenerator generator;
    for (const auto& node : Dialogs::GetDialog(1)->GetAllNodes()) {
        Requirement::Compile(generator, node->Requirement.Value)->Evaluate();
    }
    // "bonusgt" is missing although the first line mentions it, while the right side of the
    // ampersand in the second line is listed. That fits an evaluation that stops once the left
    // side has settled the result.
    EXPECT_THAT(generator.Names, ElementsAre("scoregt", "levelgtoeq", "tag"));
    std::vector<std::string> properties;
    for (const std::string& name : generator.Names)
        properties.push_back(RequirementPropertyExposer::PropertyNameOf(name));
    // The property name is the function name without its comparison suffix. "tag" has no such
    // suffix and gives an empty name, which marks it as not being a number to offer.
    EXPECT_THAT(properties, ElementsAre("score", "level", ""));
}

TEST_F(DialogRuntimeTest, ATimelineStartsItsItemsOnTimeAndStopsThemForTheNext) {
    // Records starts and stops in order and counts the updates between them, so a test can see
    // when the driver runs an item.
    struct Probe : TimelineItem {
        void OnStart() override { events.push_back("start"); }
        void OnUpdate() override { ++updates; }
        void OnStop() override { events.push_back("stop"); }
        std::vector<std::string> events;
        int updates = 0;
    };
    const Ref<DialogTimelineDriver> driver = Add<DialogTimelineDriver>();
    auto first = std::make_shared<DialogTimeline>();
    auto timed = std::make_shared<Probe>();
    // This item should run from second 2 to second 3. `lasting` has neither a start nor a duration
    // set, and the callback only has to send its method name.
    timed->Start = 2;
    timed->Duration = 1;
    auto lasting = std::make_shared<Probe>();
    auto callback = std::make_shared<TimelineItemCallback>();
    callback->Method = "OpenGate";
    first->Add(timed);
    first->Add(lasting);
    first->Add(callback);
    std::string called;
    EventBus::Subscribe<TimelineItemCallbackEvent>(
        {this, [&called](TimelineItemCallbackEvent& message) { called = message.Method; }});
    driver->StartTimeline(first, nullptr);
    StepSeconds(1.9);
    EXPECT_TRUE(timed->events.empty());
    EXPECT_EQ(called, "OpenGate");
    // The steps add up to 2.1 seconds here, just past the item's start, and to 3.2 after the next
    // one, just past its end.
    StepSeconds(0.2);
    EXPECT_THAT(timed->events, ElementsAre("start"));
    StepSeconds(1.1);
    EXPECT_THAT(timed->events, ElementsAre("start", "stop"));
    // More than 30 updates in one second shows that the item is updated repeatedly while it runs
    // and not only at its edges.
    EXPECT_GT(timed->updates, 30);
    EXPECT_THAT(lasting->events, ElementsAre("start")) << "an item without a duration runs until the next line";
    // Starting another timeline stops whatever still runs from the earlier one. An empty timeline
    // has nothing to play, so none is current afterwards.
    driver->StartTimeline(std::make_shared<DialogTimeline>(), nullptr);
    EXPECT_THAT(lasting->events, ElementsAre("start", "stop"));
    EXPECT_FALSE(driver->CurrentTimeline());
}

TEST_F(DialogRuntimeTest, AScenesPackagedDialogsStandInOnlyForAMissingDownload) {
    // The store is emptied first, since that is the condition under which the packaged dialogs are
    // taken.
    Load("<Dialogs></Dialogs>");
    Add<PackagedDialogs>("Packaged");
    ASSERT_TRUE(Dialogs::GetDialog("Foreman_Vest"));
    EXPECT_TRUE(Manager().Selector().GetDialog("Foreman_Vest")) << "the scene's manager registers them";

    // The store now has a dialog, so adding the component again must neither replace Talk1 nor
    // bring the packaged ones back.
    Load(Bundle({{1, Line(1, false, "Downloaded")}}));
    Add<PackagedDialogs>("Packaged again");
    EXPECT_TRUE(Dialogs::GetDialog("Talk1"));
    EXPECT_FALSE(Dialogs::GetDialog("Foreman_Vest"));
}

TEST_F(DialogRuntimeTest, TheNarratorSpeaksARecordedLine) {
    // Node 2 lies below the root, so the last call also shows that the search reaches past the
    // first level.
    Load(Bundle({{1, Line(1, false, "First", Line(2, false, "Second"))}}));
    AudioManager& audio = AudioManager::Instance();
    log.Allow("dialog 9 is not found");
    log.Allow("dialogNode 7 is not found");
    // A missing dialog and a missing node within an existing dialog are told apart in the log, and
    // both return false without throwing.
    EXPECT_FALSE(audio.PlayNarratorFromRecordedDialog(9, 1));
    EXPECT_FALSE(audio.PlayNarratorFromRecordedDialog(1, 7));
    EXPECT_TRUE(audio.PlayNarratorFromRecordedDialog(1, 2)) << "the narrator's source, while its clip is fetched";
}

TEST_F(DialogRuntimeTest, TheSameFeedbackTwiceIsShownAgain) {
    const Ref<SceneObject> object = SceneObject::Create("Feedback");
    object->AddComponent<FullscreenPanel>();
    const Ref<FeedbackHandlerPanel> panel = object->AddComponent<FeedbackHandlerPanel>();
    Step();
    const std::string text(70, 'x');
    // Builds a new message each time, so what repeats is the text and not the object.
    const auto send = [&text] {
        auto message = std::make_shared<FeedbackEventMessage>();
        message->Body = text;
        EventBus::Publish(std::move(message));
    };
    send();
    // The second message arrives while the first is still showing. The panel then has to hide and
    // show again instead of treating equal text as nothing new.
    StepSeconds(1);
    EXPECT_TRUE(panel->IsVisible());
    send();
    StepSeconds(1.5);
    EXPECT_TRUE(panel->IsVisible()) << "it hid, and came back with the same text";
    EXPECT_EQ(panel->FeedbackText(), text);
    // Seven more seconds are enough for the second showing to run out, so the repeat does not keep
    // the panel open for good.
    StepSeconds(7);
    EXPECT_FALSE(panel->IsVisible());
}

// A message without decoration shows on black; one whose decoration names no background keeps the panel's own colour,
// to which the panel returns once a message has hidden. A text without a time stays as long as it takes to read.
TEST_F(DialogRuntimeTest, AFeedbacksBackgroundIsItsDecorationsOrBlackAndItStaysAsLongAsItsTextTakesToRead) {
    const Ref<SceneObject> object = SceneObject::Create("Feedback");
    object->AddComponent<FullscreenPanel>();
    const Ref<FeedbackHandlerPanel> panel = object->AddComponent<FeedbackHandlerPanel>();
    Step();
    // The colour is read before any message arrives, because a message may change it and this is
    // the value it must return to.
    const Color own = panel->GetColor();
    // An absent decoration and a default one are different cases, so the parameter is optional.
    // The length matters only when no display time is given.
    const auto send = [](std::optional<MessageDecoration> decoration, float seconds, size_t length = 13) {
        auto message = std::make_shared<FeedbackEventMessage>();
        message->Body = std::string(length, 'x');
        message->DisplaySeconds = seconds;
        message->Decoration = decoration;
        EventBus::Publish(std::move(message));
    };
    // The transition state and the handler's own visibility are separate, and a message counts as
    // gone only when both say so.
    const auto hidden = [&] { return panel->Panel()->State() == TransitionState::Hidden && !panel->IsVisible(); };
    send(std::nullopt, 1);
    Step();
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->GetColor(), Color(0, 0, 0));
    ASSERT_TRUE(StepUntil(hidden, 5));
    EXPECT_EQ(panel->GetColor(), own);
    send(MessageDecoration(), 1);
    Step();
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->GetColor(), own);
    ASSERT_TRUE(StepUntil(hidden, 5));
    MessageDecoration tinted;
    tinted.BackgroundColor = Color(0.2f, 0.4f, 0.8f);
    send(tinted, 1);
    // Checked without a step, so the colour has to be in place by the time the publish returns.
    EXPECT_EQ(panel->GetColor(), *tinted.BackgroundColor);
    ASSERT_TRUE(StepUntil(hidden, 5));

    // 70 characters: 0.5 + 0.4 + 5 seconds, then the hiding.
    const float transition = panel->Panel()->TransitionDuration();
    // Zero seconds asks the panel to work out the time from the 70 characters.
    send(MessageDecoration(), 0, 70);
    // Once shown, the text stays for 5.9 seconds. After the show transition and 5.8 seconds it is
    // still fully shown, and 0.2 more takes it past the limit.
    StepSeconds(5.8 + transition);
    EXPECT_EQ(panel->Panel()->State(), TransitionState::Shown);
    StepSeconds(0.2);
    EXPECT_NE(panel->Panel()->State(), TransitionState::Shown);
}

// The framework's own reflection panel: the line shows once the panel has shown, can be closed two seconds later and
// not before, and counts as read once the panel has hidden. One that comes while the panel is shown shows at once
// (no show will complete for it); made inactive, the panel still hears reflections.
TEST_F(DialogRuntimeTest, AReflectionClosesTwoSecondsAfterItsLineShowsAndIsReadOnceThePanelHasHidden) {
    const Ref<SceneObject> canvas =
        Markup::Create(R"(<Object name="Canvas"><Canvas/><Object template="dialog/DialogReflectionPanel"/></Object>)");
    const Ref<DialogReflectionPanel> panel = canvas->GetComponentInChildren<DialogReflectionPanel>(Inactive::Include);
    ASSERT_TRUE(panel);
    // Hides at once, so that the first reflection has to go through the whole show transition.
    panel->Hide(true);
    Step();
    const std::string think =
        Line(2, false, "Think it over. [slowly]", {}, R"(<Tags><Tag name="reflection_node"/></Tags>)");
    // The first line of Talk1 lasts only 0.1 seconds, so its reflection comes almost immediately.
    // In Talk2 the root itself is the reflection, which lets it arrive during the start call.
    Load(Bundle({{1, Line(1, false, "Well.", think, R"(<Meta><OverrideTime>0.1</OverrideTime></Meta>)")},
                 {2, Line(1, false, "Once more.", {}, R"(<Tags><Tag name="reflection_node"/></Tags>)")}}));
    Listen();
    Character();
    ButtonCommand& close = panel->CloseReflectionPanelCommand();
    // Call this at the moment the line appears. At 1.9 seconds the button is still closed and at
    // 2.1 it is open; pressing it begins the hiding, and the dialog stays open until the hiding is
    // done.
    const auto readAfterTwoSeconds = [&](std::string_view line) {
        EXPECT_EQ(panel->ReflectionText(), line);
        EXPECT_FALSE(close.CanExecute());
        StepSeconds(1.9);
        EXPECT_FALSE(close.CanExecute()) << "two seconds after the line appeared";
        StepSeconds(0.2);
        ASSERT_TRUE(close.CanExecute());
        close.Execute();
        EXPECT_FALSE(close.CanExecute()) << "not while it hides";
        EXPECT_TRUE(Parser().IsInDialog());
        StepSeconds(1.5);
        EXPECT_FALSE(Parser().IsInDialog()) << "read once the panel has hidden, and the dialog is over";
    };
    ASSERT_TRUE(Manager().StartDialog("Talk1"));
    StepSeconds(0.2);
    ASSERT_TRUE(reflection);
    // The panel must still be in its transition here: the text is set when the transition
    // completes, so it is empty up to that point.
    ASSERT_EQ(panel->Supervised()->State(), TransitionState::ShowTransition);
    EXPECT_EQ(panel->ReflectionText(), "") << "empty while the panel shows";
    while (panel->Supervised()->State() == TransitionState::ShowTransition) Step();
    readAfterTwoSeconds("Think it over. [slowly]");

    // Runs the same reflection again but leaves it open, to get a panel that is fully shown when
    // the next one arrives.
    ASSERT_TRUE(Manager().StartDialog("Talk1"));
    StepSeconds(1.2);
    ASSERT_EQ(panel->Supervised()->State(), TransitionState::Shown);
    // Talk2 interrupts Talk1, and its reflection finds the panel already shown. The line must
    // appear directly, because waiting for a completed show would leave the old text standing.
    ASSERT_TRUE(Manager().StartDialog("Talk2"));
    Step();
    readAfterTwoSeconds("Once more.");

    panel->Object().SetActive(false);
    // Forgets the earlier event, so the assertion after the start can only be met by a new one.
    reflection.reset();
    ASSERT_TRUE(Manager().StartDialog("Talk2"));
    ASSERT_TRUE(reflection);
    EXPECT_NE(panel->Supervised()->State(), TransitionState::Hidden)
        << "an inactive panel whose component is on still hears it";
}

// The framework's own dialog panel: who speaks and the line without its directions, the replies filled only once the
// list has hidden from an earlier set, and a choice that leaves the other replies dead and is told once.
TEST_F(DialogRuntimeTest, TheDialogPanelShowsTheLineAndFillsItsRepliesOnceTheirListHasHidden) {
    Markup::Create(R"(<Object name="Canvas"><Canvas/><Object template="dialog/DialogPanel"/></Object>)");
    Step();
    // The NPC's line is nothing but a direction and the first reply ends with one, which covers
    // both the empty and the shortened text.
    Load(Bundle({{1, Line(1, false, "[nods]", Line(2, true, "Helmet first. [firmly]") + Line(3, true, "Later."))}}));
    // No character is added, so the speaker's name has to be empty instead of failing on a missing
    // NPC.
    log.Allow("Character with archetype not found: Jonas");
    log.Allow("NPC Archetype: Jonas not found");
    Listen();
    std::vector<int> chosen;
    EventBus::Subscribe<DialogEvent::NodeSelected>(
        {this, [&](DialogEvent::NodeSelected& selected) { chosen.push_back(selected.Index); }});
    ASSERT_TRUE(Manager().StartDialog("Talk1"));
    Step(2);
    const Ref<NPCDialogPanel> line = Scenes::FindComponents<NPCDialogPanel>().at(0);
    EXPECT_EQ(line->Name(), "") << "no character is current";
    EXPECT_EQ(line->Text(), "") << "a line of nothing but a direction";

    // Joins index and text, so one comparison checks the order, the wording and the number that a
    // choice would report.
    const auto replies = [] {
        std::vector<std::string> texts;
        for (const auto& item : Scenes::FindComponents<SelectableDialogNodeAlternative>()) {
            texts.push_back(fmt::format("{} {}", item->SelectionIndex, item->TextContent()));
        }
        return texts;
    };
    ASSERT_TRUE(StepUntil([&] { return replies().size() == 2; }));
    EXPECT_THAT(replies(), ElementsAre("0 Helmet first.", "1 Later."));

    // Another set while the first shows: the list hides first, and only the second set is filled.
    const Ref<DialogPanel> panel = Scenes::FindComponents<DialogPanel>().at(0);
    // Passes only the second reply. It must come back as "0 Later.", since the index counts within
    // the set that was given and not within the dialog.
    panel->SetAlternatives({offered.at(1)});
    EXPECT_NE(Scenes::FindComponents<DialogAlternativeSelectionView>().at(0)->Supervised()->State(),
              TransitionState::Shown);
    ASSERT_TRUE(StepUntil([&] { return replies().size() == 1; }, 10));
    EXPECT_THAT(replies(), ElementsAre("0 Later."));
    // Brings both replies back, so that there is an unchosen one to check after the choice.
    panel->SetAlternatives(offered);
    ASSERT_TRUE(StepUntil([&] { return replies().size() == 2; }, 10));

    const auto items = Scenes::FindComponents<SelectableDialogNodeAlternative>();
    // Selecting the item publishes the choice with its index, and the list proves that it is
    // published once. The other reply stops reacting, while the chosen one stays interactable.
    items.at(1)->SetIsSelected(true);
    EXPECT_THAT(chosen, ElementsAre(1));
    EXPECT_FALSE(items.at(0)->IsInteractable());
    EXPECT_FALSE(items.at(0)->IsResponsive());
    EXPECT_TRUE(items.at(1)->IsInteractable());
}

// The panel names the speaker as the texts name its archetype, in the learner's language; an archetype that they do
// not name is shown by its own name.
TEST_F(DialogRuntimeTest, TheDialogPanelNamesTheSpeakerInTheLearnersLanguage) {
    Markup::Create(R"(<Object name="Canvas"><Canvas/><Object template="dialog/DialogPanel"/></Object>)");
    Step();
    // Gives each line an English and a Norwegian phrase and a chosen archetype, which the shared
    // bundle helper cannot do because it is fixed to Jonas.
    const auto talk = [](int id, std::string_view archetype) {
        return fmt::format(
            R"(<Dialog id="{0}"><Name>Talk{0}</Name><NPCs><NPC name="{1}"/></NPCs><Roots>)"
            R"(<DialogNode id="1" player="false"><NPC name="{1}"/><LanguageSpecifications>)"
            R"(<LanguageSpecification language="english"><Phrase>Morning.</Phrase></LanguageSpecification>)"
            R"(<LanguageSpecification language="norwegian"><Phrase>God morgen.</Phrase>)"
            R"(</LanguageSpecification></LanguageSpecifications></DialogNode></Roots></Dialog>)",
            id, archetype);
    };
    Load("<Dialogs>" + talk(1, "Foreman") + talk(2, "Jonas") + "</Dialogs>");
    Character("Foreman");
    Character("Jonas");
    // The language is set after loading, so phrase and name have to be picked when they are shown
    // and not when the bundle is read.
    App::State::SetLanguage("norwegian");
    const Ref<NPCDialogPanel> line = Scenes::FindComponents<NPCDialogPanel>().at(0);
    // The texts have a Norwegian name for Foreman, so it is shown as Formann. They have none for
    // Jonas, who keeps the archetype's own name.
    for (const auto& [dialog, name] : {std::pair{"Talk1", "Formann"}, std::pair{"Talk2", "Jonas"}}) {
        ASSERT_TRUE(Manager().StartDialog(dialog));
        ASSERT_TRUE(StepUntil([&] { return line->Text() == "God morgen."; })) << dialog;
        EXPECT_EQ(line->Name(), name) << dialog;
        // Both dialogs speak the same phrase, so the first has to end before the next starts;
        // otherwise the wait for the text could be met by the line still on the panel.
        Manager().EndDialog();
        Step(2);
    }
}

}  // namespace
}  // namespace Praxim
