/*
 * Checks that a draw list joins meshes into few batches without drawing one over another in the
 * wrong order.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace Praxim {
namespace {

TEST(DrawList, BatchesAcrossWhatDoesNotOverlapButNeverReorders) {
    Mesh background, label;
    background.AddRect({0, 0, 100, 10}, Color::White());
    label.UseTexture(std::make_shared<Texture>(Bitmap(1, 1)));
    label.AddRect({2, 2, 50, 6}, Color::Black());

    DrawList list;
    list.Reset({100, 100});
    for (float y = 0; y < 200; y += 10) {
        list.Add(background, {.Origin = {0, y}}, list.WholeScreen());
        list.Add(label, {.Origin = {0, y}}, list.WholeScreen());
    }
    EXPECT_EQ(list.Batches().size(), 2u);
    // Of 20 rows of height 10, the first 10 fit a screen of 100, with two rectangles of four
    // vertices in each.
    EXPECT_EQ(list.Vertices().size(), 10u * 8) << "rows off the screen are left out";

    list.Add(background, {}, list.WholeScreen());
    EXPECT_EQ(list.Batches().size(), 3u) << "it covers a label";
}

}  // namespace
}  // namespace Praxim
