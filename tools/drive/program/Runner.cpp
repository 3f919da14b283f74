#include "tools/drive/program/Runner.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "app/Application.h"
#include "engine/core/Strings.h"
#include "engine/scene/Time.h"
#include "tools/drive/Monkey.h"

namespace Praxim {
namespace {

/// "Escape", "Control+A", "Shift+Tab".
KeyStroke ParseKey(std::string_view text) {
    KeyStroke stroke;
    auto names = Strings::Split(text, '+');
    const std::optional<Key> key = KeyFromName(names.back());
    names.pop_back();
    stroke.Control = std::erase(names, "Control") > 0;
    stroke.Shift = std::erase(names, "Shift") > 0;
    stroke.Alt = std::erase(names, "Alt") > 0;
    if (!key || !names.empty()) throw FormatException(fmt::format("{} is no key", text));
    stroke.Key = *key;
    return stroke;
}

Reachability ParseNetwork(std::string_view text) {
    const std::optional<Reachability> network = Network::ParseReachability(text);
    if (!network) throw FormatException("the network is none, mobile or lan");
    return *network;
}

}  // namespace

Runner::Runner(const DriveOptions& options) : options(options), stage(options) {
    Logger::AddListener({this, &Runner::Record});
    user.AfterFrame = {this, &Runner::ThrowIfErrorLogged};
}

bool Runner::Run(std::span<const Step> steps) {
    const Step* current = nullptr;
    try {
        std::vector<Deed> deeds;
        for (const Step& step : steps) deeds.push_back(Prepare(*(current = &step)));
        for (size_t i = 0; i < steps.size(); ++i) Perform(*(current = &steps[i]), deeds[i]);
        current = nullptr;
        stage.Quit();
        ThrowIfErrorLogged();
        return true;
    } catch (...) {
        Report(current, Error::Current());
        return false;
    }
}

Runner::Deed Runner::Prepare(const Step& step) {
    const auto is = [&step](std::string_view verb, size_t arguments) {
        if (step.Verb == verb && step.Arguments.size() != arguments) {
            throw FormatException(fmt::format("{} takes {} argument(s)", verb, arguments));
        }
        return step.Verb == verb;
    };
    const auto& given = step.Arguments;
    using std::bind_front;

    if (is("scene", 1)) return bind_front(&Stage::Launch, &stage, given[0].Text);
    if (is("restart", 0)) return bind_front(&Stage::Restart, &stage);
    if (is("kill", 0)) return bind_front(&Stage::Kill, &stage);
    if (is("network", 1)) return bind_front(&Stage::SetNetwork, &stage, ParseNetwork(given[0].Text));
    if (is("opened", 1)) return bind_front(&Runner::AwaitOpened, this, given[0].Text);
    if (is("tap", 1)) return bind_front(&User::Tap, &user, given[0].AsTarget());
    if (is("drag", 2)) return bind_front(&User::Drag, &user, given[0].AsTarget(), given[1].AsTarget());
    if (is("scroll", 1)) return bind_front(&User::ScrollTo, &user, given[0].AsTarget());
    if (is("type", 1)) return bind_front(&User::Type, &user, given[0].Text);
    if (is("key", 1)) return [this, stroke = ParseKey(given[0].Text)] { user.Press(stroke); };
    if (is("wait", 1)) return bind_front(&User::WaitFor, &user, given[0].AsTarget());
    if (is("absent", 1)) return bind_front(&User::WaitUntilAbsent, &user, given[0].AsTarget());
    if (is("sleep", 1)) return bind_front(&User::Sleep, &user, given[0].AsSeconds());
    if (is("shot", 1)) return bind_front(&Runner::Shoot, this, given[0].Text);
    if (is("dump", 0)) return [] { fmt::print("{}", Sight::Dump()); };
    if (is("allow", 1)) return bind_front(&Runner::Allow, this, given[0].Text);
    if (is("monkey", 2))
        return bind_front(&RunMonkey, std::ref(user), given[0].AsCount(), given[1].AsCount(),
                          Action(&stage, &Stage::Restart));
    throw FormatException("there is no such step");
}

void Runner::Perform(const Step& step, const Deed& deed) {
    if (!stage.IsRunning() && step.Verb != "scene" && step.Verb != "allow" && step.Verb != "network")
        stage.Launch(MainScene);
    if (stage.WantsToQuit() && step.Verb != "scene" && step.Verb != "restart")
        throw DriveException("the application has quit");
    deed();
    ThrowIfErrorLogged();
}

void Runner::Report(const Step* step, const Error& error) {
    if (stage.IsRunning()) {
        Guarded([this] {
            fmt::print("{}", Sight::Dump());
            Shoot("failure");
        });
    }
    std::fflush(stdout);
    const std::string place = step ? fmt::format("{}: {}", step->Line, step->Source) : " at the end";
    fmt::print(stderr, "{}:{}\n  FAILED: {}\n", options.File, place, error.Message());
}

void Runner::Shoot(const std::string& name) {
    const auto file = options.Shots / (name + ".png");
    photographer.Save(file);
    fmt::print("screenshot: {}\n", file.string());
}

void Runner::AwaitOpened(const std::string& start) {
    for (double waited = 0; !stage.TakeOpened(start); waited += Time::FrameSeconds) {
        if (waited >= user.PatienceSeconds) throw DriveException("no such address was opened");
        user.Sleep(Time::FrameSeconds);
    }
}

void Runner::Record(const LogEntry& entry) {
    const std::scoped_lock lock(logMutex);
    const auto excuses = [&entry](const std::string& text) { return entry.text.find(text) != std::string::npos; };
    if (entry.IsError() && !loggedError && std::ranges::none_of(allowed, excuses)) loggedError = entry.text;
}

void Runner::Allow(std::string text) {
    const std::scoped_lock lock(logMutex);
    allowed.push_back(std::move(text));
}

void Runner::ThrowIfErrorLogged() {
    const std::scoped_lock lock(logMutex);
    if (loggedError) throw DriveException("an error was logged: " + *loggedError);
}

}  // namespace Praxim
