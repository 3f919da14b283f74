/*
 * Checks which cursor is shown while entries come and go on one shared stack of cursors. Tests
 * push and pop directly, or move a simulated pointer so that hover components do it for them;
 * locking, dragging and interaction groups act on the same stack. The system cursor's image
 * follows the top entry. Texture scaling and the hover look of texts are tested alongside.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Cursor.h"
#include "engine/platform/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/graphics/RawImage.h"
#include "framework/Framework.h"
#include "framework/events/bus/EventBus.h"
#include "framework/scene/cursor/MouseCursor.h"
#include "framework/scene/hover/HoverCursor.h"
#include "framework/scene/hover/HoverTextSettings.h"
#include "framework/scene/input/DragManager.h"
#include "framework/scene/pointer/InteractionGroups.h"
#include "framework/scene/pointer/PointerInteractable.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {

namespace {

// Each call makes a new asset with its own texture, so tests can tell cursors apart by pointer.
// The height is always 2; the width can be chosen to recognise a size later.
std::shared_ptr<CursorAsset> MakeCursor(int width = 4) {
    auto cursor = std::make_shared<CursorAsset>();
    cursor->SetTexture(std::make_shared<Texture>(Bitmap(width, 2, Color32(255, 0, 0))));
    return cursor;
}

class CursorTest : public ScreenTest {
protected:
    CursorTest() : ScreenTest(&RegisterFramework) {}

    std::shared_ptr<CursorAsset> a = MakeCursor(), b = MakeCursor(), c = MakeCursor();
};

TEST_F(CursorTest, TheStackShowsItsHighestAndEarliestEntry) {
    EXPECT_EQ(MouseCursor::Current(), nullptr);
    // Without a priority an entry goes ten above the highest one, so b gets 20. The explicit 5
    // puts c below both, although it was pushed last.
    MouseCursor::Push(a);
    MouseCursor::Push(b);
    MouseCursor::Push(c, 5);
    EXPECT_EQ(MouseCursor::Current(), b);
    EXPECT_EQ(SystemCursor::Current().Image(), b->Texture());

    MouseCursor::Push(c);  // 30: above b's 20
    // c is now on the stack twice, at 5 and at 30. Popping it by name removes the higher entry;
    // the lower one shows up again once b and a are gone.
    MouseCursor::Pop(c);
    EXPECT_EQ(MouseCursor::Current(), b);
    // A cursor that is not on the stack is ignored, and so is a pop from an empty stack further
    // down.
    MouseCursor::Pop(MakeCursor());
    EXPECT_EQ(MouseCursor::Current(), b);
    MouseCursor::Pop();
    EXPECT_EQ(MouseCursor::Current(), a);
    MouseCursor::Pop();
    EXPECT_EQ(MouseCursor::Current(), c);
    MouseCursor::ResetCursor();
    MouseCursor::Pop();
    EXPECT_EQ(MouseCursor::Current(), nullptr);
    EXPECT_EQ(SystemCursor::Current().Image(), nullptr);

    // With equal priorities the earlier entry stays on show.
    MouseCursor::Push(a, 7);
    MouseCursor::Push(b, 7);
    EXPECT_EQ(MouseCursor::Current(), a);

    // The default shows when the stack is empty, and a reset does not clear it.
    MouseCursor::SetDefaultCursor(c);
    MouseCursor::ResetCursor();
    EXPECT_EQ(MouseCursor::Current(), c);
}

// Two pushes of one cursor make two entries, and a pop by name removes one of them, so every push
// needs its own pop.
TEST_F(CursorTest, ACursorPushedTwiceAndPoppedOnceStays) {
    MouseCursor::Push(a);
    MouseCursor::Push(a);
    MouseCursor::Pop(a);
    EXPECT_EQ(MouseCursor::Current(), a);
    MouseCursor::Pop(a);
    EXPECT_EQ(MouseCursor::Current(), nullptr);
}

TEST_F(CursorTest, LockingShowsTheCursorAtTheMiddleUntilEscapeIsReleased) {
    std::vector<bool> locks;
    EventBus::Subscribe<MouseCursorLockedStateChangedMessage>(
        {this, [&](MouseCursorLockedStateChangedMessage& message) { locks.push_back(message.Locked); }});
    // The width of 6 differs from the usual 4, so the size check below proves that the centre
    // image took its size from this texture of 6 by 2.
    MouseCursor::Push(MakeCursor(6));
    MouseCursor::Lock(true);
    EXPECT_TRUE(MouseCursor::IsLocked());
    EXPECT_FALSE(SystemCursor::Current().IsVisible());
    const auto image = MouseCursor::CenterImage();
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->Enabled());
    EXPECT_EQ(image->GetRectTransform().SizeDelta(), Vector2(6, 2));
    EXPECT_EQ(image->GetRectTransform().AnchorMin(), Vector2(0.5f, 0.5f));
    // An emptied stack leaves the centre image nothing to show, so it is switched off.
    MouseCursor::ResetCursor();
    EXPECT_FALSE(image->Enabled());

    user.Press(Key::Escape);
    Step();
    EXPECT_FALSE(MouseCursor::IsLocked());
    EXPECT_TRUE(SystemCursor::Current().IsVisible());
    // The second Escape finds the cursor already unlocked and must not announce it again.
    user.Press(Key::Escape);
    Step();
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));
}

TEST_F(CursorTest, TheInteractCursorShipsWithTheProgram) {
    const auto interact = Cursors::Default::Interact();
    ASSERT_TRUE(interact);
    ASSERT_TRUE(interact->Texture());
    EXPECT_EQ(interact->Texture()->Width(), 32);
    EXPECT_EQ(interact->TextureHotspot(), Vector2(16, 16));
    EXPECT_EQ(Cursors::Get("Nothing"), nullptr);
    EXPECT_EQ(*interact, *interact);
    EXPECT_FALSE(*interact == *MakeCursor());
}

TEST_F(CursorTest, TexturesScaleByNearestPixelOrBlending) {
    Bitmap pixels(2, 2);
    pixels.SetPixel(0, 0, {0, 0, 0});
    pixels.SetPixel(1, 0, {255, 0, 0});
    pixels.SetPixel(0, 1, {0, 255, 0});
    pixels.SetPixel(1, 1, {0, 0, 255});
    Texture nearest(pixels);
    // Going from 2 by 2 to 4 by 3, column 3 falls in source column 1, and row 2 falls in source
    // row 1. Pixel (1, 2) therefore comes from source (0, 1), which is green, and pixel (2, 2)
    // from (1, 1), which is blue.
    CursorAsset::TextureScaler::Point(nearest, 4, 3);
    ASSERT_EQ(nearest.Width(), 4);
    ASSERT_EQ(nearest.Height(), 3);
    EXPECT_EQ(nearest.Pixels().Pixel(3, 0), Color32(255, 0, 0));
    EXPECT_EQ(nearest.Pixels().Pixel(1, 2), Color32(0, 255, 0));
    EXPECT_EQ(nearest.Pixels().Pixel(2, 2), Color32(0, 0, 255));

    Texture blended(pixels);
    CursorAsset::TextureScaler::Bilinear(blended, 2, 64);
    EXPECT_EQ(blended.Pixels().Pixel(0, 0), Color32(0, 0, 0));
    // Halfway along x between black and red: ratio (2 - 1) / 2.
    EXPECT_EQ(blended.Pixels().Pixel(1, 0), Color32(128, 0, 0));
}

TEST_F(CursorTest, TheHoverCursorOfTheObjectOnTopStaysOnTop) {
    Show(R"(
      <Object name="Door" rect="center 400 400"><Image/><HoverCursor/>
        <Object name="Handle" rect="center 100 100"><Image/><HoverCursor/></Object>
      </Object>
      <Object name="Crate" rect="top 100"><Image/><PointerInteractable/><HoverCursor/></Object>)");
    const auto door = Get<HoverCursor>("Door");
    const auto handle = Get<HoverCursor>("Handle");
    door->cursorAsset = a;
    handle->cursorAsset = b;
    Get<HoverCursor>("Crate")->cursorAsset = c;

    // On a screen of 540 by 960 the door covers x 70 to 470 and y 280 to 680, and the handle x 220
    // to 320 and y 430 to 530. This point lies on both, and the child is drawn later; the next
    // point lies on the door alone.
    user.Move({270, 480}, MousePointer);
    Step();
    EXPECT_EQ(MouseCursor::Current(), b);
    user.Move({270, 300}, MousePointer);
    Step();
    EXPECT_EQ(MouseCursor::Current(), a);
    user.Move({20, 20}, MousePointer);
    Step();
    EXPECT_EQ(MouseCursor::Current(), nullptr);

    // The crate has a PointerInteractable, so a disabled group keeps its cursor away. Enabling the
    // group again brings the cursor back at once, without a step or a pointer move.
    InteractionGroups::SetEnabled("Default", false);
    user.Move({270, 910}, MousePointer);
    Step();
    EXPECT_EQ(MouseCursor::Current(), nullptr);
    InteractionGroups::SetEnabled("Default", true);
    EXPECT_EQ(MouseCursor::Current(), c);
}

TEST_F(CursorTest, DrawingOrderHoldsForCousinsToo) {
    Show(R"(
      <Object name="Left"><Object name="A"><HoverCursor/></Object></Object>
      <Object name="Right"><Object name="B"><HoverCursor/></Object></Object>)");
    // The two objects have different parents, so the order has to come from Left and Right, the
    // ancestors that are siblings.
    EXPECT_TRUE(HoverCursor::DrawnBefore(*Get<HoverCursor>("A"), *Get<HoverCursor>("B")));
    EXPECT_FALSE(HoverCursor::DrawnBefore(*Get<HoverCursor>("B"), *Get<HoverCursor>("A")));
}

TEST_F(CursorTest, OneDragAtATimeIsAnnouncedAndItsEndEmptiesTheStack) {
    std::string heard;
    EventBus::Subscribe<InputEvent::DragEvent::DragBegan>(
        {this, [&](InputEvent::DragEvent::DragBegan& drag) { heard += "began " + drag.DragObject->name + " "; }});
    EventBus::Subscribe<InputEvent::DragEvent::DragEnded>(
        {this, [&](InputEvent::DragEvent::DragEnded& drag) {
             // An end without a running drag is announced too, with no object, hence the null
             // check.
             heard += "ended " + (drag.DragObject ? drag.DragObject->name : "none") + " ";
         }});
    // The second start logs this with the name of the drag it replaces. The box is then never
    // announced as ended.
    log.Allow("StartDrag called before dragoperation is finished, we only support one drag at the time for now box");
    MouseCursor::Push(a);
    DragManager::StartDrag(std::make_shared<DragObject>(DragObject{.name = "box"}));
    DragManager::StartDrag(std::make_shared<DragObject>(DragObject{.name = "pallet"}));
    DragManager::EndDrag();
    DragManager::EndDrag();
    EXPECT_EQ(heard, "began box began pallet ended pallet ended none ");
    EXPECT_EQ(MouseCursor::Current(), nullptr);
    EXPECT_EQ(DragManager::Current(), nullptr);
}

}  // namespace

}  // namespace Praxim

namespace Praxim {

namespace {

class HoverTextTest : public ScreenTest {
protected:
    HoverTextTest() : ScreenTest(&RegisterFramework) {}
};

TEST_F(HoverTextTest, AHoveredTextTakesItsHoverWeightAndColourAndGivesThemBack) {
    Show(R"(<Object name="Exit" rect="center 300 80"><Text text="Exit" color="#161B2B"/>
              <HoverTextSettings effects="3" hoverColor="#F2A900"/></Object>)");
    const auto text = Get<Text>("Exit");
    // The text covers x 120 to 420 and y 440 to 520, so this point lies on it and the later (10,
    // 10) lies outside.
    user.Move({270, 480}, MousePointer);
    Step();
    EXPECT_EQ(text->Weight(), FontWeight::Bold);
    EXPECT_EQ(text->GetColor(), Color::FromBytes(0xF2, 0xA9, 0x00));
    user.Move({10, 10}, MousePointer);
    Step();
    EXPECT_EQ(text->Weight(), FontWeight::Regular);
    EXPECT_EQ(text->GetColor(), Color::FromBytes(0x16, 0x1B, 0x2B));
}

}  // namespace

}  // namespace Praxim
