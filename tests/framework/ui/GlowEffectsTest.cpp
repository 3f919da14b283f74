/*
 * Checks that glowing and outlining change a renderer's materials and can be undone completely.
 * The glow swaps materials on the box and on the lid below it, while the outline adds a second
 * material to the box's own; both are switched on twice to show that repeating does no harm.
 */
#include <memory>

#include "engine/markup/Markup.h"
#include "engine/world/Material.h"
#include "engine/world/Renderers.h"
#include "framework/ui/effects/GlowEffects.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {

namespace {

class GlowEffectsTest : public FrameworkTest {
protected:
    // Only the box carries the effect scripts. The lid has just a renderer, so whatever changes on
    // it came down from its parent.
    Ref<SceneObject> Box() {
        const auto box = Markup::Create(R"(
          <Object name="Box"><MeshFilter primitive="Box"/>
            <MeshRenderer><materials><Material color="#D9A05B"/></materials></MeshRenderer>
            <GlowEffectScript glowFromColor="#FFE066"><glowMaterial emission="#FFB000"/></GlowEffectScript>
            <OutlineEffectScript outlineColor="#161B2B"><outlineMaterial shader="Outline"/></OutlineEffectScript>
            <Object name="Lid"><MeshFilter primitive="Box"/>
              <MeshRenderer><materials><Material color="#C98F4E"/></materials></MeshRenderer></Object>
          </Object>)");
        Step();
        return box;
    }
};

TEST_F(GlowEffectsTest, GlowingTwiceStillGivesBackTheOwnMaterials) {
    const auto box = Box();
    const auto renderer = box->GetComponent<MeshRenderer>();
    const auto lid = Scenes::Find("Lid")->GetComponent<MeshRenderer>();
    const auto own = renderer->GetMaterial();
    // The colour is kept as well as the material, because a glow that painted the own material
    // would still give back the same object.
    const Color ownColor = own->MainColor();
    const auto glow = box->GetComponent<GlowEffectScript>();

    glow->Glow(true);
    EXPECT_EQ(renderer->GetMaterial()->MainColor(), Color::FromBytes(0xFF, 0xE0, 0x66));
    EXPECT_EQ(lid->GetMaterial()->MainColor(), Color::FromBytes(0xFF, 0xE0, 0x66));
    // A second glow must not remember the glowing material as the own one, or switching off would
    // bring back the yellow.
    glow->Glow(true);
    glow->Glow(false);
    EXPECT_EQ(renderer->GetMaterial(), own);
    EXPECT_EQ(renderer->GetMaterial()->MainColor(), ownColor);
    EXPECT_EQ(lid->GetMaterial()->MainColor(), Color::FromBytes(0xC9, 0x8F, 0x4E));
    EXPECT_FALSE(glow->IsGlowing());
}

TEST_F(GlowEffectsTest, AnOutlineIsAddedOnceAndTakenAway) {
    const auto box = Box();
    const auto renderer = box->GetComponent<MeshRenderer>();
    const auto outline = box->GetComponent<OutlineEffectScript>();
    // Removing an outline that was never added leaves the one material in place.
    outline->RemoveOutline();
    EXPECT_EQ(renderer->SharedMaterials().size(), 1u);
    outline->AddOutline();
    outline->AddOutline();
    ASSERT_EQ(renderer->SharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->SharedMaterials()[1]->ShaderName(), "Outline");
    // The colour comes from the script's outlineColor and is written into the added material's
    // shader property.
    EXPECT_EQ(renderer->SharedMaterials()[1]->GetColor("_OutlineColor"), Color::FromBytes(0x16, 0x1B, 0x2B));
    outline->RemoveOutline();
    EXPECT_EQ(renderer->SharedMaterials().size(), 1u);
}

}  // namespace

}  // namespace Praxim
