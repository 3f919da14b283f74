/*
 * Drives the diagnostics components through real log calls, key strokes, files and server
 * requests, then compares what they show with exact text. Messages go in through Logger, and the
 * viewer, the window and the event logger are read back through their entries, text or listeners.
 * Fixtures add the component under test first and write messages afterwards, because the expected
 * lists hold nothing from before. Frames advance when a test calls Step, so input posted in
 * between takes effect at the next one.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Files.h"
#include "engine/platform/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "engine/ui/text/InputField.h"
#include "framework/services/diagnostics/CallStack.h"
#include "framework/services/diagnostics/ConsolePlusLive.h"
#include "framework/services/diagnostics/DiagnosticsTools.h"
#include "framework/services/diagnostics/RuntimeLog.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/ServerTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Inlining would dissolve this function into its caller, and its own frame would be missing from
// the trace.
[[gnu::noinline]] std::string StackFromHere() {
    return CurrentCallStack(0);
}
[[gnu::noinline]] std::string StackFromThere() {
    return CurrentCallStack(0);
}

// Each place's symbols are looked up once: what a call stack says must not depend on what was asked before it.
TEST(CallStack, NamesEachCallAndSaysTheSameForTheSamePlace) {
    // Filled in the order here, there, guarded, twice over. Indices 0 to 2 are the first round and
    // 3 to 5 the second, so stacks[place + 3] is the same place asked again.
    std::vector<std::string> stacks;
    for (int round = 0; round < 2; ++round) {
        // The loop matters: both rounds run the same call sites. Calls written out twice would
        // have different return addresses, and the stacks could differ for that reason alone.
        stacks.push_back(StackFromHere());
        stacks.push_back(StackFromThere());
        // The innermost function is the same as for stacks[0], but the way to it leads through
        // Guarded. The two must therefore differ, and the name of Guarded must appear.
        Guarded([&stacks] { stacks.push_back(StackFromHere()); });
    }
    EXPECT_NE(stacks[0], stacks[1]);
    EXPECT_NE(stacks[0], stacks[2]);
    EXPECT_THAT(stacks[2], HasSubstr("Praxim::Guarded("));
    for (size_t place = 0; place < 3; ++place) EXPECT_EQ(stacks[place + 3], stacks[place]);
}

// Starts each test with two messages, one warning and one error in a known order. One message
// contains the word WARNING, which separates filtering by kind from filtering by text.
class RuntimeLogTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        viewer = Add<RuntimeLog>("Log");
        viewer->SetAreLogCriticalsVisible(true);
        viewer->SetAreLogWarningsVisible(true);
        viewer->SetAreLogMessagesVisible(true);
        log.Allow("The door did not open");
        Step();
        // Drops whatever was logged during start-up and the first frame; the tests below compare
        // the complete list.
        RuntimeLog::Clear();
        Logger::Info("Loading dock opened");
        Logger::Warning("Low battery: warn the driver");
        Logger::Info("Forklift WARNING light on");
        Logger::Error("The door did not open");
    }

    // Asks the viewer again on each call, so the result follows the filters set just before.
    std::vector<std::string> Shown() {
        std::vector<std::string> messages;
        for (const auto& entry : viewer->VisibleEntries()) messages.push_back(entry->Message);
        return messages;
    }

    Ref<RuntimeLog> viewer;
};

TEST_F(RuntimeLogTest, ListsEverythingInOrderUntilFiltered) {
    EXPECT_THAT(Shown(), ElementsAre("Loading dock opened", "Low battery: warn the driver", "Forklift WARNING light on",
                                     "The door did not open"));
    // The forklift entry goes too, although its text says WARNING: the kind it was logged with
    // decides, not its words.
    viewer->SetAreLogMessagesVisible(false);
    EXPECT_THAT(Shown(), ElementsAre("Low battery: warn the driver", "The door did not open"));
    viewer->SetAreLogWarningsVisible(false);
    EXPECT_THAT(Shown(), ElementsAre("The door did not open"));
}

TEST_F(RuntimeLogTest, KeepsTheNewestEntriesOfALongDayAndLetsTheOldestGo) {
    // Counting starts at 0, so the newest entry is numbered one less than the total. With a limit
    // of 100, 300 entries would be written and the last would be "Pallet 299".
    for (size_t i = 0; i < RuntimeLog::MaxEntries * 3; ++i) Logger::Info("Pallet " + std::to_string(i));
    const auto& entries = viewer->VisibleEntries();
    EXPECT_EQ(entries.size(), RuntimeLog::MaxEntries);
    // Calling back() on an empty list is undefined, so the test has to stop here if nothing is
    // shown.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back()->Message, "Pallet " + std::to_string(RuntimeLog::MaxEntries * 3 - 1));
    log.Take(LogKind::Info);
}

TEST_F(RuntimeLogTest, FiltersByPatternWithCaseAsTheFlagSays) {
    struct Case {
        std::string filter;
        bool caseSensitive;
        std::vector<std::string> shown;
    };
    // The filter is a regular expression, and a leading "-r " turns it round to hide what matches.
    // Blanks around the pattern do not count: "-r   warn  " hides the battery entry, and the
    // forklift entry as well once case is ignored.
    const std::vector<Case> cases = {
        // Set, the flag respects letter case, as its name says.
        {"warn", true, {"Low battery: warn the driver"}},
        {"warn", false, {"Low battery: warn the driver", "Forklift WARNING light on"}},
        {"-r   warn  ", false, {"Loading dock opened", "The door did not open"}},
        {"-r   warn  ", true, {"Loading dock opened", "Forklift WARNING light on", "The door did not open"}},
        // No regular expression: nothing is filtered out, either way.
        {"-r(",
         false,
         {"Loading dock opened", "Low battery: warn the driver", "Forklift WARNING light on", "The door did not open"}},
        {"(",
         false,
         {"Loading dock opened", "Low battery: warn the driver", "Forklift WARNING light on", "The door did not open"}},
    };
    // One viewer serves all cases, so both the flag and the filter are set each time; otherwise a
    // case would inherit them from the one before.
    for (const Case& test : cases) {
        viewer->SetIsTextFilterCaseSensitive(test.caseSensitive);
        viewer->SetLogFilterString(test.filter);
        EXPECT_EQ(Shown(), test.shown) << "\"" << test.filter << "\", case sensitive: " << test.caseSensitive;
    }
}

TEST_F(RuntimeLogTest, CutsLongMessagesInItsRowsButCopiesThemWhole) {
    // Longer than the 15000 characters a row shows, so that cutting in the row and copying in full
    // give different results.
    const std::string longMessage(20000, 'x');
    Logger::Info(longMessage);
    const auto row = Add<LogEntryViewModel>("Row");
    row->SetContent(*viewer->VisibleEntries().back(), nullptr);
    EXPECT_EQ(row->Message().size(), 15000u);
    EXPECT_FALSE(row->StackTrace().empty()) << "an entry without a trace gets the call stack";

    // Despite its name, the command's result is read from the clipboard here. It can execute while
    // there are entries and is disabled again after clearing.
    ASSERT_TRUE(viewer->SaveLogToFileCommand().CanExecute());
    viewer->SaveLogToFileCommand().Execute();
    const std::string copied = Clipboard::Current().Text();
    EXPECT_THAT(copied, HasSubstr(longMessage));
    EXPECT_THAT(copied, HasSubstr("-Log(")) << copied.substr(0, 80);
    // The line breaks on both sides pin the rule to exactly 81 dashes; a longer or shorter one
    // would not match.
    EXPECT_THAT(copied, HasSubstr("\n" + std::string(81, '-') + "\n"));

    viewer->ClearLogCommand().Execute();
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(viewer->SaveLogToFileCommand().CanExecute()) << "nothing to copy";
}

TEST_F(RuntimeLogTest, RowsTellTheirKindAndTheirExpansion) {
    const auto row = Add<LogEntryViewModel>("Row");
    std::vector<bool> heard;
    // The last value makes the entry start expanded. The toggle below therefore reports false, and
    // that is the single call the handler hears.
    RuntimeLog::LogEntry entry{LogKind::Warning, "careful", "at somewhere", true};
    row->SetContent(entry, {this, [&heard](bool expanded) { heard.push_back(expanded); }});
    EXPECT_TRUE(row->IsExpanded());
    EXPECT_TRUE(heard.empty()) << "the handler does not hear the row's first state";
    row->ToggleStackTraceExpandedCommand().Execute();
    EXPECT_THAT(heard, ElementsAre(false));

    const auto warning = std::make_shared<Texture>(Bitmap(1, 1));
    row->logTypeWarningTexture = warning;
    EXPECT_EQ(row->LogTypeSprite(), warning);
}

// The window collects log text in static functions, hence the Clear after adding it: the text has
// to start empty.
class LogWindowTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        log.Allow("A pallet stands where none may");
        window = Add<ConsolePlusLive>("LogWindow");
        ConsolePlusLive::Clear();
    }

    Ref<ConsolePlusLive> window;
};

TEST_F(LogWindowTest, WritesTimeStampsWithThreeDecimals) {
    EXPECT_EQ(ConsolePlusLive::TimeStamp(12), "12.000");
    EXPECT_EQ(ConsolePlusLive::TimeStamp(3.5), "3.500");
    EXPECT_EQ(ConsolePlusLive::TimeStamp(7.25), "7.250");
    // Short values are padded with zeros, but a fourth decimal does not carry upwards here: 1.2345
    // gives 1.234, not 1.235.
    EXPECT_EQ(ConsolePlusLive::TimeStamp(1.2345), "1.234");
}

TEST_F(LogWindowTest, CapturesEveryKindForTheReportAndTheClipboard) {
    Logger::Info("The dock opened");
    Logger::Write(LogKind::Assertion, "A pallet stands where none may");
    const std::string text = ConsolePlusLive::GetLogText();
    // An entry's text follows " - " and ends with a blank line, which keeps neighbouring entries
    // apart in the report.
    EXPECT_THAT(text, HasSubstr(" - The dock opened\n\n"));
    EXPECT_THAT(text, HasSubstr(" - A pallet stands where none may\n\n"));

    ConsolePlusLive::SaveToFile(true);
    EXPECT_THAT(Clipboard::Current().Text(), StartsWith("Orvane Sim Log - "));
    EXPECT_THAT(Clipboard::Current().Text(), HasSubstr("A pallet stands where none may"));

    ConsolePlusLive::Clear();
    EXPECT_EQ(ConsolePlusLive::GetLogText(), "");
}

TEST_F(LogWindowTest, GivesWayToAShownLogViewer) {
    const auto viewer = Add<RuntimeLog>("Viewer");
    Step();
    // Control stays held for the rest of the test. The other key is released further down, so that
    // its second stroke counts as a new press.
    Input::Current().Post(KeyStroke{Key::LeftControl});
    Input::Current().Post(KeyStroke{window->showHideKey});
    Step();
    EXPECT_TRUE(window->DrawPanel) << "a hidden viewer leaves the window be";

    viewer->SetIsVisible(true);
    Input::Current().Post(KeyStroke{window->showHideKey, false});
    Step();
    Input::Current().Post(KeyStroke{window->showHideKey});
    Step(2);
    // Tests the reference itself and not DrawPanel: with a visible viewer, the key stroke removes
    // the window altogether.
    EXPECT_FALSE(window);
}

class DiagnosticsTest : public FrameworkTest {};

TEST_F(DiagnosticsTest, TheTimeControllerIsSwitchedOnByItsSequenceAndStepsWithinItsBounds) {
    const auto controller = Add<TimeController>("Time");
    controller->unlockSequence = "go.";
    // Press and release get a frame each, so the same key can be typed again as a fresh stroke.
    const auto type = [&](Key key) {
        Input::Current().Post(KeyStroke{key});
        Step();
        Input::Current().Post(KeyStroke{key, false});
        Step();
    };
    // G counts, X throws the count away, and O and Period alone do not complete "go.".
    for (const Key key : {Key::G, Key::X, Key::O, Key::Period}) type(key);
    EXPECT_FALSE(controller->IsActive()) << "a wrong key starts the count over";
    for (const Key key : {Key::G, Key::O, Key::Period}) type(key);
    EXPECT_TRUE(controller->IsActive());

    controller->SetTimeScale(1);
    controller->ChangeTimeScaleByPercentage(controller->percentageChange);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.05f);
    // Just above the lower bound. Five percent less would be about 0.0096, but the scale stops at
    // 0.01; the upper bound is 4.
    controller->SetTimeScale(0.0101f);
    type(controller->decreaseTimeScaleKey);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.01f);
    type(controller->maxTimeScaleKey);
    EXPECT_FLOAT_EQ(Time::Scale(), 4);
    for (const Key key : {Key::G, Key::O, Key::Period}) type(key);
    EXPECT_FALSE(controller->IsActive()) << "typed again, it switches off";
}

TEST_F(DiagnosticsTest, TheAssetWatcherTellsOfAFileOnceItExists) {
    const auto watcher = Add<AssetWatcher>("Watcher");
    int updates = 0;
    watcher->OnFileUpdated().AddListener({this, [&updates] { ++updates; }});
    watcher->SetAbsoluteAssetPathOverride((dataFolder.Path() / "missing.xml").string());
    EXPECT_FALSE(watcher->FileExists());
    EXPECT_FALSE(watcher->IsWatching());

    const auto other = dataFolder.Path() / "Dialogs.xml";
    const auto first = dataFolder.Path() / "First.xml";
    Files::Write(first, "<a/>");
    Files::Write(other, "<b/>");
    watcher->SetAbsoluteAssetPathOverride(first.string());
    EXPECT_TRUE(watcher->IsWatching());
    // Replaces the first target before any frame has run. One report is expected in all, not one
    // for each file.
    watcher->SetAbsoluteAssetPathOverride(other.string());
    // The watcher's thread takes real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Step lets the component pass on what its thread has found, and the sleep gives that thread
    // time. The deadline turns a missing report into a failure instead of an endless loop.
    while (updates == 0 && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(updates, 1) << "a new target is reported at once";
    StepSeconds(0.5);
    EXPECT_EQ(updates, 1);
}

TEST_F(DiagnosticsTest, TheEventLoggerFormatsWhatItHears) {
    const auto logger = Add<EngineEventLoggerHelper>("Dock");
    std::vector<std::string> lines;
    Logger::AddListener({this, [&lines](const LogEntry& entry) { lines.push_back(entry.text); }});
    logger->useStringFormat = true;
    logger->stringFormat = "[{0}]";
    // The explicit std::string matters: in overload resolution a bare literal converts to bool
    // before it converts to std::string.
    logger->OnEvent(std::string("hello"));
    logger->useStringFormat = false;
    logger->OnEvent(true);
    logger->OnEvent(2.5f);
    EXPECT_THAT(lines, ElementsAre("Dock: [hello]", "Dock: True", "Dock: 2.5"));
}

class TextStreamerTest : public ServerTest {};

TEST_F(TextStreamerTest, StopsAtTheFirstFailureWithWhatItHad) {
    const auto streamer = Add<TextStreamer>("Streamer");
    std::optional<TextStreamer::Texts> loaded;
    int failures = 0;
    streamer->OnLoaded = {this, [&loaded](const TextStreamer::Texts& texts) { loaded = texts; }};
    const std::string base = server.Address() + "/probe";
    log.Allow("TextStreamer: ");
    // The second address fails, so the third is not loaded. Its "?again" makes it a key of its
    // own, and loading it would show up as a second entry.
    streamer->DoLoad({base, server.Address() + "/nothing-here", base + "?again"}, {this, [&failures] { ++failures; }});
    // OnLoaded runs even after a failure. The checks below dereference the result, so the test
    // ends here if it never arrives.
    ASSERT_TRUE(StepUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(failures, 1);
    ASSERT_EQ(loaded->size(), 1u);
    EXPECT_EQ(loaded->at(base), "ok");
}

}  // namespace
}  // namespace Praxim
