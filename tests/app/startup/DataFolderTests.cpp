#include <filesystem>
#include <map>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/web/WebView.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/play/MinigameEvent.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/support/AppTest.h"

namespace Praxim {
namespace {

namespace fs = std::filesystem;

constexpr auto Password = "safety-first";

/// What a run leaves in the data folder, by the path below it.
using Folder = std::map<fs::path, std::string>;

/// The whole application on a data folder that a password sign-in and a play have filled.
class DataFolderTest : public AppTest {
protected:
    void SetUp() override {}

    /// Boots with no token, signs alex in on the login service's page, plays the first day to its result, and quits.
    void SignInAndPlay() {
        arguments.clear();
        Boot();
        ASSERT_TRUE(ShowsLoginPage());
        user.Type("alex");
        user.Press(Key::Tab);
        user.Type(Password);
        user.Press(Key::Return);
        AwaitSignIn();
        AwaitMoment(AccessMoment::OnLoggedIn);
        ASSERT_TRUE(StepUntil([] { return ScenarioData::Data() != nullptr; }));
        log.Allow("questions page");
        log.Allow("Unable to find questionspage");
        QuizGUI::Instance().StartScenario(ScenarioData::Data()->GetScenario("first-day"));
        const Ref<QuizGame> game = QuizMaster::Instance().CurrentGame;
        ASSERT_TRUE(game);
        for (const bool correct : {true, false, true, true}) {
            EventBus::Publish<MinigameEvent::Start>(game->GetNextMinigame());
            Step(30);
            EventBus::Publish<PraximScoreEventMessage>(PraximScoreHandler::Instance().GetScoringDefinition(correct),
                                                       std::nullopt, correct, true);
        }
        QuizGUI::Instance().ShowResult();
        user.WaitFor("Your first day");
        ASSERT_TRUE(StepUntil([this] { return server.Playthroughs().size() == 1; }));
        engine->Quit();
        engine.reset();
    }

    Folder Contents() const {
        Folder folder;
        for (const auto& entry : fs::recursive_directory_iterator(dataFolder.Path()))
            if (entry.is_regular_file())
                folder[fs::relative(entry.path(), dataFolder.Path())] = Files::Read(entry.path());
        return folder;
    }

    void Restore(const Folder& folder) {
        for (const auto& entry : fs::directory_iterator(dataFolder.Path())) fs::remove_all(entry.path());
        for (const auto& [path, content] : folder) Files::Write(dataFolder.Path() / path, content);
    }

    static bool LoginPageShown() {
        const Ref<WebView> view = Scenes::FindComponent<WebView>();
        return view && view->IsShown() && !view->IsLoading() && view->MainTexture();
    }
    bool ShowsLoginPage() { return StepUntil(&LoginPageShown); }

    /// Boots with what the data folder holds, and returns whether it reached the home page or, with `orSignIn`, the
    /// login service's page.
    bool Starts(bool orSignIn) {
        Boot();
        const bool reached = StepUntil([] { return User::IsLoggedIn() || LoginPageShown(); });
        if (!reached) return false;
        if (!User::IsLoggedIn()) return orSignIn;
        AwaitSignIn();
        return QuizGUI::Instance().CurrentPage() != nullptr;
    }
};

/// How a file of the folder may be found at the next start.
struct Damage {
    const char* name;
    std::string (*damage)(const std::string& content);
};

const Damage Damages[] = {
    {"Truncated", [](const std::string& content) { return content.substr(0, content.size() / 2); }},
    {"Emptied", [](const std::string&) { return std::string(); }},
    {"Junk",
     [](const std::string& content) {
         std::string junk(std::max<size_t>(content.size(), 64), '\0');
         for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>(i * 151 + 7);
         return junk;
     }},
};

class DamagedFileTest : public DataFolderTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, StartsWithAnyOfTheFilesOfItsDataFolderSoDamaged) {
    ASSERT_NO_FATAL_FAILURE(SignInAndPlay());
    const Folder kept = Contents();
    for (const auto* name : {"preferences.json", "current_user", "current_scenarios", "OfflinePlayerData.xml",
                             "sample/safety/Versions.xml", "Avatars/1.png"})
        ASSERT_TRUE(kept.contains(name)) << name;
    // What each damaged file is set aside with, and what breaks with a damaged question container at the first play.
    log.Allow("The queue of unreported results cannot be read");
    log.Allow("Failed deserializing the container");
    for (const auto& [path, content] : kept) {
        SCOPED_TRACE(path.string());
        Folder damaged = kept;
        damaged[path] = GetParam().damage(content);
        Restore(damaged);
        // Only the remembered sign-in may send the learner back to the login page.
        EXPECT_TRUE(Starts(path == "preferences.json")) << Sight::Dump();
        engine->Quit();
        engine.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(, DamagedFileTest, testing::ValuesIn(Damages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

/// Makes a folder unwritable, to root too, while it lives.
class Unwritable {
public:
    explicit Unwritable(fs::path folder) : folder(std::move(folder)) {
        chmod(this->folder.c_str(), 0500);
        SetImmutable(true);
    }
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;
    ~Unwritable() {
        SetImmutable(false);
        chmod(folder.c_str(), 0700);
    }

    bool Holds() const {
        std::error_code failed;
        fs::create_directory(folder / "probe", failed);
        return failed && !fs::exists(folder / "probe");
    }

private:
    void SetImmutable(bool on) const {
        const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (descriptor < 0) return;
        int flags = 0;
        if (ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
        }
        close(descriptor);
    }

    fs::path folder;
};

TEST_F(DataFolderTest, StartsOnAFolderItCannotWrite) {
    ASSERT_NO_FATAL_FAILURE(SignInAndPlay());
    const Unwritable unwritable(dataFolder.Path());
    if (!unwritable.Holds()) GTEST_SKIP() << "This user can write to any folder";
    // Each record that cannot be kept says so, with the file and the reason.
    log.Allow("Cannot write " + dataFolder.Path().string());
    EXPECT_TRUE(Starts(false)) << Sight::Dump();
    EXPECT_EQ(log.Take("Nothing of this run can be kept: the data folder " + dataFolder.Path().string() +
                       " cannot be written: "),
              1);
    engine->Quit();
    engine.reset();
}

TEST_F(DataFolderTest, NoTokenNorPasswordStandsInTheClear) {
    ASSERT_NO_FATAL_FAILURE(SignInAndPlay());
    Launch();
    engine->Quit();
    engine.reset();
    const std::string secrets[] = {server.Token(), Password, server.Setting("apiToken")};
    for (const auto& [path, content] : Contents())
        for (const std::string& secret : secrets) EXPECT_EQ(content.find(secret), std::string::npos) << path;
    for (const LogKind kind : {LogKind::Info, LogKind::Warning, LogKind::Error, LogKind::Exception})
        for (const std::string& text : log.Texts(kind))
            for (const std::string& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << text;
}

}  // namespace
}  // namespace Praxim
