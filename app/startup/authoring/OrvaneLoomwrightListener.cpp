/*
 * Carries out the commands that the authoring tool sends, so that content can be reloaded and
 * played in the running application. A message passes Refusal first; then most commands go as
 * routines into actionQueue, which RunActions works through one after another. The playing
 * commands fetch their texts with callbacks that may come after their routine has ended. Where two
 * texts are needed, hasReceivedScenarios and hasReceivedCompetence record what has come, and the
 * CheckStart methods go on only when both are set. Commands are taken only once OnCreated has set
 * runActions, in a developer build.
 */
#include "app/startup/authoring/OrvaneLoomwrightListener.h"

#include <charconv>
#include <filesystem>

#include <fmt/format.h>

#include "app/questions/QuestionsPage.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/config/PraximConfig.h"
#include "app/shell/router/QuizGUI.h"
#include "app/startup/SignInShell.h"
#include "engine/scene/Engine.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "framework/services/config/DeveloperSettings.h"
#include "framework/services/config/Settings.h"
#include "framework/services/content/ContentPaths.h"
#include "framework/services/content/VersionHandler.h"
#include "framework/services/scoring/ScoringDefinition.h"
#include "framework/services/texts/Localizer.h"
#include "framework/services/texts/Texts.h"
#include "framework/ui/panels/FullscreenPanel.h"
#include "framework/ui/panels/PanelSupervisor.h"

namespace Praxim {
namespace {

/// How many arguments each command takes; a type that is not here is ignored.
const std::map<std::string, size_t, std::less<>>& ArgumentCounts() {
    // The names are the message types letter for letter. A new command needs an entry here as well
    // as a branch in LoomwrightMessageReceived, or Refusal turns it away.
    static const std::map<std::string, size_t, std::less<>> counts{
        {"ReloadResources", 0},  {"SetLanguage", 1},  {"SetDataFolder", 1},
        {"PlayAllScenarios", 0}, {"PlayScenario", 1}, {"PlayMinigameElement", 2},
    };
    return counts;
}

// Gives a number only when the whole text is one: "12" gives 12, while "12a", an empty text, a
// leading space and a value too large for an int give nothing.
std::optional<int> WholeNumber(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace

void OrvaneLoomwrightListener::Describe(TypeBuilder<OrvaneLoomwrightListener>& type) {
    type.Base<Component>()
        .Field("waitingForDataPanel", &OrvaneLoomwrightListener::waitingForDataPanel)
        .Method("ReloadResources", &OrvaneLoomwrightListener::ReloadResources)
        .Method("SetLanguage", &OrvaneLoomwrightListener::SetLanguage)
        .Method("PlayAllScenarios", &OrvaneLoomwrightListener::PlayAllScenarios)
        .Method("PlayScenario", &OrvaneLoomwrightListener::PlayScenario)
        .Method("PlayMinigameElement", &OrvaneLoomwrightListener::PlayMinigameElement)
        .Method("CheckStartPlayAll", &OrvaneLoomwrightListener::CheckStartPlayAll)
        .Method("CheckStartScenario", &OrvaneLoomwrightListener::CheckStartScenario);
}

void OrvaneLoomwrightListener::OnCreated() {
    // Leaving here keeps runActions false, and with it the commands, the simulated sign-in and the
    // clean-up in OnDestroyed stay off.
    if (!Engine::Current().Options().developerBuild) {
        Log::Write(this, "The authoring tool's link opens only in a developer build; this one keeps it shut.",
                   LogKind::Warning);
        return;
    }
    OrvaneToolkitConnection::Instance().MessageReceived().AddListener(
        {this, &OrvaneLoomwrightListener::LoomwrightMessageReceived});
    Settings::Get<DeveloperSettings>().SimulateUserLoggedIn = true;
    PanelSupervisor::HidePanel("LanguageSelection", nullptr);
    // RunActions tests it on its first pass, so it is set before the routine starts.
    runActions = true;
    StartRoutine(RunActions());
}

void OrvaneLoomwrightListener::OnDestroyed() {
    // A listener that never opened the link has not touched the setting and must leave it alone.
    if (!runActions) return;
    Settings::Get<DeveloperSettings>().SimulateUserLoggedIn = false;
    runActions = false;
}

void OrvaneLoomwrightListener::LoomwrightMessageReceived(const NetworkMessage& message) {
    Log::Write(this, "OrvaneToolkitMessageReceived MessageReceived: " + message.Type);
    if (!runActions) return;
    // Has to come before the branches, which read arguments[0] and arguments[1] without looking at
    // the size.
    if (const std::string refusal = Refusal(message, actionQueue.size()); !refusal.empty()) {
        Log::Write(this, fmt::format("Refused the command {}: {}", message.Type, refusal), LogKind::Warning);
        return;
    }
    const std::vector<std::string>& arguments = message.Arguments;
    if (message.Type == "ReloadResources") {
        // Two entries in this order, so that reading the version lists comes before reloading the
        // texts.
        RunAction(VersionHandler::Instance().ReadVersions());
        RunAction(ReloadResources());
    } else if (message.Type == "SetLanguage") {
        RunAction(SetLanguage(arguments[0]));
    } else if (message.Type == "SetDataFolder") {
        // Takes effect at once, not in its turn in the queue, so it needs no place there.
        SetDataFolder(arguments[0]);
    } else if (message.Type == "PlayAllScenarios") {
        RunAction(PlayAllScenarios());
    } else if (message.Type == "PlayScenario") {
        RunAction(PlayScenario(arguments[0]));
    } else if (message.Type == "PlayMinigameElement") {
        RunAction(PlayMinigameElement(arguments[0], arguments[1]));
    }
}

// Returns the reason for the log, or an empty text when the command may run. The order of the
// checks matters: the number of arguments is known to be right before the later checks read the
// first one.
std::string OrvaneLoomwrightListener::Refusal(const NetworkMessage& message, size_t waiting) {
    const auto count = ArgumentCounts().find(message.Type);
    if (count == ArgumentCounts().end()) return "no such command";
    if (message.Arguments.size() != count->second) {
        return fmt::format("it takes {} arguments, not {}", count->second, message.Arguments.size());
    }
    for (const std::string& argument : message.Arguments) {
        if (argument.empty()) return "an argument is empty";
    }
    // Reloading the version lists takes a place of its own.
    const size_t places = message.Type == "ReloadResources" ? 2 : 1;
    // The command that is running has left the queue and is not counted. With one place left,
    // ReloadResources is refused because it needs two, while PlayScenario still gets in.
    if (message.Type != "SetDataFolder" && waiting + places > MaxWaitingCommands) {
        return fmt::format("{} commands wait already", waiting);
    }
    if (message.Type == "SetLanguage") {
        // Without the router there is no list of languages to compare with, so only the name
        // itself is checked.
        if (!QuizGUI::Exists()) return ContentPaths::IsSafeName(message.Arguments[0]) ? "" : "no such language";
        for (const LanguageData& language : QuizGUI::Instance().Languages()) {
            if (language.languageToken == message.Arguments[0]) return "";
        }
        return "no such language";
    }
    if (message.Type == "SetDataFolder") {
        const std::filesystem::path folder(message.Arguments[0]);
        // With an error code the check does not throw; a folder that cannot be looked at counts as
        // missing.
        std::error_code error;
        if (!folder.is_absolute()) return "the folder must be given by its full path";
        if (!std::filesystem::is_directory(folder, error)) return "there is no such folder";
    }
    return "";
}

void OrvaneLoomwrightListener::RunAction(Routine routine) {
    actionQueue.push_back(std::move(routine));
}

Routine OrvaneLoomwrightListener::RunActions() {
    // One command at a time, in the order they were queued. An idle loop looks again every half
    // second, so a command can wait that long before it starts; clearing runActions ends the loop
    // at its next test.
    while (runActions) {
        if (actionQueue.empty()) {
            co_await WaitForSeconds(0.5f);
            continue;
        }
        Routine action = std::move(actionQueue.front());
        actionQueue.pop_front();
        co_await std::move(action);
    }
}

// Asks for four texts, each with its own callback, and goes on at the next frame without waiting
// for them. A text that is missing leaves what is loaded now in place.
Routine OrvaneLoomwrightListener::ReloadResources() {
    VersionedText::Get("Dialogs", {this, [](const std::optional<std::string>& text) {
                                       if (text) Dialogs::ParseDialogs(*text);
                                   }});
    VersionedText::Get("Texts", {this, [](const std::optional<std::string>& text) {
                                     if (!text) return;
                                     Texts::InitializeTexts(*text);
                                     // Follows InitializeTexts, or the elements on the screen
                                     // would be filled with the old words again.
                                     Localizer::RefreshLocalizedElements();
                                 }});
    VersionedText::Get("ScoringDefinitions", {this, [](const std::optional<std::string>& text) {
                                                  if (text) ScoringDefinition::Initialize(*text).Done();
                                              }});
    VersionedText::Get("PraximProjectConfig", {this, [](const std::optional<std::string>& text) {
                                                   if (!text) return;
                                                   // The configuration is replaced first, because the
                                                   // two updates apply it. Either update may be missing
                                                   // where the shell did not install it.
                                                   PraximConfig::InitConfig(*text);
                                                   SignInShell& shell = SignInShell::Current();
                                                   if (shell.UpdateFromConfig) shell.UpdateFromConfig();
                                                   if (shell.UpdateTheme) shell.UpdateTheme();
                                               }});
    co_await NextFrame();
}

// The text is taken by value: the routine can run on after the call, when the message that held
// the argument may be gone.
Routine OrvaneLoomwrightListener::SetLanguage(std::string language) {
    App::State::SetLanguage(std::move(language));
    co_await NextFrame();
}

void OrvaneLoomwrightListener::SetDataFolder(const std::string& folder) {
    VersionHandler& versions = VersionHandler::Instance();
    versions.SetDataPath(folder);
    versions.SetShouldCacheText(false);
    Log::Write(this, "Content is read from " + folder);
}

// Both texts are asked for at once and may come in either order; the categories open when the pair
// is complete. If one is missing its flag stays false, and nothing opens.
Routine OrvaneLoomwrightListener::PlayAllScenarios() {
    QuizMaster::Instance().IsTesting = true;
    hasReceivedScenarios = hasReceivedCompetence = false;
    VersionHandler::Instance().GetText("Scenarios", {this, [this](const std::optional<std::string>& text) {
                                                         if (!text) return;
                                                         hasReceivedScenarios = true;
                                                         ScenarioData::ParseScenarioData(*text);
                                                         ScenarioData::ScenariosUpdated().Invoke();
                                                         CheckStartPlayAll();
                                                     }});
    VersionHandler::Instance().GetText("CompetenceIndex",
                                       {this, [this](const std::optional<std::string>& text) {
                                            if (!text) return;
                                            hasReceivedCompetence = true;
                                            const Promise parsed;
                                            // Attached before ParseMinigames gets the promise, so
                                            // that the check is in place whether parsing finishes
                                            // at once or later.
                                            parsed.Then(this, &OrvaneLoomwrightListener::CheckStartPlayAll).Done();
                                            Minigame::ParseMinigames(parsed, *text, false);
                                        }});
    co_await NextFrame();
}

void OrvaneLoomwrightListener::CheckStartPlayAll() {
    if (!hasReceivedScenarios || !hasReceivedCompetence) return;
    // Cleared as soon as the pair is complete, so that a further call for the same command does
    // nothing.
    hasReceivedScenarios = hasReceivedCompetence = false;
    HideWaitingPanel();
    QuizGUI::Instance().ShowCategories();
}

Routine OrvaneLoomwrightListener::PlayScenario(std::string scenarioId) {
    QuizMaster::Instance().IsTesting = true;
    hasReceivedScenarios = hasReceivedCompetence = false;
    VersionHandler::Instance().GetText("Scenarios", {this, [this, scenarioId](const std::optional<std::string>& text) {
                                                         if (!text) return;
                                                         hasReceivedScenarios = true;
                                                         ScenarioData::ParseScenarioData(*text);
                                                         ScenarioData::ScenariosUpdated().Invoke();
                                                         CheckStartScenario(scenarioId);
                                                     }});
    VersionHandler::Instance().GetText(
        "CompetenceIndex", {this, [this, scenarioId](const std::optional<std::string>& text) {
                                if (!text) return;
                                hasReceivedCompetence = true;
                                const Promise parsed;
                                parsed.Then(this, [this, scenarioId] { CheckStartScenario(scenarioId); }).Done();
                                Minigame::ParseMinigames(parsed, *text, false);
                                // The check is made twice for this text, here and from the
                                // promise, and the first call that finds both flags set clears
                                // them. If the promise's call started the scenario, this one finds
                                // the flags false and returns; otherwise it is the other way
                                // round.
                                CheckStartScenario(scenarioId);
                            }});
    co_await NextFrame();
}

void OrvaneLoomwrightListener::CheckStartScenario(const std::string& input) {
    if (!hasReceivedScenarios || !hasReceivedCompetence) return;
    hasReceivedScenarios = hasReceivedCompetence = false;
    const std::shared_ptr<ScenarioData> catalogue = ScenarioData::Data();
    if (!catalogue) return;
    std::shared_ptr<Scenario> scenario = catalogue->GetScenarioByResourceId(input);
    // The resource id goes first: "12" is looked up as an id, and only when no scenario has that
    // id as scenario number 12. A text such as "intro" has no second try.
    if (const std::optional<int> number = WholeNumber(input); !scenario && number) {
        scenario = catalogue->GetScenario(*number);
    }
    if (!scenario) {
        Log::Write(this, "No scenario is " + input, LogKind::Warning);
        return;
    }
    // The closure holds the scenario, so it lives through the second of waiting even if the
    // catalogue is replaced.
    Execute::Delayed(1, {this, [this, scenario] {
                             HideWaitingPanel();
                             QuizGUI::Instance().StartScenario(scenario);
                         }});
}

Routine OrvaneLoomwrightListener::PlayMinigameElement(std::string containerId, std::string elementId) {
    QuizMaster::Instance().IsTesting = true;
    VersionHandler::Instance().GetText(
        "CompetenceIndex", {this, [this, containerId, elementId](const std::optional<std::string>& text) {
                                if (!text) return;
                                // Nobody waits on this promise. The search below follows straight
                                // on, so it finds only what ParseMinigames has put into the
                                // containers by the time it returns.
                                Minigame::ParseMinigames(Promise(), *text, false);
                                std::shared_ptr<MinigameElementBase> element;
                                if (const auto container = Minigame::Containers::GetById(containerId)) {
                                    for (const auto& each : container->Elements()) {
                                        if (each && each->ResourceId == elementId) {
                                            element = each;
                                            break;
                                        }
                                    }
                                }
                                if (!element) {
                                    Log::Write(this,
                                               fmt::format("No element {} in the container {}", elementId, containerId),
                                               LogKind::Warning);
                                    return;
                                }
                                QuizGUI& gui = QuizGUI::Instance();
                                const Ref<QuestionsPage> page = gui.GetPage("QuestionsPage").As<QuestionsPage>();
                                gui.ShowTopBar(false, TopBarState::None);
                                gui.ShowBottomBar(false);
                                if (!page) {
                                    Log::Write(this, "Failed to get questions page", LogKind::Error);
                                    return;
                                }
                                HideWaitingPanel();
                                page->PlayMinigameElement(element);
                                gui.ShowPage(page, true, OffscreenPosition::None);
                            }});
    co_await NextFrame();
}

void OrvaneLoomwrightListener::HideWaitingPanel() {
    if (waitingForDataPanel) waitingForDataPanel->Hide();
}

}  // namespace Praxim
