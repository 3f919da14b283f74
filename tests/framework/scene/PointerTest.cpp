/*
 * Drives interactables and draggable elements with a simulated pointer on a laid-out screen. The
 * event tests hook what they care about through Record, move the pointer and compare Heard with
 * the expected words. Heard empties the record as it reads, so a check covers what happened since
 * the one before. The drag tests also compare positions, and where a drop counts, parents and
 * budgets.
 */
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/RectTransform.h"
#include "framework/Framework.h"
#include "framework/scene/pointer/DragAndDrop.h"
#include "framework/scene/pointer/PointerInteractable.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {

namespace {

class PointerTest : public ScreenTest {
protected:
    PointerTest() : ScreenTest(&RegisterFramework) {}

    void Record(IPointerEvent& event, std::string word) {
        event.AddListener({this, [this, word] { heard += word + " "; }});
    }
    std::string Heard() { return std::exchange(heard, {}); }

    Vector2 Middle(std::string_view name) { return Scenes::Find(name)->GetRectTransform().WorldRect().Center(); }
    // Looks up the element's middle at the moment of the call, so one that has moved is grabbed
    // where it now lies.
    void Drag(std::string_view from, Vector2 to) { user.Stroke(Middle(from), to, 5, 2); }
    std::string ParentOf(std::string_view name) { return Scenes::Find(name)->Parent()->Name(); }

    std::string heard;
};

TEST_F(PointerTest, AnInteractableAnswersOnlyWhileItAndItsGroupAreOn) {
    Show("<Object name='Spot'><Image/><PointerInteractable groupName='default'/></Object>");
    const auto spot = Get<PointerInteractable>("Spot");
    Record(spot->OnPointerEnter(), "enter");
    Record(spot->OnPointerExit(), "exit");
    Record(spot->OnPointerDown(), "down");
    Record(spot->OnPointerUp(), "up");
    Record(spot->OnPointerClick(), "click");

    user.TapAt({100, 100});
    EXPECT_EQ(Heard(), "enter down up click exit ");

    user.Down({100, 100});
    // Group names are matched without regard to case. With the pointer held over the spot,
    // switching the group off gives exit, back on gives enter, and the global switch gives the
    // second exit; the release and the tap after that go unheard.
    InteractionGroups::SetEnabled("DEFAULT", false);
    InteractionGroups::SetEnabled("Default", true);
    InteractionGroups::SetGlobalEnabledState(false);
    user.Up({100, 100});
    user.TapAt({100, 100});
    EXPECT_EQ(Heard(), "enter down exit enter exit ");

    InteractionGroups::SetGlobalEnabledState(true);
    user.Down({100, 100});
    // Switched off under the held pointer, the component exits; switched on again, it does not
    // enter by itself.
    spot->SetEnabled(false);
    spot->SetEnabled(true);
    EXPECT_EQ(Heard(), "enter down exit ");
}

TEST_F(PointerTest, AnInteractableEntersWhenTheCameraComesNear) {
    Show(
        "<Object name='Eye' tag='MainCamera' rect='center 0 0 0 50'><Camera/></Object>"
        "<Object name='Spot'><Image/><PointerInteractable interactionRange='20'/></Object>");
    Record(Get<PointerInteractable>("Spot")->OnPointerEnter(), "enter");
    user.Down({100, 100});
    EXPECT_EQ(Heard(), "");
    // The pointer stays where it is and only the eye moves, from 50 to 20 off the centre, so the
    // step has to weigh the distance afresh.
    Get<RectTransform>("Eye")->SetAnchoredPosition({0, 20});
    Step();
    EXPECT_EQ(Heard(), "enter ");
}

TEST_F(PointerTest, OnlyAnAcceptedDropMovesTheElementAndSpendsTheBudget) {
    Show(R"(
      <Object name="Shelf" rect="top 300">
        <Image/><DragDropTargetUI containedElementsCount="3"/>
        <Object name="Bolt" rect="center 80 80 -150 0"><Image/><DraggableUIElement eventLayerId="metal"/></Object>
        <Object name="Apple" rect="center 80 80"><Image/><DraggableUIElement eventLayerId=" FRUIT "/></Object>
        <Object name="Pear" rect="center 80 80 150 0"><Image/><DraggableUIElement eventLayerId="fruit"/></Object>
      </Object>
      <Object name="Bowl" rect="bottom 300"><Image/><DragDropTargetUI eventLayerId="fruit" allowedDropCount="1"/></Object>)");
    const auto bowl = Get<DragDropTargetUI>("Bowl");
    Record(bowl->OnDropSuccess(), "success");
    Record(bowl->OnDropFail(), "fail");
    Record(Get<DraggableUIElement>("Bolt")->OnCancelDrag(), "cancel");
    const Vector2 home = Middle("Bolt");

    // Three refusals: released clear of both targets, the bolt just cancels; the bowl fails it
    // first, because metal is not fruit; its own shelf refuses it with a log line. Afterwards it
    // is back in its place and order on the shelf.
    Drag("Bolt", {270, 480});
    Drag("Bolt", Middle("Bowl"));
    Drag("Bolt", home + Vector2(0, 100));
    EXPECT_EQ(Heard(), "cancel fail cancel cancel ");
    EXPECT_EQ(log.Take("originated from this control"), 1);
    EXPECT_EQ(Middle("Bolt"), home);
    EXPECT_EQ(Scenes::Find("Bolt")->SiblingIndex(), 0);

    // The apple's layer matches in spite of its capitals and spaces, and uses up the one drop
    // allowed. The pear fits as well but finds nothing left, so the shelf's count goes from 3 to 2
    // and no further.
    Drag("Apple", {100, 100});
    Drag("Pear", {400, 100});
    EXPECT_EQ(Heard(), "success fail ");
    EXPECT_EQ(log.Take("Bowl: Allowed drop count exceeded!"), 1);
    EXPECT_EQ(ParentOf("Apple"), "Bowl");
    EXPECT_EQ(ParentOf("Pear"), "Shelf");
    EXPECT_FALSE(Get<DraggableUIElement>("Apple")->Enabled());
    EXPECT_EQ(bowl->ContainedElementsCount(), 1);
    EXPECT_EQ(Get<DragDropTargetUI>("Shelf")->ContainedElementsCount(), 2);
}

TEST_F(PointerTest, APreciseGrabKeepsTheGrabbedPlaceUnderThePointer) {
    Show(
        "<Object rect='top 400'><Object name='Card' rect='center 200 200'>"
        "<Image/><DraggableUIElement usePreciseGrab='true'/></Object></Object>");
    const Vector2 home = Middle("Card");
    user.Down(home + Vector2(60, 30));
    // The pointer goes 200 down and so must the middle. A card that jumped to centre on the
    // pointer would end 60 to the right and 30 above that.
    user.Move(home + Vector2(60, -170));
    EXPECT_LT(glm::distance(Middle("Card"), home - Vector2(0, 200)), 0.01f);
}

// Moved in the world, an element keeps its depth on its own plane, where its canvas would lay it flat.
TEST_F(PointerTest, AnElementDraggedInTheWorldStaysOnItsOwnPlane) {
    Show(
        "<Object rect='top 400'><Object name='Card' rect='center 200 200'>"
        "<Image/><DraggableUIElement usePreciseGrab='true' devUseGlobalPosition='true'/></Object></Object>");
    Transform& transform = Scenes::Find("Card")->GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + Vector3(0, 0, 5));
    const float depth = transform.Position().z;
    // At depth 0 the last check would also pass for a card laid flat.
    ASSERT_NE(depth, 0);
    const Vector2 home = Middle("Card");
    user.Down(home + Vector2(60, 30));
    user.Move(home + Vector2(60, -170));
    EXPECT_LT(glm::distance(Middle("Card"), home - Vector2(0, 200)), 0.01f);
    EXPECT_FLOAT_EQ(transform.Position().z, depth);
}

}  // namespace

}  // namespace Praxim
