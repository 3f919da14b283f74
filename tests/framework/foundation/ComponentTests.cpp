/*
 * Tests single-instance managers, listeners on engine events, the handing of data to child views
 * and the text of log lines. Mayor gives way to a newer instance and King does not, which is the
 * difference the manager tests turn on; Door and Latch serve as targets for data and stored
 * listeners. Calls are recorded in the fixture's trace, and complaints are read from its log.
 */
#include "framework/foundation/components/EngineEventExtensions.h"
#include "framework/foundation/components/HighlanderDebug.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/log/LogColorTheme.h"
#include "framework/foundation/log/StringFormattingExtensions.h"
#include "tests/framework/foundation/FoundationTest.h"

namespace Praxim {
namespace {

struct Mayor : Highlander<Mayor> {
    // Runs on the newer instance, so the votes of the one being replaced are added and not lost.
    void OnMergeData(Mayor& older) override { votes += older.votes; }
    int votes = 1;
};

struct King : Highlander<King> {
    bool IsTransient() const override { return false; }
};

struct Door : ObservableBehaviour, IViewModel<int> {
    void Populate(const int& data) override { number = data; }
    int number = 0;
};

struct Latch : Component {
    // Stored listeners name their method as text, so Open has to be described here to be found.
    static void Describe(TypeBuilder<Latch>& type) { type.Base<Component>().Method("Open", &Latch::Open); }
    void Open() { ++opened; }
    int opened = 0;
};

using ComponentTest = FoundationTest;

TEST_F(ComponentTest, AManagerIsMadeOnDemandOncePerRun) {
    EXPECT_FALSE(Mayor::Exists());
    Mayor::Instance().votes = 5;
    EXPECT_EQ(Mayor::Instance().votes, 5);
    EXPECT_EQ(Mayor::Instance().Object().Name(), "[Highlander] Mayor");
    Restart();
    EXPECT_FALSE(Mayor::Exists());
}

TEST_F(ComponentTest, InactiveManagersAreFoundAndSeveralAreReported) {
    for (const char* name : {"First", "Second"}) {
        const Ref<SceneObject> object = SceneObject::Create(name);
        object->SetActive(false);
        object->AddComponent<Mayor>();
    }
    // Inactive objects are searched too, so no third Mayor is made; the first one is used.
    EXPECT_EQ(Mayor::Instance().Object().Name(), "First");
    EXPECT_THAT(log.Texts(LogKind::Error),
                testing::ElementsAre("Detected more than one Mayor!", "Instance nr. 1 is attached to First",
                                     "Instance nr. 2 is attached to Second"));
    log.Take("");
}

TEST_F(ComponentTest, ATransientManagerGivesWayToANewerOne) {
    const Ref<Mayor> older = Add<Mayor>("Old"), newer = Add<Mayor>("New");
    Step();
    EXPECT_FALSE(older);
    // Only the older component is destroyed, its object stays. The newer one has 1 + 1 = 2 votes
    // after the merge.
    EXPECT_TRUE(Scenes::Find("Old"));
    EXPECT_EQ(newer, &Mayor::Instance());
    EXPECT_EQ(newer->votes, 2);
    EXPECT_EQ(log.Take("Duplicate Mayor instance destroyed at runtime."), 1);
}

TEST_F(ComponentTest, ALastingManagerOutlivesScenesAndNewcomers) {
    const Ref<King> first = SceneObject::Create("Throne", SceneObject::Create("Castle"))->AddComponent<King>();
    EXPECT_EQ(log.Take("Throne.King.Immortalize() ~ King is not on a root object"), 1);
    Add<King>("Pretender");
    Step();
    // Here the newcomer's whole object goes, unlike the object Old above.
    EXPECT_FALSE(Scenes::Find("Pretender"));

    WriteResource("Other.xml", R"(<Scene><Object><HighlanderDebug debugFilter="Verbose"/></Object></Scene>)");
    // Without a HighlanderDebug the level is Warning; loading the scene brings one that sets
    // Verbose.
    EXPECT_EQ(HighlanderDebug::DebugLevelGlobal(), DebugLevel::Warning);
    Scenes::Load("Other");
    EXPECT_EQ(HighlanderDebug::DebugLevelGlobal(), DebugLevel::Verbose);
    EXPECT_EQ(log.Take("[HighlanderDebug].HighlanderDebug.OnAwake()"), 1);
    EXPECT_EQ(first, &King::Instance());
}

TEST_F(ComponentTest, SubscribingMovesAHandlerToTheEndWithoutDoublingIt) {
    InterfacedEngineEvent event;
    const Action first = Note('a');
    event.AddListener(first);
    event.AddListener(Note('b'));
    // Moves the handler behind b, and the second Subscribe adds no copy: the result is ba, not ab
    // or baa.
    event.Subscribe(first);
    EngineEventExtensions::Subscribe(event, first);
    event.Invoke();
    EXPECT_EQ(trace, "ba");
}

TEST_F(ComponentTest, StoredListenersAreFoundByMethodAndTarget) {
    const Ref<Door> shared = Add<Door>(), alone = Add<Door>(), absent = Add<Door>();
    PropertyChangedEventHandler changed;
    changed.AddPersistentListener({shared, "Open", {}});
    changed.AddPersistentListener({alone, "Close", {}});
    changed.AddPersistentListener({shared, "Close", {}});
    // The list is shared.Open, alone.Close, shared.Close, so the first Close is at 1.
    EXPECT_EQ(changed.IndexOfMethod("Close"), 1);
    EXPECT_EQ(changed.IndexOfMethod(""), -1);
    EXPECT_EQ(changed.IndexOfMethod("Lock"), -1);
    EXPECT_EQ(changed.IndexOfTarget(alone.Get()), 1);
    // The target shared stands at 0 and 2, so no single index fits and the result is -1, while a
    // target that is not in the list gives -10. Callers should test for below zero, not for -1.
    EXPECT_EQ(changed.IndexOfTarget(shared.Get()), -1) << "Shared by two";
    EXPECT_EQ(changed.IndexOfTarget(absent.Get()), -10);
    EXPECT_EQ(changed.IndexOfTarget(nullptr), -1);
    changed.Unsubcribe({this, [](EngineObject&, const PropertyChangedEventArgs&) {}}, true);
}

TEST_F(ComponentTest, StoredListenersCanBeSwitchedOffAndOnlyCodeListenersAreCounted) {
    const Ref<Latch> door = Add<Latch>();
    EngineEvent<> opened;
    opened.AddPersistentListener({door, "Open", {}});
    opened.AddListener(Note('a'));
    EXPECT_EQ(EngineEventExtensions::RuntimeListenerCount(opened), 1u);

    EngineEventExtensions::SetPersistentListenerStateAll(opened, ListenerCallState::Off);
    // Off silences the stored listener but not the one added in code, which is why trace ends with
    // two letters while opened is 1.
    EngineEventExtensions::SafeInvoke(&opened);
    EXPECT_EQ(door->opened, 0);
    EngineEventExtensions::SetPersistentListenerStateAll(opened, ListenerCallState::RuntimeOnly);
    EngineEventExtensions::SafeInvoke(&opened);
    EXPECT_EQ(door->opened, 1);
    EXPECT_EQ(trace, "aa");

    EngineEventExtensions::SafeInvoke(static_cast<EngineEvent<>*>(nullptr));
    EXPECT_EQ(DelegateExtensions::SafeInvoke(std::function<int(int)>(), 3), 0);
    EXPECT_EQ(DelegateExtensions::SafeInvoke(std::function<int(int)>([](int x) { return x * 2; }), 3), 6);
}

TEST_F(ComponentTest, AOneTimeListenerRunsOnceEvenIfItRaisesTheEventAgain) {
    InterfacedEngineEventOf<char> event;
    event.AddOneTimeListener({this, [&](char letter) {
                                  trace += letter;
                                  // The listener is withdrawn before it runs, so y reaches only
                                  // the dot listener. The call with x gives the letter and two
                                  // dots, the one with z a third.
                                  event.Invoke('y');
                              }});
    event.AddListener({this, [this] { trace += '.'; }});
    event.Invoke('x');
    event.Invoke('z');
    EXPECT_EQ(trace, "x...");
}

TEST_F(ComponentTest, ChildViewsGetTheDataButTheParentDoesNot) {
    const Ref<Door> parent = Add<Door>();
    const Ref<SceneObject> child = SceneObject::Create("Child", parent->Object());
    child->SetActive(false);
    const Ref<Door> view = SceneObject::Create("Grandchild", child)->AddComponent<Door>();
    // Reaches a grandchild under an inactive child; the parent is left out, so its number stays 0.
    parent->UpdateChildViews(4);
    EXPECT_EQ(view->number, 4);
    EXPECT_EQ(parent->number, 0);
}

TEST_F(ComponentTest, LogLinesHaveOneShape) {
    // The braces in the name show that it is not read as a format placeholder.
    const Ref<Door> door = Add<Door>("Pla{0}yer");
    EXPECT_EQ(Log::Message(door, "opened"), "Pla{0}yer.Door ~ opened");
    EXPECT_EQ(Log::Method(typeid(Door), "Open()"), "Door.Open()");
    EXPECT_EQ(Log::MethodWithArguments(door, "Open", {5, "a"}), "Door.Open(Int32 = 5 String = a)");
    EXPECT_EQ(Log::Property("Door", "Name"), "Door.Name");
    EXPECT_EQ(Log::Property("Door", "Name", "Oak", "set"), "Door.Name = Oak ~ set");
}

TEST_F(ComponentTest, RichTextIsOnlyOnInsideAFormatter) {
    using namespace StringFormattingExtensions;
    // F switches the tags on for the length of its callback; the colour's alpha of 0 does not
    // appear.
    EXPECT_EQ(F("x", [](auto text) { return B(StringFormattingExtensions::C(text, Color(1, 0, 0, 0))); }),
              "<b><color=#FF0000>x</color></b>");
    EXPECT_THROW(F("x", [](auto) -> std::string { throw FormatException("bad"); }), FormatException);
    // B returns plain text again, so F switched the tags off even though its callback threw.
    EXPECT_EQ(B("x"), "x");

    EXPECT_EQ(Log::CoreDebug::GetNameSpaceColor(typeid(Door)), Log::CoreDebug::CoreClass);
    EXPECT_EQ(Log::CoreDebug::GetNameSpaceColor("Texts"), Log::CoreDebug::ClassName());
    EXPECT_EQ(Log::CoreDebug::GetLogTypeColor(LogKind::Exception), Log::CoreDebug::Error);
    EXPECT_EQ(Log::CoreDebug::GetLogTypeColor(LogKind::Info), Log::CoreDebug::CurrentTheme().Message);
    const Color warm(1, 0.5f, 0);
    Log::CoreDebug::CurrentTheme().Component = warm;
    // Half of 255 is 127.5, which is rounded to 128 and written as 80 in hex.
    EXPECT_THAT(F("", [](auto) { return Log::Class("Texts", "x"); }),
                testing::StartsWith("<b><color=#FF8000>Texts</color></b>"));
    // Replaces the warm colour, which would otherwise stay in the theme.
    Log::CoreDebug::CurrentTheme().Component = Color::FromBytes(0, 128, 255);
    EXPECT_TRUE(DebugLevelExtension::Allow(DebugLevel::Info, DebugLevel::Info));
    EXPECT_FALSE(DebugLevelExtension::Allow(DebugLevel::Warning, DebugLevel::Info));
}

}  // namespace
}  // namespace Praxim
