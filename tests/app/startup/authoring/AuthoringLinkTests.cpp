/*
 * Tests the link through which an authoring tool steers the running application: reloading
 * content, changing language or folder, and starting an element or a scenario. Commands come in
 * three ways: from the real command line tool, as raw bytes over a socket, and by direct calls to
 * the listener. The listener queues commands and runs them over later steps, so the tests step
 * until an effect shows, or wait a while and compare the state with the one before. A derived
 * fixture repeats the launch as a build that is not a developer's, where the link has to stay
 * shut.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "app/shell/QuizMaster.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/router/QuizGUI.h"
#include "app/startup/authoring/OrvaneLoomwrightListener.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/services/config/App.h"
#include "framework/services/config/DeveloperSettings.h"
#include "framework/services/config/Settings.h"
#include "framework/services/content/VersionHandler.h"
#include "tests/support/AppTest.h"
#include "tools/author/AuthorClient.h"

namespace Praxim {
namespace {

namespace fs = std::filesystem;

// Both titles have to match the content's texts to the letter, since the tests look for them on
// the screen and also replace them in the files.
constexpr auto HomeTitle = "Go home safe, every day";
constexpr auto NorwegianHomeTitle = "Kom trygt hjem, hver dag";

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error.
std::string Read(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

/// The whole application, signed in, with the launch argument that opens the authoring link on a free port.
class AuthoringLinkTest : public AppTest {
protected:
    AuthoringLinkTest() : AppTest({.Editable = true}) {}

    void SetUp() override {
        // Set before Launch, which starts the application with them. The port that was chosen is
        // read back by Port().
        arguments = {"author", "authoringPort=0"};
        Launch();
    }

    // Gives 0 when there is no connection. Exists() is asked first, so that Instance() is called
    // only when there is one.
    static uint16_t Port() {
        return OrvaneToolkitConnection::Exists() ? OrvaneToolkitConnection::Instance().BoundPort() : 0;
    }

    /// Runs tools/author with the words, and returns its exit status.
    static int Author(const std::string& words) {
        const fs::path program = Files::InstallFolder() / "bin" / "praxim-author";
        // The call blocks this thread until the tool has ended, so no step is taken meanwhile, and
        // the tests look for a command's effect by stepping afterwards. The shell splits the words
        // at spaces into the tool's arguments.
        return std::system(fmt::format("{} --port {} {} 2>/dev/null", program.string(), Port(), words).c_str());
    }

    bool Shows(const char* text) {
        return StepUntil([&] { return Person::Sees(text); });
    }

    /// The file of the device's copy of the content that holds the text.
    static fs::path CachedFileWith(const fs::path& folder, std::string_view text) {
        // Returns the first match in whatever order the folder is walked, and an empty path when
        // no file holds the text, which the caller has to check.
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && Read(entry.path()).find(text) != std::string::npos) return entry.path();
        }
        return {};
    }

    /// What the tool's commands may change.
    struct Seen {
        std::string language;
        fs::path dataPath;
        Resolution resolution;
        std::string page;
        // Compares all four members, so a single comparison of two snapshots shows whether any of
        // them changed.
        bool operator==(const Seen&) const = default;
    };
    static Seen Now() {
        return {App::State::Language(), VersionHandler::Instance().DataPath(), Screen::Current().CurrentResolution(),
                QuizGUI::Instance().CurrentPage()->GetType().Name()};
    }
};

TEST_F(AuthoringLinkTest, TheToolReloadsSwitchesLanguageAndFolderAndPlays) {
    ASSERT_NE(Port(), 0);
    ASSERT_TRUE(Shows(HomeTitle));
    EXPECT_TRUE(DeveloperSettings::SimulatesSignedInUser());

    const std::string texts = Read(server.ContentFolder() / "content/Texts/Texts.xml");
    std::string edited = texts;
    // If the title is not in the file, find gives npos and replace throws, so the test cannot go
    // on with unedited texts.
    edited.replace(edited.find(HomeTitle), std::string_view(HomeTitle).size(), "Home safe, every single day");
    Publish("Texts/Texts.xml", edited);
    ASSERT_EQ(Author("reload"), 0);
    EXPECT_TRUE(Shows("Home safe, every single day"));

    ASSERT_EQ(Author("language norwegian"), 0);
    EXPECT_TRUE(Shows(NorwegianHomeTitle));

    // A copy of the device's content in which one text reads otherwise. Opening the same folder again writes out the
    // device's list of what it holds.
    VersionHandler::Instance().SetDataPath(dataFolder.Path());
    const Files::TemporaryFolder copy;
    fs::copy(dataFolder.Path(), copy.Path(), fs::copy_options::recursive);
    // Any file with the key of the title will do; the language is Norwegian by now, so it is the
    // Norwegian title that gets replaced in it.
    const fs::path cachedTexts = CachedFileWith(copy.Path(), "lbl_welcome_title");
    ASSERT_FALSE(cachedTexts.empty());
    std::string copied = Read(cachedTexts);
    copied.replace(copied.find(NorwegianHomeTitle), std::string_view(NorwegianHomeTitle).size(),
                   "Trygt hjem fra mappa");
    Files::Write(cachedTexts, copied);
    ASSERT_EQ(Author(fmt::format("data-folder {}", copy.Path().string())), 0);
    // The folder and its texts are checked apart: first that the path has changed, then, after a
    // reload, that the title comes from the copy.
    EXPECT_TRUE(StepUntil([&] { return VersionHandler::Instance().DataPath() == copy.Path(); }));
    ASSERT_EQ(Author("reload"), 0);
    EXPECT_TRUE(Shows("Trygt hjem fra mappa")) << cachedTexts;

    // Back to English, because the question below is looked for in English.
    ASSERT_EQ(Author("language english"), 0);
    ASSERT_EQ(Author("element escape-routes-questions alarm-sounds"), 0);
    EXPECT_TRUE(Shows("The fire alarm goes off. What do you do?"));

    // By number: no scenario has the resource id "2", and the second is the lifting.
    ASSERT_EQ(Author("scenario 2"), 0);
    EXPECT_TRUE(StepUntil([] {
        // The game and its scenario may not be there for the first steps, so each is tested before
        // it is used. The exit button shows that the game is on the screen as well.
        const Ref<QuizGame> game = QuizMaster::Instance().CurrentGame;
        return game && game->Scenario() && game->Scenario()->ResourceId == "lifting" && Person::Sees("@Exit");
    }));
    EXPECT_TRUE(QuizMaster::Instance().IsTesting);
}

TEST_F(AuthoringLinkTest, CommandsRunOneAfterAnotherAndAFolderAtOnce) {
    const Ref<OrvaneLoomwrightListener> listener = Find<OrvaneLoomwrightListener>();
    listener->LoomwrightMessageReceived({"SetLanguage", {"norwegian"}});
    listener->LoomwrightMessageReceived({"SetLanguage", {"english"}});
    const Files::TemporaryFolder folder;
    // The folder takes effect inside this call and never joins the queue, which therefore holds
    // only the two languages: 2 waiting now, and 1 once the first of them has been applied.
    listener->LoomwrightMessageReceived({"SetDataFolder", {folder.Path().string()}});
    EXPECT_EQ(VersionHandler::Instance().DataPath(), folder.Path());
    EXPECT_EQ(listener->WaitingCommands(), 2u);
    ASSERT_TRUE(StepUntil([&] { return App::State::Language() == "norwegian"; }));
    EXPECT_EQ(listener->WaitingCommands(), 1u);
    ASSERT_TRUE(StepUntil([&] { return App::State::Language() == "english"; }));
}

TEST_F(AuthoringLinkTest, BadFramesFloodsAndVanishingToolsLeaveItAsItWas) {
    const Seen before = Now();
    {
        // The block ends the connection, so the tool vanishes with its last frame half sent.
        Author::Connection tool(Port());
        // Each of these is wrong in its own way: no delimiter, an unknown command, too few or too
        // many arguments, an unknown language, a relative or missing folder, empty names, sizes
        // that are no numbers or out of range, bytes that are not UTF-8, and messages without
        // content.
        tool.SendBytes("no delimiters at all");
        tool.SendBytes(Author::Frame({"NoSuchCommand", "x"}));
        tool.SendBytes(Author::Frame({"SetLanguage"}));
        tool.SendBytes(Author::Frame({"SetLanguage", "klingon"}));
        tool.SendBytes(Author::Frame({"SetLanguage", "english", "norwegian"}));
        tool.SendBytes(Author::Frame({"SetDataFolder", "relative/folder"}));
        tool.SendBytes(Author::Frame({"SetDataFolder", "/no/such/folder"}));
        tool.SendBytes(Author::Frame({"PlayMinigameElement", "", ""}));
        tool.SendBytes(Author::Frame({"SetResolution", "wide", "720"}));
        tool.SendBytes(Author::Frame({"SetResolution", "99999", "-1"}));
        tool.SendBytes(Author::Frame({"SetResolution"}));
        tool.SendBytes(std::string(Author::Delimiter) + "\xFF\xFE;\xC0" + std::string(Author::Delimiter));
        tool.SendBytes(";;;" + std::string(Author::Delimiter) + std::string(Author::Delimiter) + ";");
        // Half a frame, and then the tool is gone.
        tool.SendBytes(std::string(Author::Delimiter) + "SetLanguage;norweg");
    }
    // Gives a command that was wrongly accepted the time to act before the states are compared.
    StepSeconds(2);
    EXPECT_EQ(Now(), before);

    // Too much without a delimiter: the tool is cut off, and what it sent is dropped.
    {
        Author::Connection tool(Port());
        // An opening delimiter and then 71,680 letters with no closing one, so no message can ever
        // be taken from it.
        tool.SendBytes(std::string(Author::Delimiter) + "SetLanguage;" + std::string(70 * 1024, 'n'));
        EXPECT_TRUE(StepUntil([&] { return tool.IsClosedByPeer(); }, 10));
    }
    log.Take("Cut off the authoring tool");

    // A flood: no more than a full queue waits, and the rest is refused.
    {
        Author::Connection tool(Port());
        std::string flood;
        // Every frame asks for the language that is already set, so those that are accepted and
        // run still leave the state equal to the one before.
        for (int i = 0; i < 500; ++i) flood += Author::Frame({"SetLanguage", "english"});
        tool.SendBytes(flood);
        const Ref<OrvaneLoomwrightListener> listener = Find<OrvaneLoomwrightListener>();
        StepSeconds(1);
        EXPECT_LE(listener->WaitingCommands(), OrvaneLoomwrightListener::MaxWaitingCommands);
        // Messages can wait in two places, the listener's queue and the connection, and both have
        // to be empty before the states are compared.
        ASSERT_TRUE(StepUntil([&] {
            return listener->WaitingCommands() == 0 && OrvaneToolkitConnection::Instance().PendingMessages() == 0;
        }));
    }
    StepSeconds(1);
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(OrvaneToolkitConnection::Instance().IsRunning());

    // The link still takes a good command.
    ASSERT_EQ(Author("language norwegian"), 0);
    EXPECT_TRUE(Shows(NorwegianHomeTitle));
}

TEST_F(AuthoringLinkTest, TheToolHearsThatTheApplicationQuits) {
    Author::Connection tool(Port());
    ASSERT_TRUE(StepUntil([] { return !Person::Sees("no such text"); }));
    // Time for the application to take the connection in; a tool that it does not know of yet
    // could not be told that it quits.
    StepSeconds(0.5);
    engine->Quit();
    std::string heard;
    // The word may arrive in several pieces, so they are joined until nothing more comes or an
    // empty piece marks the end. It is sent bare, without the delimiters that frame a command.
    while (const std::optional<std::string> bytes = tool.Receive(std::chrono::seconds(2))) {
        if (bytes->empty()) break;
        heard += *bytes;
    }
    EXPECT_EQ(heard, "quit");
}

class LearnersBuildTest : public AuthoringLinkTest {
protected:
    void SetUp() override {
        // Set before the base's SetUp, because that is where the application is launched.
        developerBuild = false;
        AuthoringLinkTest::SetUp();
    }
};

TEST_F(LearnersBuildTest, RefusesTheLinkEvenWhereASceneNamesIt) {
    EXPECT_EQ(log.Take("opens only in a developer build"), 1);
    const Ref<OrvaneLoomwrightListener> listener = Find<OrvaneLoomwrightListener>();
    ASSERT_TRUE(listener);
    // The listener is in the scene but has opened nothing: no connection exists, Port() gives 0
    // and the tool fails.
    EXPECT_FALSE(listener->IsListening());
    EXPECT_FALSE(OrvaneToolkitConnection::Exists());
    EXPECT_NE(Author("language norwegian"), 0);
    // Handing the command straight to the listener goes round the socket, and it must be ignored
    // there as well.
    listener->LoomwrightMessageReceived({"SetLanguage", {"norwegian"}});
    StepSeconds(1);
    EXPECT_EQ(App::State::Language(), "english");

    // Nor does a setting sign a simulated user in.
    Settings::Get<DeveloperSettings>().SimulateUserLoggedIn = true;
    EXPECT_FALSE(DeveloperSettings::SimulatesSignedInUser());
}

TEST_F(AuthoringLinkTest, AGoneListenerNoLongerSimulatesAUser) {
    EXPECT_TRUE(DeveloperSettings::SimulatesSignedInUser());
    // One step is taken after Destroy, so that the object is really gone when the question is
    // asked again.
    Find<OrvaneLoomwrightListener>()->Object().Destroy();
    Step();
    EXPECT_FALSE(DeveloperSettings::SimulatesSignedInUser());
}

}  // namespace
}  // namespace Praxim
