#include "framework/services/diagnostics/ConsolePlusLive.h"

#include <fmt/format.h>

#include "engine/core/Dates.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Files.h"
#include "engine/platform/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "framework/foundation/log/StringFormattingExtensions.h"
#include "framework/services/diagnostics/CallStack.h"
#include "framework/services/diagnostics/RuntimeLog.h"

namespace Praxim {
namespace {

/// Frames of the call stack that the capture itself adds.
constexpr int CaptureFrames = 4;

namespace Gap {
constexpr float ListTop = 150;
constexpr float ScrollBar = 18;
constexpr float RowMargin = 19;
constexpr float RowPadding = 16;
constexpr float ExpandedExtra = 69;
}  // namespace Gap

void Capture(ConsolePlusLive::Captured& captured, const LogEntry& entry) {
    std::string stack = CurrentCallStack(CaptureFrames);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - captured.started).count();
    std::string message = entry.text;
    const std::scoped_lock locked(captured.lock);
    // Like the log viewer's, the window's lines are the newest of a long day.
    if (captured.s_messages.size() >= RuntimeLog::MaxEntries) {
        const auto drop = [](auto& lines) { lines.erase(lines.begin()); };
        drop(captured.s_messages);
        drop(captured.s_stackTraces);
        drop(captured.s_messageType);
        drop(captured.s_timeStamps);
    }
    captured.s_messages.push_back(std::move(message));
    captured.s_stackTraces.push_back(std::move(stack));
    captured.s_messageType.push_back(entry.kind);
    captured.s_timeStamps.push_back(ConsolePlusLive::TimeStamp(seconds));
}

bool IsDrawn(LogKind kind, const ConsolePlusLive& window) {
    switch (kind) {
        case LogKind::Error:
        case LogKind::Exception: return window.criticalFilter;
        case LogKind::Warning: return window.warningFilter;
        case LogKind::Info: return window.logFilter;
        case LogKind::Assertion: return false;
    }
    return false;
}

}  // namespace

ConsolePlusLive::Captured::Captured() = default;

ConsolePlusLive::Captured::~Captured() {
    if (listener.IsSet()) Logger::RemoveListener(listener);
}

void ConsolePlusLive::Describe(TypeBuilder<ConsolePlusLive>& type) {
    type.Base<Component>()
        .Field("log", &ConsolePlusLive::log)
        .Field("warning", &ConsolePlusLive::warning)
        .Field("error", &ConsolePlusLive::error)
        .Field("showHideKey", &ConsolePlusLive::showHideKey)
        .Field("viewAllLines", &ConsolePlusLive::viewAllLines)
        .Field("criticalFilter", &ConsolePlusLive::criticalFilter)
        .Field("warningFilter", &ConsolePlusLive::warningFilter)
        .Field("logFilter", &ConsolePlusLive::logFilter)
        .Field("showTimestamps", &ConsolePlusLive::showTimestamps)
        .Field("followNewLine", &ConsolePlusLive::followNewLine)
        .Field("DrawPanel", &ConsolePlusLive::DrawPanel);
}

ConsolePlusLive::Captured& ConsolePlusLive::Log() {
    return Engine::Current().State<Captured>();
}

Ref<ConsolePlusLive> ConsolePlusLive::Instance() {
    return Log().instance;
}

void ConsolePlusLive::OnCreated() {
    Captured& captured = Log();
    if (captured.listener.IsSet()) Logger::RemoveListener(captured.listener);
    captured.listener = Detached([&captured](const LogEntry& entry) { Capture(captured, entry); });
    Logger::AddListener(captured.listener);
    PlaceWindow();
    captured.instance = this;
}

void ConsolePlusLive::OnEnabled() {
    ImmediateGui::Current().Add(*this);
}

void ConsolePlusLive::OnDisabled() {
    ImmediateGui::Current().Remove(*this);
}

void ConsolePlusLive::PlaceWindow() {
    const Vector2 screen = CanvasSystem::Current().ScreenSize();
    window = {screen.x - WINDOW_WIDTH, 0, WINDOW_WIDTH, screen.y};
}

std::string ConsolePlusLive::TimeStamp(double seconds) {
    const auto milliseconds = static_cast<int64_t>(seconds * 1000);
    // Whole milliseconds, with the point whatever the language, and always three decimals.
    return fmt::format("{}.{:03}", milliseconds / 1000, milliseconds % 1000);
}

void ConsolePlusLive::SaveToFile(bool useClipboard) {
    Captured& captured = Log();
    const std::scoped_lock locked(captured.lock);
    std::string text;
    if (useClipboard) {
        text = "Orvane Sim Log - " +
               Dates::Format(std::chrono::time_point_cast<std::chrono::microseconds>(Time::UtcNow())) + "\n";
        for (size_t index = 0; index < captured.s_messages.size(); ++index) {
            text += captured.s_timeStamps[index] + " - " + captured.s_messages[index] + "\n" +
                    captured.s_stackTraces[index] + "\n\n";
        }
        Clipboard::Current().SetText(std::move(text));
        return;
    }
    for (size_t index = 0; index < captured.s_messages.size(); ++index) {
        text += captured.s_timeStamps[index] + " - " + captured.s_messages[index] + "\n" +
                captured.s_stackTraces[index] + "\n\n";
    }
    Files::Write(std::filesystem::current_path() / "Log.txt", text);
}

std::string ConsolePlusLive::GetLogText() {
    Captured& captured = Log();
    const std::scoped_lock locked(captured.lock);
    std::string text;
    for (size_t index = 0; index < captured.s_messages.size(); ++index) {
        text += captured.s_timeStamps[index] + " - " + captured.s_messages[index] + "\n\n" +
                captured.s_stackTraces[index] + "\n\n";
    }
    return text;
}

void ConsolePlusLive::Clear() {
    Captured& captured = Log();
    const std::scoped_lock locked(captured.lock);
    captured.s_messages.clear();
    captured.s_stackTraces.clear();
    captured.s_messageType.clear();
    captured.s_timeStamps.clear();
}

void ConsolePlusLive::OnUpdate() {
    const Input& input = Input::Current();
    if (showHideKey == Key::None || !input.WentDown(showHideKey) || !input.IsHeld(Key::LeftControl)) return;
    Logger::Info("Toogle in-game log panel.", this);
    // The application keeps a log viewer that is hidden until it is asked for; only a shown one takes over.
    if (RuntimeLog::Exists() && RuntimeLog::Instance().IsVisible()) {
        DrawPanel = false;
        Destroy();
        return;
    }
    DrawPanel = !DrawPanel;
}

void ConsolePlusLive::OnImmediateGui() {
    if (!DrawPanel) return;
    PlaceWindow();
    DrawTopPanel();
    DrawMessages();
}

void ConsolePlusLive::DrawTopPanel() {
    const float left = window.x;
    Immediate::Box(window);
    Immediate::Box({left + 3, 3, 400, 95});
    Immediate::Label({left + 10, 8, 200, 20}, "Settings", textStyle);
    showTimestamps = Immediate::Toggle({left + 10, 25, 225, 20}, showTimestamps, "Display timestamps");
    viewAllLines = Immediate::Toggle({left + 10, 45, 225, 20}, viewAllLines, "View all lines (performance heavy)");
    followNewLine = Immediate::Toggle({left + 10, 65, 225, 20}, followNewLine, "Scroll to new lines");
    if (Immediate::Button({left + 270, 25, BUTTON_WIDTH, BUTTON_HEIGHT}, "Copy log")) SaveToFile(true);
    if (Immediate::Button({left + 270, 57, BUTTON_WIDTH, BUTTON_HEIGHT}, "Clear log")) Clear();
    Immediate::Box({left + 3, 99, 400, 50});
    Immediate::Label({left + 17, 102, 200, 20}, "Type filters", textStyle);
    criticalFilter = Immediate::Toggle({left + 40, 123, 100, 20}, criticalFilter, "Critical");
    warningFilter = Immediate::Toggle({left + 170, 123, 100, 20}, warningFilter, "Warning");
    logFilter = Immediate::Toggle({left + 300, 123, 100, 20}, logFilter, "Log");
}

void ConsolePlusLive::DrawMessages() {
    Captured& captured = Log();
    const std::scoped_lock locked(captured.lock);
    const int count = static_cast<int>(captured.s_messages.size());
    if (followNewLine && count > logLinesLastTick) scrollPos = {0, static_cast<float>(count) * 500};
    logLinesLastTick = count;

    const float width = window.width;
    scrollPos = Immediate::BeginScrollView({window.x, Gap::ListTop, width, window.height - Gap::ListTop}, scrollPos,
                                           {width - Gap::ScrollBar, static_cast<float>(lineOffset)});
    const int first = count > MAX_MESSAGES && !viewAllLines ? count - MAX_MESSAGES : 0;
    float y = 0;
    for (int index = first; index < count; ++index) {
        const LogKind kind = captured.s_messageType[static_cast<size_t>(index)];
        if (!IsDrawn(kind, *this)) continue;
        const std::string text = (showTimestamps ? captured.s_timeStamps[static_cast<size_t>(index)] + ": " : "") +
                                 captured.s_messages[static_cast<size_t>(index)];
        const std::string& stack = captured.s_stackTraces[static_cast<size_t>(index)];
        const bool hasStack = !stack.empty() && stack.find(':') != std::string::npos;
        const bool expanded = index == expandedLine;
        const float textWidth = width - (hasStack ? 160.0f : 60.0f);
        // Measured at the width it is drawn at, so that no line of it is cut off.
        const float height = Immediate::TextHeight(text, textWidth, textStyle);
        const float rowHeight = height + Gap::RowPadding + (expanded ? Gap::ExpandedExtra : 0);

        Immediate::Box({3, y, width - Gap::RowMargin, rowHeight});
        const std::shared_ptr<Texture>& icon = kind == LogKind::Warning ? warning : kind == LogKind::Info ? log : error;
        if (icon) Immediate::Picture({10, y + (height + Gap::RowPadding - 16) / 2, 16, 16}, icon);
        Immediate::Label({35, y + 8, textWidth, height}, text, textStyle);
        if (hasStack && Immediate::Button({width - 55, y + 5, 30, 20}, expanded ? "-" : "+")) {
            expandedLine = expanded ? -1 : index;
        }
        if (expanded) {
            Immediate::Box({5, y + height + Gap::RowPadding, width - 27, 68});
            Immediate::Label({9, y + height + Gap::RowPadding + 4, width - 35, 60}, stack, textStyle);
        }
        y += rowHeight;
    }
    lineOffset = static_cast<int>(y);
    Immediate::EndScrollView();
}

void LogTestString::Describe(TypeBuilder<LogTestString>& type) {
    type.Field("color", &LogTestString::color)
        .Field("text", &LogTestString::text)
        .Field("bold", &LogTestString::bold)
        .Field("italic", &LogTestString::italic);
}

std::string LogTestString::String() const {
    using namespace StringFormattingExtensions;
    std::string formatted = bold ? B(text) : text;
    if (italic) formatted = I(formatted);
    return C(formatted, color);
}

void ConsoleColorTester::Describe(TypeBuilder<ConsoleColorTester>& type) {
    type.Base<Component>()
        .Field("className", &ConsoleColorTester::className)
        .Field("dot", &ConsoleColorTester::dot)
        .Field("method", &ConsoleColorTester::method)
        .Field("separator", &ConsoleColorTester::separator)
        .Field("message", &ConsoleColorTester::message)
        .Field("testLog", &ConsoleColorTester::testLog)
        .Method("TestLog", &ConsoleColorTester::TestLog);
}

void ConsoleColorTester::TestLog() {
    Logger::Info(className.String() + dot.String() + method.String() + separator.String() + message.String(), this);
}

}  // namespace Praxim
