/*
 * Reads the installed markup files and checks two shared widgets under the default style sheet.
 * The first test walks folders, so a new template or scene is covered without being listed. The
 * widget tests build their markup through Styled, change a value, step, and read the icons'
 * colours back. Expected colours are written out here and have to agree with the style sheet.
 */
#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/ui/text/Icon.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/ui/components/StarRow.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

constexpr Color Star = Color::FromBytes(0xF2, 0xA9, 0x00), Unlit = Color::FromBytes(0xCB, 0xD1, 0xE0);

class TemplateTest : public FrameworkTest {
protected:
    void SetUp() override { Boot(); }

    /// Under the default style sheet.
    Ref<SceneObject> Styled(std::string_view markup) {
        const Ref<SceneObject> canvas = Markup::Create(R"(
            <Object><Canvas/><StreamingAssetsCssSource streamingAssetsFileName="Styles/Default.css"/><Dadidede/></Object>)");
        // The canvas with its style source is created first and passed as parent, so the markup is
        // made beneath it. The step then gives the styles a chance to apply.
        const Ref<SceneObject> made = Markup::Create(markup, canvas);
        Step();
        return made;
    }
};

/// The names of the markup files in a folder, without their extension.
std::vector<std::string> MarkupFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".xml") names.push_back(entry.path().stem().string());
    }
    // A directory is listed in no guaranteed order, and sorting makes every run read the files in
    // the same one.
    std::ranges::sort(names);
    return names;
}

TEST_F(TemplateTest, EverySharedTemplateAndTestSceneReads) {
    const std::filesystem::path installed = Files::InstallFolder();
    for (const char* folder : {"widgets", "effects"}) {
        for (const std::string& name : MarkupFiles(installed / "resources" / folder)) {
            EXPECT_NO_THROW(Markup::LoadTemplate(std::string(folder) + "/" + name)) << folder << "/" << name;
        }
    }
    for (const std::string& name : MarkupFiles(installed / "test-resources")) {
        // One is wrong on purpose, the view models of three belong to the journey driver, and those that show the
        // application's questions or its pinch zoom, which the application's own tests read.
        if (name != "FaultyControl" && name != "Binding" && name != "WalkStage" && name != "DragGallery" &&
            name != "TouchGallery" && !name.starts_with("Questions")) {
            // A file that throws is reported by name and the loop goes on, so one run shows all
            // the broken files.
            EXPECT_NO_THROW(Markup::ReadScene(name)) << name;
        }
    }
}

TEST_F(TemplateTest, AStarRowLightsAsManyStarsAsItIsGiven) {
    const Ref<SceneObject> row = Styled(R"(<Object template="widgets/StarRow" stars="2"/>)");
    // Reads the children again on each call, so the same check serves before and after a change.
    const auto colours = [&] {
        std::vector<Color> found;
        for (const Ref<SceneObject>& star : row->Children()) found.push_back(star->GetComponent<Icon>()->GetColor());
        return found;
    };
    EXPECT_THAT(colours(), testing::ElementsAre(Star, Star, Unlit, Unlit, Unlit));
    row->GetComponent<StarRow>()->SetStars(4);
    Step();
    EXPECT_THAT(colours(), testing::ElementsAre(Star, Star, Star, Star, Unlit));
    row->GetComponent<StarRow>()->SetStars(0);
    Step();
    // Each would also accept an empty list. The checks above have already found five stars in this
    // row.
    EXPECT_THAT(colours(), testing::Each(Unlit));
}

TEST_F(TemplateTest, ASwitchShowsWhetherItIsOn) {
    const Ref<SceneObject> row = Styled(R"(<Object template="widgets/Switch" text="Sounds" isOn="true"/>)");
    // A mark counts as shown when both its tint and its own colour are practically opaque. Either
    // one can hide it, so reading one alone could mislead.
    const auto shown = [&](std::string_view mark) {
        const Ref<Icon> icon = row->Find(mark)->GetComponent<Icon>();
        return icon->Tint().a > 0.99f && icon->GetColor().a > 0.99f;
    };
    EXPECT_TRUE(shown("Track/on"));
    EXPECT_FALSE(shown("Track/off"));
    EXPECT_EQ(row->Find("Track/on")->GetComponent<Icon>()->GetColor(), Color::FromBytes(0x24, 0x47, 0xC6));
    row->GetComponent<Toggle>()->SetIsOn(false);
    // The marks are judged half a second after the change, which leaves time for a fade to finish.
    StepSeconds(0.5);
    EXPECT_FALSE(shown("Track/on"));
    EXPECT_TRUE(shown("Track/off"));
}

}  // namespace
}  // namespace Praxim
