/*
 * Checks how scenes run: the order of component callbacks, destruction at awkward moments, events,
 * cloning, layout, lookups, loading, clocks and background jobs. Witness and its derived classes
 * write their callbacks into a Diary kept in the current engine's state, and TakeDiary hands the
 * entries over for comparison. A test can also set actIn and act to make a witness do something in
 * the middle of a callback. Time moves as a test steps the engine, so delayed effects are looked
 * at after Step or StepSeconds.
 */
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Background.h"
#include "engine/scene/EngineEvent.h"
#include "engine/scene/Time.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Diary {
    std::vector<std::string> entries;
};

std::vector<std::string> TakeDiary() {
    // Emptied as it is read, so an expectation sees just what was written since the last call.
    return std::exchange(Engine::Current().State<Diary>().entries, {});
}

/// Writes its callbacks into the diary, and does what a test asks of it in one of them.
class Witness : public Component {
public:
    static void Describe(TypeBuilder<Witness>& type) {
        type.Base<Component>().Field("friends", &Witness::friends).Field("poked", &Witness::poked);
    }

    std::vector<Ref<Witness>> friends;
    EngineEvent<int> poked;
    // The callback to act in. Left empty it matches none, so act need not be set.
    std::string actIn;
    std::function<void()> act;

protected:
    // Writes before it acts, since act may destroy this very component, and its name is needed for
    // the entry.
    void Note(const std::string& callback) {
        Engine::Current().State<Diary>().entries.push_back(Object().Name() + " " + callback);
        if (callback == actIn) act();
    }

private:
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnFirstFrame() override { Note("first"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnRectResized() override { Note("resized"); }
};

/// Also hears of the application's pause and end, and of changes to its family.
class AttentiveWitness : public Witness {
    void OnPause(bool paused) override { Note(paused ? "paused" : "resumed"); }
    void OnQuit() override { Note("quit"); }
    void OnParentChanged() override { Note("parent changed"); }
    void OnChildrenChanged() override { Note("children changed"); }
};

class EarlyWitness : public Witness {
    // Lower comes first: these callbacks run ahead of those of components with the default order.
    int ExecutionOrder() const override { return -1; }
};

class SceneTest : public EngineTest {
protected:
    // Lets a derived fixture pass a registration that adds its own hooks to the engine's modules.
    explicit SceneTest(Registration registration = &RegisterEngineModules) : EngineTest(registration) {}

    template <class T = Witness>
    Ref<T> AddBelow(const Ref<SceneObject>& parent, std::string name) {
        return SceneObject::Create(std::move(name), parent)->AddComponent<T>();
    }
};

TEST_F(SceneTest, CallbacksComeInTheirOrder) {
    const Ref<SceneObject> root = SceneObject::Create("root");
    root->SetActive(false);
    root->AddComponent<Witness>();
    AddBelow(root, "child");
    AddBelow<EarlyWitness>(root, "early");
    // Below an inactive root nothing is created or enabled, even as components are added.
    EXPECT_THAT(TakeDiary(), IsEmpty());

    root->SetActive(true);
    // The early one goes first though it was added last. Each component is enabled right after its
    // own creation, before the next is created.
    EXPECT_THAT(TakeDiary(), ElementsAre("early created", "early enabled", "root created", "root enabled",
                                         "child created", "child enabled"));

    root->Find("early")->DestroyImmediate();
    // Destroy waits until the frame's callbacks are over, unlike DestroyImmediate: the step below
    // still runs first, update and late.
    root->Destroy();
    TakeDiary();
    Step();
    EXPECT_THAT(TakeDiary(),
                ElementsAre("root first", "child first", "root update", "child update", "root late", "child late",
                            "root disabled", "child disabled", "root destroyed", "child destroyed"));
    EXPECT_FALSE(root);
    EXPECT_THROW(root->Name(), NullReferenceException);
    EXPECT_EQ(Scenes::ObjectCount(), 0);
}

TEST_F(SceneTest, AnyCallbackMayDestroyItsOwnComponentObjectOrParent) {
    for (const char* callback : {"created", "enabled", "first", "update", "late", "disabled", "destroyed"}) {
        // The victims are the component itself, its object, or the parent, which also holds b.
        for (const int victim : {0, 1, 2}) {
            SCOPED_TRACE(fmt::format("{} {}", callback, victim));
            // Dormant, so no callback runs until Place; created would otherwise come before actIn
            // is set.
            const Ref<SceneObject> root = SceneObject::CreateDormant("root");
            const Ref<Witness> witness = AddBelow(root, "a");
            AddBelow(root, "b");
            const std::array<Ref<SceneElement>, 3> victims{witness, witness->Object(), root};
            witness->actIn = callback;
            witness->act = [&] { victims[victim]->DestroyImmediate(); };

            root->Place();
            Step(2);
            // Disabled and destroyed come only when something ends the object, so the test does it
            // if the witness still lives.
            if (witness) witness->Object().DestroyImmediate();
            EXPECT_FALSE(victims[victim]);
            if (root) root->DestroyImmediate();
            Step();

            const std::vector<std::string> diary = TakeDiary();
            EXPECT_EQ(std::ranges::count(diary, "a destroyed"), 1);
            // Counts are compared with each other, as an early end may mean that neither callback
            // of a pair comes at all.
            EXPECT_EQ(std::ranges::count(diary, "a enabled"), std::ranges::count(diary, "a disabled"));
            EXPECT_EQ(std::ranges::count(diary, "b created"), std::ranges::count(diary, "b destroyed"));
            EXPECT_EQ(Scenes::ObjectCount(), 0);
        }
    }
}

TEST_F(SceneTest, AnExceptionInOneComponentDoesNotStopTheFrame) {
    const Ref<Witness> thrower = Add<Witness>("a");
    thrower->actIn = "update";
    thrower->act = [] { throw Exception("Oops"); };
    Add<Witness>("b");
    Step();
    // The thrower loses just the rest of its own update: b is still updated, and a itself gets its
    // late callback.
    EXPECT_THAT(TakeDiary(), testing::IsSupersetOf({"b update", "a late"}));
    EXPECT_EQ(log.Take("Oops"), 1);
}

TEST_F(SceneTest, AnEventOutlivesTheListenersThatEndDuringIt) {
    const Ref<Witness> source = Add<Witness>(), second = Add<Witness>();
    std::vector<std::string> heard;
    // Ends the event's own holder and the next listener's owner while the event is being invoked.
    source->poked.AddListener({source, [&] {
                                   source->Object().DestroyImmediate();
                                   second->DestroyImmediate();
                               }});
    source->poked.AddListener({second, [&] { heard.emplace_back("dead"); }});
    source->poked.AddListener({this, [&](int value) { heard.push_back(std::to_string(value)); }});
    source->poked.Invoke(7);
    Step();
    // The second listener is skipped because its owner is gone; the third belongs to the test and
    // still hears the value.
    EXPECT_THAT(heard, ElementsAre("7"));
}

TEST_F(SceneTest, AClonesInnerReferencesPointIntoTheClone) {
    const Ref<Witness> outsider = Add<Witness>("outsider"), original = Add<Witness>("original");
    const Ref<Witness> inner = AddBelow(original->Object(), "inner");
    // One friend lies inside the cloned tree and one outside it: the first must be swapped for its
    // copy, the second kept.
    original->friends = {inner, outsider};
    original->poked.AddPersistentListener({inner->Object(), "SetActive", {false}});
    inner->GetRectTransform().SetPlacement(RectPlacement::Stretched({10, 10, 10, 10}));

    const Ref<Witness> clone = Instantiate(original);
    // Fires the wired SetActive(false), which must reach the clone's inner object and leave the
    // original's active.
    clone->poked.Invoke(0);

    SceneObject& innerClone = clone->Object().Child(0);
    EXPECT_THAT(clone->friends, ElementsAre(innerClone.GetComponent<Witness>(), outsider));
    EXPECT_FALSE(innerClone.ActiveSelf());
    EXPECT_TRUE(inner->IsActiveAndEnabled());
    // Margins of 10 on both sides leave 80 of a parent 100 wide, so the placement was cloned too.
    EXPECT_EQ(innerClone.GetRectTransform().Size(), Vector2(80));
}

TEST_F(SceneTest, RectanglesFollowTheirParentsAndCanKeepTheirPlaceInTheWorld) {
    const Ref<SceneObject> root = SceneObject::Create("root"), other = SceneObject::Create("other");
    RectTransform& bar = AddBelow(root, "bar")->GetRectTransform();
    bar.SetPlacement(RectPlacement::Parse("top 20 5"));
    TakeDiary();

    root->GetRectTransform().SetSize({200, 400});
    // A root of 200 by 400 about the origin reaches from -100 to 100 across and up to 200. Inset
    // by 5 and 20 high, the bar starts at -95, is 190 wide, and spans 175 to 195.
    EXPECT_EQ(bar.WorldRect(), (Rect{-95, 175, 190, 20}));
    EXPECT_THAT(TakeDiary(), ElementsAre("bar resized"));

    other->GetTransform().SetLocalScale(Vector3(2));
    other->GetTransform().SetPosition({30, 40, 0});
    // The new parent is scaled by 2 and moved, so the local placement has to change for the world
    // rectangle to stay.
    bar.Object().SetParent(other, Keep::WorldPlacement);
    EXPECT_EQ(bar.WorldRect(), (Rect{-95, 175, 190, 20}));
    // The bar is below other by now, so this would close a loop.
    EXPECT_THROW(other->SetParent(bar.Object()), ArgumentException);
}

TEST_F(SceneTest, PauseQuitAndChangesOfFamilyReachTheActiveComponentsOnce) {
    const Ref<SceneObject> root = SceneObject::Create("root"), other = SceneObject::Create("other");
    root->AddComponent<AttentiveWitness>();
    other->AddComponent<AttentiveWitness>();
    const Ref<AttentiveWitness> child = AddBelow<AttentiveWitness>(root, "child");
    AddBelow<AttentiveWitness>(root, "hidden")->Object().SetActive(false);
    const auto hook = [](std::string what) { Engine::Current().State<Diary>().entries.push_back(std::move(what)); };
    engine->OnPause({this, [=](bool paused) { hook(paused ? "hook paused" : "hook resumed"); }});
    engine->OnQuit({this, [=] { hook("hook quit"); }});
    TakeDiary();

    engine->SetPaused(true);
    // Repeating the state already set must notify nobody a second time.
    engine->SetPaused(true);
    EXPECT_THAT(TakeDiary(), ElementsAre("root paused", "child paused", "other paused", "hook paused"));
    engine->SetPaused(false);
    EXPECT_THAT(TakeDiary(), ElementsAre("root resumed", "child resumed", "other resumed", "hook resumed"));

    child->Object().SetParent(other);
    // The moved object hears first, then the parent it left, then the one it joined.
    EXPECT_THAT(TakeDiary(), ElementsAre("child parent changed", "root children changed", "other children changed"));

    engine->Quit();
    engine->Quit();
    // The child now lies below other and so comes after it. Hooks added to the engine come after
    // the components.
    EXPECT_THAT(TakeDiary(), ElementsAre("root quit", "other quit", "child quit", "hook quit"));
}

TEST_F(SceneTest, AnEventRunsItsWiredListenersFirstAndEndsAtAnException) {
    const Ref<Witness> source = Add<Witness>("source"), target = Add<Witness>("target");
    std::vector<std::string> heard;
    source->poked.AddListener({this, [&](int value) {
                                   heard.push_back(fmt::format("{} {}", value, target->Object().ActiveSelf()));
                                   // Added while the event runs, this one is not called in the
                                   // same round.
                                   source->poked.AddListener({this, [&] { heard.emplace_back("added"); }});
                               }});
    source->poked.AddListener({this, [&](int value) {
                                   if (value == 8) throw Exception("Stop");
                               }});
    source->poked.AddListener({this, [&] { heard.emplace_back("last"); }});
    // Wired last but run first: the listeners above already see the target inactive.
    source->poked.AddPersistentListener({target->Object(), "SetActive", {false}});

    source->poked.Invoke(7);
    EXPECT_THAT(heard, ElementsAre("7 false", "last"));
    target->Object().SetActive(true);
    EXPECT_THROW(source->poked.Invoke(8), Exception);
    // The exception from the second listener leaves Invoke, so neither last nor the added listener
    // is heard for 8.
    EXPECT_THAT(heard, ElementsAre("7 false", "last", "8 false"));
}

TEST_F(SceneTest, LookupsGoDepthFirstByClassOrBaseAndMaySkipTheInactive) {
    const Ref<SceneObject> root = SceneObject::Create("root");
    const Ref<Witness> a = AddBelow(root, "a");
    const Ref<Witness> inner = AddBelow<EarlyWitness>(a->Object(), "inner");
    AddBelow(root, "b")->Object().SetActive(false);
    const auto names = [](const auto& found) {
        std::vector<std::string> named;
        for (const auto& each : found) named.push_back(each->Object().Name());
        return named;
    };

    // Inner is an EarlyWitness and is found by its base.
    EXPECT_THAT(names(root->GetComponentsInChildren<Witness>()), ElementsAre("a", "inner"));
    EXPECT_THAT(names(root->GetComponentsInChildren<Witness>(Inactive::Include)), ElementsAre("a", "inner", "b"));
    EXPECT_THAT(names(inner->GetComponentsInParent<Witness>()), ElementsAre("inner", "a"));
    EXPECT_THAT(names(Scenes::FindComponents<EarlyWitness>()), ElementsAre("inner"));
    EXPECT_EQ(a->GetComponentInChildren<EarlyWitness>(), inner);
    EXPECT_FALSE(root->GetComponent<Witness>());

    inner->Destroy();
    Step();
    EXPECT_FALSE(inner);
    // Destroying a component leaves its object in place.
    EXPECT_TRUE(root->Find("a/inner"));
    a->Object().Destroy(0.5f);
    StepSeconds(0.45);
    EXPECT_TRUE(a);
    StepSeconds(0.1);
    EXPECT_FALSE(a);
}

TEST_F(SceneTest, TurnsAboutZThenXThenYAndReadsAnglesFrom0To360) {
    Transform& transform = SceneObject::Create("turned")->GetTransform();
    transform.SetLocalEulerAngles({90, 90, 0});
    // About X first, forward turns onto the Y axis and the turn about Y leaves it there. About Y
    // first, it would end on the X axis with y at 0. The sign is left open.
    const Vector3 forward = transform.LocalRotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(std::abs(forward.y), 1, 1e-5) << "turned about Y before X";

    transform.SetLocalEulerAngles({-30, -45, 370});
    const Vector3 read = transform.LocalEulerAngles();
    EXPECT_NEAR(read.x, 330, 1e-3);
    EXPECT_NEAR(read.y, 315, 1e-3);
    EXPECT_NEAR(read.z, 10, 1e-3);
}

TEST_F(SceneTest, LoadingAloneReplacesAllButWhatIsKept) {
    WriteResource("Next.xml", R"(<Scene><Object name="new"/></Scene>)");
    WriteResource("Broken.xml", R"(<Scene><Object colour="red"/></Scene>)");
    const Ref<SceneObject> kept = SceneObject::Create("kept"), dropped = SceneObject::Create("dropped");
    kept->KeepAcrossLoads();

    // A failed load must not have cleared the scene: dropped is still expected below.
    EXPECT_THROW(Scenes::Load("Broken"), MarkupException);
    StepSeconds(1);
    Scenes::Load("Next", LoadMode::Additive);
    EXPECT_TRUE(dropped);
    EXPECT_GE(Time::SinceSceneLoad(), 1) << "a scene beside the others leaves the clock";

    Scenes::Load("Next");
    EXPECT_FALSE(dropped);
    EXPECT_EQ(Time::SinceSceneLoad(), 0);
    EXPECT_THAT(Scenes::Roots(), ElementsAre(Scenes::Find("new"), kept));
}

TEST_F(SceneTest, AScenesTimesAreTheSameHoweverLongTheRunWentOnBeforeIt) {
    WriteResource("Next.xml", R"(<Scene><Object name="new"/></Scene>)");
    const auto timesAfterLoad = [this] {
        Scenes::Load("Next");
        std::vector<double> seen;
        for (int frame = 0; frame < 600; ++frame) {
            Step();
            seen.push_back(Time::SinceSceneLoad());
        }
        return seen;
    };
    const std::vector<double> first = timesAfterLoad();
    // What a scene does at a time, such as a threshold of a tenth of a second, must not hang on the rounding of the
    // whole run's clock.
    for (const int before : {1, 7, 133, 134, 1000}) {
        Step(before);
        // Compared exactly, not nearly: a difference in the last bit fails.
        EXPECT_EQ(timesAfterLoad(), first) << "after " << before << " more frames";
    }
}

/// Notes the time that each fixed step sees.
class FixedClockReader : public Component {
public:
    std::vector<double> seen;

private:
    // Within a fixed step Now gives the step's time, not that of the frame around it.
    void OnFixedUpdate() override { seen.push_back(Time::Now()); }
};

// A motion that counts in fixed steps, such as a push once a second, comes at the same step however long the frames are
// that the steps fall in.
TEST_F(SceneTest, AFixedStepSeesItsOwnTimeWhateverFramesItFallsIn) {
    const auto read = [&](int framesAStep) {
        const Ref<FixedClockReader> reader = SceneObject::Create("reader")->AddComponent<FixedClockReader>();
        // One second in either case: 60 steps of one frame's length or 30 of two.
        for (int frame = 0; frame < 60 / framesAStep; ++frame) engine->Step(framesAStep * Time::FrameSeconds);
        EXPECT_NEAR(Time::Now(), 1, 1e-9) << "a frame goes on seeing its own";
        return reader->seen;
    };
    const std::vector<double> sixty = read(1);
    ASSERT_EQ(sixty.size(), 50u);
    // Fixed steps are 0.02 seconds apart, so a second holds 50 and the first sees 0.02.
    for (size_t step = 0; step < sixty.size(); ++step) EXPECT_NEAR(sixty[step], (step + 1) * 0.02, 1e-6) << step;
    // Starts the engine anew, so that the clock begins at zero again and the two lists can be
    // equal to the last bit.
    TearDown();
    SetUp();
    EXPECT_EQ(read(2), sixty);
}

void Write(std::string entry) {
    Engine::Current().State<Diary>().entries.push_back(std::move(entry));
}

// What a test sees may hang on a shuffle, so that a run on the fake clock must shuffle alike every time.
TEST_F(SceneTest, AFakeClockDrawsTheSameRandomNumbersAtEveryStart) {
    const auto draw = [] {
        std::vector<int> drawn;
        for (int i = 0; i < 8; ++i) drawn.push_back(Engine::Current().State<Random>().Range(0, 1000));
        return drawn;
    };
    const std::vector<int> first = draw();
    Restart();
    EXPECT_EQ(draw(), first);
}

void RegisterWithHooks(Engine& engine) {
    RegisterEngineModules(engine);
    engine.BeforeFirstScene(Detached([] { Write(fmt::format("before, {} objects", Scenes::ObjectCount())); }));
    engine.AfterFirstScene(Detached([] { Write(fmt::format("after, {} objects", Scenes::ObjectCount())); }));
    engine.OnSceneLoaded(Detached([](Scene& scene) { Write("loaded " + scene.Name()); }));
}

class SceneHookTest : public SceneTest {
protected:
    SceneHookTest() : SceneTest(&RegisterWithHooks) {}

    void SetUp() override {
        // The file must exist before Boot, which loads firstScene.
        WriteResource("First.xml", R"(<Scene><Object name="first"/></Scene>)");
        firstScene = "First";
        Boot();
    }
};

TEST_F(SceneHookTest, HooksRunAroundTheFirstSceneAndAfterEveryLoad) {
    Scenes::Load("First", LoadMode::Additive);
    // The second load runs just the hook for loaded scenes; the other two belong to the first
    // scene.
    EXPECT_THAT(TakeDiary(), ElementsAre("before, 0 objects", "loaded First", "after, 1 objects", "loaded First"));
}

// A job that takes longer than a frame on a busy machine still ends between two frames of the fake clock.
TEST_F(SceneTest, AFakeClockStandsStillForAJob) {
    bool done = false;
    RunInBackground([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); },
                    {this, [&](const Error&) { done = true; }});
    Step();
    EXPECT_TRUE(done);
}

// Two jobs that run side by side end in the same frame, however much longer one takes than the other.
TEST_F(SceneTest, AFakeClockWaitsForEveryJobBeforeTheNextFrame) {
    int64_t quickDone = -1, slowDone = -1;
    RunInBackground([] {}, {this, [&](const Error&) { quickDone = Time::FrameCount(); }});
    RunInBackground([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); },
                    {this, [&](const Error&) { slowDone = Time::FrameCount(); }});
    Step();
    // Both start at -1, so the comparison below would also hold if neither had reported.
    EXPECT_NE(quickDone, -1);
    EXPECT_EQ(slowDone, quickDone);
}

TEST_F(SceneTest, BackgroundWorkReportsOnTheMainThread) {
    std::string outcome;
    // What the job throws is caught and handed to the callback as an Error.
    RunInBackground([] { throw IoException("No disk"); },
                    {this, [&](const Error& error) { outcome = error.Message(); }});
    ASSERT_TRUE(StepUntil([&] { return !outcome.empty(); }));
    EXPECT_EQ(outcome, "No disk");
}

}  // namespace
}  // namespace Praxim
