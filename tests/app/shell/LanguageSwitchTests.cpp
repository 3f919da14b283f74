#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/questions/panels/QuizButton.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/platform/Files.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "server/Text.h"
#include "tests/app/shell/ShellTest.h"
#include "tools/drive/Sight.h"

namespace Praxim {
namespace {

/// Every text of the application's screens and of the sample module that reads otherwise in the other language, by
/// language: a text on screen in one of them that the other would word differently has not followed a switch.
class Wordings {
public:
    Wordings() {
        const std::filesystem::path root = Server::InstallationFolder();
        Read(root / "resources" / "texts");
        Read(root / "sample" / "content" / "Texts");
        Read(root / "sample" / "content" / "Containers");
        // A wording that either language uses tells nothing.
        for (auto& [language, texts] : only) {
            for (const auto& [other, theirs] : all) {
                if (other == language) continue;
                for (const std::string& text : theirs) texts.erase(text);
            }
        }
    }

    /// The texts on screen that only `language` uses.
    std::vector<std::string> Shown(const std::string& language) const {
        std::vector<std::string> found;
        const std::set<std::string>& texts = only.at(language);
        for (const Ref<SceneObject>& object : Sight::ActiveObjects()) {
            const std::optional<std::string> text = Sight::TextOf(*object);
            if (text && texts.contains(*text)) found.push_back(*text);
        }
        return found;
    }

private:
    void Read(const std::filesystem::path& folder) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".xml") Read(Files::Read(entry.path()));
        }
    }

    /// The texts are written a wording a line: both languages on one, or an element a line for each.
    void Read(const std::string& document) {
        static const std::regex pair("<english>(.*?)</english>\\s*<norwegian>(.*?)</norwegian>");
        static const std::regex element("<Element><Language>(\\w+)</Language><Value>(.*?)</Value></Element>");
        std::map<std::string, std::string> run;
        std::istringstream lines(document);
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (std::regex_search(line, match, element)) {
                run[match[1]] = Plain(match[2]);
                continue;
            }
            Take(std::exchange(run, {}));
            if (std::regex_search(line, match, pair))
                Take({{"english", Plain(match[1])}, {"norwegian", Plain(match[2])}});
        }
        Take(run);
    }

    void Take(const std::map<std::string, std::string>& wordings) {
        for (const auto& [language, text] : wordings) all[language].insert(text);
        for (const auto& [language, text] : wordings) {
            const bool differs = std::ranges::any_of(
                wordings, [&](const auto& other) { return other.first != language && other.second != text; });
            if (differs && !text.empty() && only.contains(language)) only[language].insert(text);
        }
    }

    /// As the screen shows it: entities read, tags gone, on one line.
    static std::string Plain(std::string text) {
        static const std::regex markup("<!\\[CDATA\\[|\\]\\]>");
        text = std::regex_replace(text, markup, "");
        for (const auto& [entity, character] :
             {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}) {
            for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
                text.replace(at, std::string_view(entity).size(), character);
            }
        }
        static const std::regex tags("<[^>]*>");
        return Sight::OnOneLine(std::regex_replace(text, tags, ""));
    }

    std::map<std::string, std::set<std::string>> all;
    std::map<std::string, std::set<std::string>> only{{"english", {}}, {"norwegian", {}}};
};

class LanguageSwitchTest : public ShellTest {
protected:
    /// Switches to the other language and back where the learner is, and expects every text to follow at once.
    void SwitchHere(const std::string& where) {
        SCOPED_TRACE(where);
        StepSeconds(2);
        ASSERT_TRUE(wordings.Shown("norwegian").empty()) << Sight::Dump();
        App::State::SetLanguage("norwegian");
        StepSeconds(2);
        EXPECT_THAT(wordings.Shown("english"), testing::IsEmpty()) << Sight::Dump();
        App::State::SetLanguage("english");
        StepSeconds(2);
        EXPECT_THAT(wordings.Shown("norwegian"), testing::IsEmpty()) << Sight::Dump();
    }

    Wordings wordings;
};

TEST_F(LanguageSwitchTest, EveryPageSpeaksTheLanguageJustChosen) {
    SwitchHere("home");
    for (const char* tab : {"@BottomBar/Play", "@BottomBar/Wiki", "@BottomBar/Cards"}) {
        user.Tap(tab);
        SwitchHere(tab);
    }
    user.Tap("@BottomBar/Play");
    user.Tap("Loading dock");
    StepSeconds(2);
    SwitchHere("a part of the map");
    user.Tap("Your first day");
    user.WaitFor("@ScenarioIntroductionPanel/Play");
    SwitchHere("a scenario's introduction");

    // A question, its answers and its caption follow, and what the learner picked stays.
    user.Tap("@ScenarioIntroductionPanel/Play");
    user.WaitFor("Boxes block the fire exit. What do you do first?");
    SwitchHere("a question");
    user.Tap("Clear the exit now");
    user.Tap("Next");
    user.Tap("True");
    user.Tap("Next");
    user.WaitFor("You find oil on the floor. Which two things do you do?");
    user.Tap("Mark off the area");
    const Ref<QuizButton> picked =
        Require(Sight::Find(Target::Text("Mark off the area")).Object).GetComponentInParent<QuizButton>();
    ASSERT_TRUE(picked);
    SwitchHere("a question half answered");
    EXPECT_TRUE(picked->IsSelected());
    user.Tap("See that it is cleaned up");
    user.Tap("Next");
    user.WaitFor("If nobody was hurt, there is no need to report a near miss.");
    SwitchHere("a statement");
    user.Press(Key::Escape);
    user.Tap("Yes");

    QuizGUI::Instance().ShowHome();
    user.Tap("@TopBar/Menu/Menu");
    SwitchHere("the side menu");
    for (const char* page : {"SettingsPage", "CertificatesPage", "AboutPage"}) {
        QuizGUI::Instance().ShowPage(page);
        SwitchHere(page);
    }

    // A deck being played: its name, the count of cards left and the card on the table; played again in the new
    // language, it deals the same cards.
    QuizGUI::Instance().ShowHamburgerBar(false);
    QuizGUI::Instance().ShowPage("FlashcardsFrontPage");
    user.Tap("Everyday work");
    user.Tap("Play all cards");
    user.WaitFor("Rules of the floor");
    SwitchHere("a card of a deck");
    for (int card = 0; card < 5; ++card) {
        user.Tap("I know it");
        StepSeconds(1);
    }
    user.WaitFor("Play all cards");
    SwitchHere("a deck played through");
    App::State::SetLanguage("norwegian");
    StepSeconds(1);
    user.Tap("Spill alle kortene");
    user.WaitFor("Regler på lageret");
    user.WaitFor("5 igjen");
    App::State::SetLanguage("english");

    // An article open, and the duels with the headings of their lists.
    QuizGUI::Instance().ShowHome();
    user.Tap("@BottomBar/Wiki");
    user.Tap("Rules of the floor");
    user.WaitFor("Four habits prevent most warehouse injuries.");
    SwitchHere("an article");
    user.Press(Key::Escape);
    user.Tap("@BottomBar/Duels");
    user.WaitFor("Challenges for you");
    SwitchHere("the duels");
}

// What a question shows once it is answered, or while it is played: the counters, the hints of either side, and the
// right answer beside a wrong one.
TEST_F(LanguageSwitchTest, HintsAndFeedbackOnScreenSpeakTheLanguageJustChosen) {
    const auto start = [](const char* token) {
        QuizGUI::Instance().StartScenario(ScenarioData::Data()->GetScenario(token));
    };
    start("protective-gear");
    user.WaitFor("Which of these helps a forklift driver see you?");
    user.Tap("@be-seen-2");
    SwitchHere("a wrong picture");
    user.Tap("Next");
    user.WaitFor("Match the gear with what it protects you from");
    StepSeconds(1);
    user.Drag("Helmet", "Sharp edges");
    SwitchHere("a wrong pair");
    user.Drag("Helmet", "Falling goods");
    user.Drag("Gloves", "Sharp edges");
    user.Drag("Goggles", "Splashes");
    user.Drag("Earmuffs", "Loud noise");
    SwitchHere("every pair matched");
    user.Tap("Next");
    user.WaitFor("Pop the three pieces of protective gear");
    StepSeconds(1);
    user.Tap("@real-gear-4");
    SwitchHere("a wrong bubble");
    user.Tap("@real-gear-1");
    user.Tap("@real-gear-2");
    user.Tap("@real-gear-3");
    SwitchHere("the bubbles answered");
    user.Tap("Next");
    user.WaitFor("Safety shoes have a hard cap at the front. Which part of the foot does it protect?");
    user.Tap("@answer");
    user.Type("heel");
    SwitchHere("a typed answer");
    user.Press(Key::Return);
    StepSeconds(3);
    SwitchHere("a wrong typed answer and the right one");
    user.Tap("Next");
    user.WaitFor("@PlayAnother");
    SwitchHere("the result");

    user.Tap("Not now");

    start("tidy-aisles");
    user.WaitFor("This rack has three faults. Find two of them.");
    StepSeconds(0.5);
    user.TapAt({450, 328});
    SwitchHere("a fault found");
    user.TapAt({86, 583});
    StepSeconds(1);
    user.Tap("Next");
    user.WaitFor("Can you fix it yourself, or must it be reported?");
    StepSeconds(5);
    SwitchHere("the sides of a swipe");
}

// An icon of the icon font whose picture is a word reads in that word's language whatever language is chosen: "NEW"
// beside "Ny" is English on a Norwegian screen.
TEST(IconTest, NoIconIsAWord) {
    static const std::set<std::string> words{"abc", "atm", "fiber_dvr", "fiber_new", "fiber_pin",
                                             "gif", "hd",  "sd",        "sos"};
    static const std::regex icon(R"re(icon="([a-z_0-9]+)")re");
    const std::filesystem::path resources = Server::InstallationFolder() / "resources";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources)) {
        if (entry.path().extension() != ".xml") continue;
        const std::string document = Files::Read(entry.path());
        for (auto match = std::sregex_iterator(document.begin(), document.end(), icon); match != std::sregex_iterator();
             ++match) {
            EXPECT_FALSE(words.contains((*match)[1])) << (*match)[1] << " in " << entry.path();
        }
    }
}

}  // namespace
}  // namespace Praxim
