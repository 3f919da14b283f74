#include <cstdlib>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include "engine/platform/Files.h"

namespace Praxim {
namespace {

using testing::HasSubstr;

class ProgramTest : public testing::Test {
protected:
    /// Runs a shell command in an empty folder, with the programs on the path. Returns its exit status.
    int Run(std::string_view command, std::string_view input = {}) {
        Files::Write(folder.Path() / "input", input);
        const int status =
            std::system(fmt::format("cd '{}' && PATH='{}':$PATH {} <input >output 2>&1", folder.Path().string(),
                                    (Files::InstallFolder() / "bin").string(), command)
                            .c_str());
        output = Files::Read(folder.Path() / "output");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Files::TemporaryFolder folder;
    std::string output;
};

TEST_F(ProgramTest, AFailedStepEndsTheJourneyWithItsLineADumpAndAScreenshot) {
    EXPECT_EQ(Run("praxim-drive --size 270x480 -", "scene Gallery\n\ntype \"lost\" # no field\nshot later"), 1);
    EXPECT_THAT(output, testing::AllOf(HasSubstr("3: type \"lost\""), HasSubstr("Send <Button, disabled>")));
    EXPECT_TRUE(exists(folder.Path() / "failure.png"));
    EXPECT_FALSE(exists(folder.Path() / "later.png"));
}

TEST_F(ProgramTest, ALoggedErrorFailsTheJourneyUnlessItIsAllowed) {
    EXPECT_EQ(Run("praxim-drive -", "scene FaultyControl\ntap @Faulty"), 1);
    EXPECT_THAT(output, HasSubstr("an error was logged"));
    EXPECT_EQ(Run("praxim-drive -", "allow \"NullReference\"\nscene FaultyControl\ntap @Faulty"), 0) << output;
}

TEST_F(ProgramTest, AMalformedJourneyIsRefusedBeforeItsFirstStep) {
    for (const std::string line : {"jump", "tap Send", "tap \"Send", "drag @a", "sleep -1", "key Hyper+A"}) {
        EXPECT_NE(Run("praxim-drive -", "scene Gallery\ndump\n" + line), 0) << line;
        EXPECT_THAT(output, testing::AllOf(HasSubstr("3: "), testing::Not(HasSubstr("TopBar"))));
    }
}

TEST_F(ProgramTest, WithNoDisplayTheApplicationSaysSoInOneLine) {
    EXPECT_EQ(Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER praxim"), 1);
    EXPECT_THAT(output, testing::MatchesRegex("praxim: There is no display[^\n]*\n"));
}

}  // namespace
}  // namespace Praxim
