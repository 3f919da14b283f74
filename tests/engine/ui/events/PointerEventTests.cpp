/*
 * Plays fingers, a mouse and keys against a small screen and compares the order in which handlers
 * are called with an expected string. The handler components share one text in the engine's state:
 * a callback appends its object's name and the event, and a test takes the text out between steps.
 * The common set-up makes a list holding an item, with a bin in the opposite corner, and tests add
 * the handlers they need. A hook that runs after an entry is written lets a test throw, destroy or
 * swap objects in the middle of an event.
 */
#include "engine/platform/Input.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/Handlers.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {
namespace {

/// What the handlers below have heard, in order.
struct Heard {
    std::string text;
};

/// What takes an object's place once it is clicked.
struct Successor {
    // Kept in the engine's state because the callback that needs it captures nothing.
    Ref<SceneObject> object;
};

class Listener : public Component {
public:
    Action OnHeard;

protected:
    void Say(const std::string& what) {
        // The entry comes before the hook, so it stays even if the hook throws, and the object is
        // not touched after the hook, which may have destroyed it.
        Engine::Current().State<Heard>().text += Object().Name() + "." + what + " ";
        OnHeard();
    }
};

struct Clickable : Listener, IPressHandler, IClickHandler {
    void OnPointerDown(const PointerData&) override { Say("down"); }
    void OnPointerUp(const PointerData&) override { Say("up"); }
    void OnPointerClick(const PointerData&) override { Say("click"); }
};

struct Draggable : Listener, IDragHandler {
    void OnBeginDrag(const PointerData&) override { Say("begin"); }
    // The drop comes before the end of the drag, so a pointer that the bin used reads as taken
    // here.
    void OnEndDrag(const PointerData& pointer) override { Say(pointer.IsUsed() ? "taken" : "end"); }
};

struct Bin : Listener, IHoverHandler, IDropHandler {
    void OnPointerEnter(const PointerData&) override { Say("enter"); }
    void OnPointerExit(const PointerData&) override { Say("exit"); }
    void OnDrop(const PointerData& pointer) override {
        pointer.Use();
        Say("drop");
    }
};

struct Typist : Listener, IFocusHandler, ISubmitHandler {
    void OnSelected() override { Say("selected"); }
    void OnDeselected() override { Say("deselected"); }
    // Claiming Escape hides it from Input; Return is not claimed and so becomes a submit.
    bool OnKey(const KeyStroke& stroke) override { return stroke.Key == Key::Escape; }
    void OnText(const TypedText& typed) override { Say(typed.Text); }
    std::optional<Rect> TextEntryArea() const override { return Rect{0, 0, 10, 10}; }
    void OnSubmit() override { Say("submit"); }
};

class PointerEventTest : public ScreenTest {
protected:
    // OnItem lies in both the item and the list around it, OnList in the list alone.
    static constexpr Vector2 OnItem{50, 50}, OnList{150, 150}, OnBin{490, 910};

    void SetUp() override {
        ScreenTest::SetUp();
        // The item has no graphic of its own: its transparent child takes the hit, and the press
        // finds its handler on the parent.
        Show(R"(<Object name="list" rect="bottom-left 200 200"><HitArea/>
                  <Object name="item" rect="bottom-left 100 100"><Object><Image color="#00000000"/></Object></Object>
                </Object>
                <Object name="bin" rect="top-right 100 100"><HitArea/></Object>)");
        item = Scenes::Find("item")->AddComponent<Clickable>();
    }

    std::string TakeHeard() { return std::exchange(engine->State<Heard>().text, {}); }

    Ref<Clickable> item;
};

TEST_F(PointerEventTest, AClickNeedsItsReleaseOnThePressedObject) {
    user.Stroke(OnItem, OnItem + 30.0f, 3, 0);
    EXPECT_EQ(TakeHeard(), "item.down item.up item.click ");
    user.Stroke(OnItem, OnBin, 3, 0);
    EXPECT_EQ(TakeHeard(), "item.down item.up ");
    user.Stroke(OnBin, OnItem, 3, 0);
    EXPECT_EQ(TakeHeard(), "");

    user.Down(OnItem);
    Input::Current().Post(PointerAction{PointerAction::Kind::Cancel, OnItem, 0});
    Step();
    EXPECT_EQ(TakeHeard(), "item.down item.up ");
}

TEST_F(PointerEventTest, ADragCancelsTheClickAndIsDroppedBeforeItEnds) {
    Scenes::Find("list")->AddComponent<Draggable>();
    Scenes::Find("bin")->AddComponent<Bin>();

    user.Stroke(OnItem, OnBin, 4, 0);
    // The item hears its up, without a click, before the list around it begins to drag.
    EXPECT_EQ(TakeHeard(), "item.down item.up list.begin bin.enter bin.drop list.taken bin.exit ");
    user.Stroke(OnItem, OnItem + 30.0f, 3, 0);
    EXPECT_EQ(TakeHeard(), "item.down item.up list.begin list.end ");
    // Moving 4 on each axis is still a click, where 30 was a drag.
    user.Stroke(OnItem, OnItem + 4.0f, 3, 0);
    EXPECT_EQ(TakeHeard(), "item.down item.up item.click ");
}

TEST_F(PointerEventTest, FingersWorkSideBySideButDoNotShareAControl) {
    Scenes::Find("bin")->AddComponent<Clickable>();
    user.Down(OnItem, 0);
    user.Down(OnBin, 1);
    // The item is already held by finger 0, so finger 2 leaves no entry, and lifting it does not
    // end the first press.
    user.Down(OnItem, 2);
    user.Up(OnItem, 2);
    user.Up(OnBin, 1);
    user.Up(OnItem, 0);
    EXPECT_EQ(TakeHeard(), "item.down bin.down bin.up bin.click item.up item.click ");
}

TEST_F(PointerEventTest, TheSecondTapOfADoubleTapClicksOnlyWhatTheFirstHit) {
    Show(R"(<Object name="next" rect="bottom-left 100 100"><Image color="#00000000"/></Object>)");
    const auto next = Scenes::Find("next");
    next->AddComponent<Clickable>();
    next->SetActive(false);
    user.TapAt(OnItem);
    user.TapAt(OnItem);
    EXPECT_EQ(TakeHeard(), "item.down item.up item.click item.down item.up item.click ");

    // The first tap moves the screen on, and the next page's control lies where the finger comes down again.
    user.Sleep(1);
    engine->State<Successor>().object = next;
    item->OnHeard = [] {
        // The hook also runs for down and up; the swap has to wait for the click.
        if (!Engine::Current().State<Heard>().text.ends_with("item.click ")) return;
        Scenes::Find("item")->SetActive(false);
        Engine::Current().State<Successor>().object->SetActive(true);
    };
    user.TapAt(OnItem);
    user.TapAt(OnItem);
    EXPECT_EQ(TakeHeard(), "item.down item.up item.click next.down next.up ");
    user.Sleep(1);
    user.TapAt(OnItem);
    EXPECT_EQ(TakeHeard(), "next.down next.up next.click ");
}

TEST_F(PointerEventTest, HoverFollowsTheScreenUnderAStillMouse) {
    Scenes::Find("list")->AddComponent<Bin>();
    user.Move(OnItem, MousePointer);
    user.Move(OnList, MousePointer);
    // The item is the list's child, so moving from one to the other neither leaves the list nor
    // enters it again.
    EXPECT_EQ(TakeHeard(), "list.enter ");
    Scenes::Find("list")->GetRectTransform().SetAnchoredPosition({300, 0});
    Step();
    EXPECT_EQ(TakeHeard(), "list.exit ");
}

TEST_F(PointerEventTest, HandlersMayThrowOrDestroyTheirObject) {
    item->OnHeard = [] { throw InvalidOperationException("broken handler"); };
    user.TapAt(OnItem);
    EXPECT_EQ(TakeHeard(), "item.down item.up item.click ");
    EXPECT_EQ(log.Take("broken handler"), 3);

    // The list is the item's parent, so the item dies inside its own down handler and hears no up.
    item->OnHeard = [] { Scenes::Find("list")->DestroyImmediate(); };
    user.Stroke(OnItem, OnBin, 3, 0);
    EXPECT_EQ(TakeHeard(), "item.down ");
}

TEST_F(PointerEventTest, TheSelectedObjectHasTheKeyboardUntilAPressElsewhereOrItIsHidden) {
    const auto bin = Scenes::Find("bin");
    bin->AddComponent<Typist>();
    user.TapAt(OnBin);
    user.Type("hi");
    user.Press(Key::Return);
    Input::Current().Post(KeyStroke{Key::Escape});
    Step();
    EXPECT_FALSE(Input::Current().WentDown(Key::Escape));
    user.TapAt(OnList);
    EXPECT_EQ(TakeHeard(), "bin.selected bin.hi bin.submit bin.deselected ");
    EXPECT_FALSE(Input::Current().TextEntryArea());

    user.TapAt(OnBin);
    bin->SetActive(false);
    Step();
    EXPECT_FALSE(EventSystem::Current().Selected());
}

}  // namespace
}  // namespace Praxim
