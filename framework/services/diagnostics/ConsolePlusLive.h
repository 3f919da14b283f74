#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/immediate/Immediate.h"
#include "engine/immediate/ImmediateGui.h"
#include "engine/platform/Key.h"
#include "engine/scene/Component.h"

namespace Praxim {

class Texture;

/// The in-game log window: every message of the log since the first window was made, drawn with the immediate-mode
/// interface in a window along the right edge of the screen, with type filters, time stamps, expandable stack traces,
/// copying and clearing. Left Control and its key show and hide it; it gives way to a `RuntimeLog`.
class ConsolePlusLive final : public Component, public IImmediateGui {
public:
    static constexpr int ELEMENT_LEFT_MARGIN = 10;
    static constexpr int WINDOW_WIDTH = 400;
    static constexpr int MAX_MESSAGES = 200;
    static constexpr int BUTTON_WIDTH = 120;
    static constexpr int BUTTON_HEIGHT = 25;

    /// What has been captured: four lists with an element for each message, oldest first. Any thread may log, so
    /// they are read and written under the lock.
    struct Captured {
        Captured();
        ~Captured();

        std::mutex lock;
        std::vector<std::string> s_messages;
        std::vector<std::string> s_stackTraces;
        std::vector<LogKind> s_messageType;
        std::vector<std::string> s_timeStamps;
        Logger::Listener listener;
        /// The start of the application, from which time stamps count.
        std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
        Ref<ConsolePlusLive> instance;
    };

    static void Describe(TypeBuilder<ConsolePlusLive>& type);

    /// The window made last, or none.
    static Ref<ConsolePlusLive> Instance();
    /// The captured lists of this run.
    static Captured& Log();

    /// With the clipboard, puts every message there under a heading; else writes them to "Log.txt" in the working
    /// folder.
    static void SaveToFile(bool useClipboard);
    /// Every message, with its time stamp and stack trace; empty when nothing was captured.
    static std::string GetLogText();
    /// Seconds as a time stamp: "12.000", "1.234", whatever the language.
    static std::string TimeStamp(double seconds);
    static void Clear();

    bool DrawPanel = false;

    std::shared_ptr<Texture> log, warning, error;
    Key showHideKey = Key::L;
    Immediate::TextLook textStyle;
    Rect window;
    Vector2 scrollPos{};
    int expandedLine = -1;
    bool viewAllLines = false;
    bool criticalFilter = true;
    bool warningFilter = true;
    bool logFilter = true;
    bool showTimestamps = false;
    bool followNewLine = false;
    int logLinesLastTick = 0;
    int lineOffset = 0;

    void OnImmediateGui() override;
    int ImmediateGuiDepth() const override { return -1000; }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

    /// Along the right edge, over the screen's height.
    void PlaceWindow();
    void DrawTopPanel();
    void DrawMessages();
};

/// One part of `ConsoleColorTester`'s line: a text with its colour and emphasis.
struct LogTestString {
    static void Describe(TypeBuilder<LogTestString>& type);

    /// The text, made bold, then italic, then coloured, as far as the log's formatting is switched on.
    std::string String() const;
    operator std::string() const { return String(); }

    Color color = Color::White();
    std::string text;
    bool bold = false;
    bool italic = false;
};

/// Tries out the coloured formatting of log lines: `TestLog` logs its five parts as one line.
class ConsoleColorTester final : public Component {
public:
    static void Describe(TypeBuilder<ConsoleColorTester>& type);

    void TestLog();

    LogTestString className, dot, method, separator, message;
    bool testLog = false;
};

}  // namespace Praxim
