/*
 * Loads each .xml file lying directly in the installed resources/game folder as a markup template,
 * named "game/" plus the file's stem, and reports by name each that throws.
 */
#include <filesystem>

#include "engine/platform/Files.h"
#include "tests/app/shell/GameTest.h"

namespace Praxim {
namespace {

using GameScreensTest = GameEngineTest;

TEST_F(GameScreensTest, EveryTemplateOfTheGameReads) {
    for (const auto& entry : std::filesystem::directory_iterator(Files::InstallFolder() / "resources/game")) {
        if (entry.path().extension() != ".xml") continue;
        const std::string name = "game/" + entry.path().stem().string();
        EXPECT_NO_THROW(Markup::LoadTemplate(name)) << name;
    }
}

}  // namespace
}  // namespace Praxim
