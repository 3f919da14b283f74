/*
 * Carries out a journey against the application and its local server, and reports the first
 * failure. `Play` turns each step into a `Deed` before it runs the first one, so a misspelt step
 * fails before anything is launched. Settings act on the stage directly, while other steps go
 * through `Perform`, which launches the application if need be. Steps that look for an outcome
 * poll through `Await`. Errors in the log are caught by `Record` and thrown later, after a frame
 * or a step, by `ThrowIfErrorLogged`.
 */
#include "tools/drive/program/Runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include <fmt/format.h>

#include "app/Application.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/web/WebView.h"
#include "server/Database.h"
#include "tools/drive/Monkey.h"

namespace Praxim {
namespace {

constexpr double PollSeconds = 0.1;

/// "Escape", "Control+A", "Shift+Tab".
KeyStroke ParseKey(std::string_view text) {
    KeyStroke stroke;
    auto names = Strings::Split(text, '+');
    // The last name is the key and those before it are modifiers. For "Control+A", `A` is looked
    // up and taken off, then `Control` is erased and nothing is left; in "Foo+A" the `Foo` would
    // stay behind, which makes the text no key.
    const std::optional<Key> key = KeyFromName(names.back());
    names.pop_back();
    stroke.Control = std::erase(names, "Control") > 0;
    stroke.Shift = std::erase(names, "Shift") > 0;
    stroke.Alt = std::erase(names, "Alt") > 0;
    if (!key || !names.empty()) throw FormatException(fmt::format("{} is no key", text));
    stroke.Key = *key;
    return stroke;
}

/// Whether not every pixel is alike, as they are in a page that the browser has not drawn yet.
bool ShowsMoreThanOneColour(const Bitmap& picture) {
    const std::span<const uint8_t> bytes = picture.Bytes();
    const size_t step = static_cast<size_t>(picture.BytesPerPixel());
    // Starts at the second pixel and compares each with the first, byte by byte. One that differs
    // is enough, so a drawn page is mostly recognised early and only a blank one is read to the
    // end.
    for (size_t at = step; at + step <= bytes.size(); at += step) {
        if (!std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(step),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at)))
            return true;
    }
    return false;
}

Reachability ParseNetwork(std::string_view text) {
    const std::optional<Reachability> network = Network::ParseReachability(text);
    if (!network) throw FormatException("the network is none, mobile or lan");
    return *network;
}

}  // namespace

Runner::Runner(const DriveOptions& options) : options(options), stage(options) {
    Logger::AddListener({this, &Runner::Record});
    user.AfterFrame = {this, &Runner::AfterFrame};
    stage.SetScreenReader({this, [this] { return photographer.Take(); }});
}

bool Runner::Run(std::span<const Step> steps) {
    const bool passed = Play(steps);
    // Printed for a failed journey too, with the frames up to the failure.
    if (options.TimesFrames) fmt::print("{}\n", frameTimes.Summary());
    return passed;
}

bool Runner::Play(std::span<const Step> steps) {
    try {
        std::vector<Deed> deeds;
        for (const Step& step : steps) {
            // Set while preparing as well, so that a step that cannot be read is reported with its
            // own line.
            current = &step;
            const Deed setting = PrepareSetting(step);
            // A null `Deed` means that the step is no setting. Only then is it given to `Prepare`,
            // which throws for a verb that it does not know either.
            deeds.push_back(setting ? setting : std::bind_front(&Runner::Perform, this, step, Prepare(step)));
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            current = &steps[i];
            deeds[i]();
            // Catches what was logged during a deed that let no frame pass, and so blames the step
            // that caused it.
            ThrowIfErrorLogged();
        }
        // From here on no step is to blame: a failure while quitting is reported as being at the
        // end.
        current = nullptr;
        stage.Quit();
        ThrowIfErrorLogged();
        return true;
    } catch (...) {
        Report(current, Error::Current());
        return false;
    }
}

// Returns the deed for a step that sets the stage or the server, or null for other steps. These
// deeds do not go through `Perform`, so `network none` at the top of a journey takes effect before
// the application is launched.
Runner::Deed Runner::PrepareSetting(const Step& step) {
    const auto is = std::bind_front(&Step::Is, &step);
    const auto& given = step.Arguments;
    using std::bind_front;

    // Tested by hand and before the plain form, because `is("scene", 1)` throws when it meets a
    // scene with two arguments.
    if (step.Verb == "scene" && given.size() == 2 && given[1].Text == "signed-in") {
        return bind_front(&Stage::Launch, &stage, given[0].Text, true);
    }
    if (is("scene", 1)) return bind_front(&Stage::Launch, &stage, given[0].Text, false);
    if (is("network", 1)) return bind_front(&Stage::SetNetwork, &stage, ParseNetwork(given[0].Text));
    if (is("account", 1)) return bind_front(&Stage::SetAccount, &stage, given[0].AsNameOrNone());
    if (is("language", 1)) return bind_front(&Stage::SetLanguage, &stage, given[0].AsNameOrNone());
    if (is("product", 1)) return bind_front(&Stage::SetProduct, &stage, given[0].Text);
    if (is("allow", 1)) return bind_front(&Runner::Allow, this, given[0].Text);
    if (const auto change = PrepareServerChange(step)) {
        return [this, change, faults = step.Verb == "fail"] {
            // Counted before the fault is set, so that a later `requested` step finds only the
            // requests that came after it. With 40 requests so far, the search begins at the
            // forty-first.
            if (faults) requestsBeforeFault = stage.Server().Requests().size();
            change(stage.Server());
        };
    }
    return nullptr;
}

// Reads the arguments now and binds the results, so that a bad target, key or number is found
// before the journey starts. The order of the tests matters where a verb has two forms, since `is`
// throws on a wrong number of arguments.
Runner::Deed Runner::Prepare(const Step& step) {
    const auto is = std::bind_front(&Step::Is, &step);
    const auto& given = step.Arguments;
    using std::bind_front;

    if (step.Verb == "results") return bind_front(&Runner::AwaitResults, this, ExpectedResults(given));
    if (is("duels", 1)) return bind_front(&Runner::AwaitDuels, this, given[0].Text);
    if (is("requested", 1)) return bind_front(&Runner::AwaitRequest, this, given[0].Text);
    if (is("mailed", 1)) return bind_front(&Runner::AwaitMail, this, given[0].Text);
    if (is("restart", 0)) return bind_front(&Stage::Restart, &stage);
    if (is("kill", 0)) return bind_front(&Stage::Kill, &stage);
    if (is("opened", 1)) return bind_front(&Runner::AwaitOpened, this, given[0].Text);
    if (is("painted", 0)) return bind_front(&Runner::AwaitPainted, this);
    if (is("tap", 1)) return bind_front(&Person::Tap, &user, given[0].AsTarget());
    // The form with three arguments has to come before `is("drag", 2)`, which would throw for it.
    if (step.Verb == "drag" && given.size() == 3 && given[2].Text == "right")
        return bind_front(&Person::MouseDrag, &user, given[0].AsTarget(), given[1].AsTarget(), MouseButton::Right);
    if (is("drag", 2)) return bind_front(&Person::Drag, &user, given[0].AsTarget(), given[1].AsTarget());
    if (is("click", 1)) return bind_front(&Person::Click, &user, given[0].AsTarget());
    if (is("scroll", 1)) return bind_front(&Person::ScrollTo, &user, given[0].AsTarget());
    if (is("type", 1)) return bind_front(&Person::Type, &user, given[0].Text);
    if (is("code", 1)) {
        // The code is looked up when the step runs, not here: the server has none to give while
        // the journey is still being prepared.
        return [this, contact = given[0].Text] { user.Type(stage.Server().LastCode(contact)); };
    }
    if (is("key", 1)) return [this, stroke = ParseKey(given[0].Text)] { user.Press(stroke); };
    if (is("hold", 2)) return bind_front(&Person::Hold, &user, ParseKey(given[0].Text).Key, given[1].AsSeconds());
    if (is("point", 1)) return bind_front(&Person::Point, &user, given[0].AsTarget());
    if (is("wait", 1)) return bind_front(&Person::WaitFor, &user, given[0].AsTarget());
    if (is("absent", 1)) return bind_front(&Person::WaitUntilAbsent, &user, given[0].AsTarget());
    if (is("sleep", 1)) return bind_front(&Person::Sleep, &user, given[0].AsSeconds());
    if (is("shot", 1)) return bind_front(&Runner::Shoot, this, given[0].Text);
    if (is("dump", 0)) return [] { fmt::print("{}", Sight::Dump()); };
    if (is("monkey", 2)) {
        // The seed and the number of actions are converted in the capture, so they too are checked
        // before the journey starts.
        return [this, seed = given[0].AsCount(), actions = given[1].AsCount()] {
            const auto seen = RunMonkey(user, static_cast<unsigned>(seed), actions, Action(&stage, &Stage::Restart));
            fmt::print("the monkey saw: {}\n", fmt::join(seen, ", "));
        };
    }
    throw FormatException("there is no such step");
}

void Runner::Perform(const Step& step, const Deed& deed) {
    // A journey that names no scene starts in the main one, at its first step that is not a
    // setting.
    if (!stage.IsRunning()) stage.Launch(MainScene);
    // Once the application wants to quit, a step would act on something that is about to go; only
    // `restart` makes sense then.
    if (stage.WantsToQuit() && step.Verb != "restart") throw DriveException("the application has quit");
    deed();
}

void Runner::Report(const Step* step, const Error& error) {
    // The dump and the picture show the state at the failure, which needs an application that is
    // still running.
    if (stage.IsRunning()) {
        Guarded([this] {
            fmt::print("{}", Sight::Dump());
            Shoot("failure");
        });
    }
    // The dump goes to the standard output, which is buffered. Flushing it keeps it ahead of the
    // message below when both streams end up in the same place.
    std::fflush(stdout);
    // Gives `file:12: tap "Play"` for a step. The space before "at the end" is there because the
    // format below puts none after the file's colon.
    const std::string place = step ? fmt::format("{}: {}", step->Line, step->Source) : " at the end";
    fmt::print(stderr, "{}:{}\n  FAILED: {}\n", options.File, place, error.Message());
}

void Runner::Shoot(const std::string& name) {
    const auto file = options.Shots / (name + ".png");
    photographer.Save(file);
    fmt::print("screenshot: {}\n", file.string());
}

void Runner::AwaitOpened(const std::string& start) {
    if (!Await([&] { return stage.TakeOpened(start); })) throw DriveException("no such address was opened");
}

void Runner::AwaitPainted() {
    // The browser lives in real time, so under load a page can still be blank, or not yet of its size, long after the
    // view was shown: what a journey taps on it would be lost.
    const auto painted = [] {
        bool shown = false;
        for (const Ref<SceneObject>& object : Sight::ActiveObjects()) {
            const Ref<WebView> view = object->GetComponent<WebView>();
            if (!view || !view->IsShown()) continue;
            // One view on show that is loading, has failed or is blank holds up the whole check,
            // even if others are ready.
            if (view->IsLoading() || !view->ErrorText().empty() ||
                !ShowsMoreThanOneColour(view->MainTexture()->Pixels()))
                return false;
            shown = true;
        }
        // Stays false when no web view is on show, so the step also waits for one to appear.
        return shown;
    };
    if (!Await(painted)) throw DriveException("no web page on show has been painted");
}

void Runner::AwaitResults(const ExpectedResults& expected) {
    const LocalServer& server = stage.Server();
    // The message is made after the wait has run out, so it tells what the server held at the end.
    if (!Await([&] { return expected.AreOn(server); }))
        throw DriveException("the server holds: " + expected.Actual(server));
}

std::string Runner::DuelsOnServer() {
    // As "alex>robin first-day 550:400 x1": the resolved duels' issuer, recipient, scenario, both sides' points, and
    // how often each side was handed the outcome. The sample's finished duels, which came with the module, are left
    // out.
    std::vector<std::string> duels;
    // The bot's flag is looked at before the name, since the query joins no user for a bot. A side
    // that is neither a bot nor a known user is shown as "-".
    const auto name = [](const Server::Row& row, const char* id, const char* bot) {
        return row.Number(bot) ? std::string("bot") : row.Text(id).empty() ? std::string("-") : row.Text(id);
    };
    // A duel that came as open is listed only once it is resolved. `recipient_questions` may be
    // null, which counts as no questions and 0 points. The order by id keeps the text the same
    // from one poll to the next.
    for (const auto& row : stage.Server().Query(R"(
            SELECT duels.*, issuer.username AS issuer_name, recipient.username AS recipient_name,
                   (SELECT COALESCE(SUM(json_extract(item.value, '$.amount')), 0)
                      FROM json_each(issuer_questions) AS question, json_each(question.value, '$.score_items') AS item)
                       AS issuer_points,
                   (SELECT COALESCE(SUM(json_extract(item.value, '$.amount')), 0)
                      FROM json_each(COALESCE(recipient_questions, '[]')) AS question,
                           json_each(question.value, '$.score_items') AS item) AS recipient_points,
                   (SELECT COUNT(DISTINCT duel_rewards.user_id || '.' || duel_rewards.is_bot) FROM duel_rewards
                      WHERE duel_id = duels.id) AS sides,
                   (SELECT COUNT(*) FROM duel_rewards WHERE duel_id = duels.id AND type IN ('victory', 'defeat', 'draw'))
                       AS outcomes
              FROM duels LEFT JOIN users AS issuer ON issuer.id = issuer_id AND NOT issuer_bot
                         LEFT JOIN users AS recipient ON recipient.id = recipient_id AND NOT recipient_bot
             WHERE 'history:' || duels.id NOT IN (SELECT name FROM duel_seeds)
               AND (resolved_at IS NOT NULL OR 'open:' || duels.id NOT IN (SELECT name FROM duel_seeds))
             ORDER BY duels.id)")) {
        // The recipient's points are "-" until the duel is resolved. The last number is the
        // outcomes divided by the sides that were given rewards: two outcomes for two sides give
        // x1, and four would give x2, an outcome handed out twice. Without any rewards it is 0,
        // which also avoids dividing by zero.
        duels.push_back(fmt::format("{}>{} {} {}:{} x{}", name(row, "issuer_name", "issuer_bot"),
                                    name(row, "recipient_name", "recipient_bot"), row.Text("scenario"),
                                    row.Text("issuer_points"),
                                    row.Text("resolved_at").empty() ? std::string("-") : row.Text("recipient_points"),
                                    row.Number("sides") ? row.Number("outcomes") / row.Number("sides") : 0));
    }
    return fmt::to_string(fmt::join(duels, ", "));
}

void Runner::AwaitDuels(const std::string& expected) {
    // The whole text is compared, so a journey has to name every listed duel, in the order of
    // their ids and joined by ", ".
    if (!Await([&] { return DuelsOnServer() == expected; })) {
        throw DriveException("the server holds the duels: " + DuelsOnServer());
    }
}

void Runner::AwaitRequest(const std::string& containing) {
    const auto arrived = [&] {
        const auto lines = stage.Server().Requests();
        // The minimum keeps the start within the list, should it now hold fewer lines than were
        // counted at the fault.
        return std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(std::min(requestsBeforeFault, lines.size())),
                           lines.end(), [&](const std::string& line) { return line.find(containing) != line.npos; });
    };
    if (!Await(arrived)) throw DriveException("the server has had no such request");
}

void Runner::AwaitMail(const std::string& containing) {
    const auto kept = [&] {
        const auto folder = stage.Server().DeploymentFile().parent_path() / "mails";
        // The folder may not exist yet, which only means that the wait goes on.
        if (!std::filesystem::is_directory(folder)) return false;
        for (const auto& mail : std::filesystem::directory_iterator(folder)) {
            const auto text = Files::TryRead(mail.path() / "mail.json");
            // The text and both files must belong to the same mail. One that is still being
            // written fails here and is looked at again at the next poll.
            if (text && text->find(containing) != std::string::npos &&
                std::filesystem::exists(mail.path() / "Screenshot.jpg") &&
                std::filesystem::exists(mail.path() / "Log.txt")) {
                return true;
            }
        }
        return false;
    };
    if (!Await(kept)) throw DriveException("the server keeps no such report with a screenshot and a log");
}

bool Runner::Await(FunctionRef<bool()> condition) {
    // The condition is tested before the patience is, so one that holds already costs no wait, and
    // it gets a last test when time is up. A patience of 0.2 seconds allows tests at 0, 0.1 and
    // 0.2. `waited` adds up the sleeps asked for, not time measured.
    for (double waited = 0; !condition(); waited += PollSeconds) {
        if (waited >= user.PatienceSeconds) return false;
        user.Sleep(PollSeconds);
    }
    return true;
}

void Runner::AfterFrame() {
    // Throwing here ends a long wait at the first frame after an error, instead of when its
    // patience runs out.
    ThrowIfErrorLogged();
    if (!options.TimesFrames) return;
    // As the main loop does: a frame that differs is drawn, and one that does not readies the renderer. The frame that
    // opens the window is left out, since the application opens its own before it starts, and
    // tools/scripts/measure-start times that; what the main loop readies after its first frame goes with it.
    const bool opensWindow = !photographer.IsOpen();
    const auto started = std::chrono::steady_clock::now();
    if (CanvasSystem::Current().NeedsDrawing()) {
        photographer.Take();
    } else {
        photographer.Prepare();
    }
    const std::chrono::duration<double> drawing = std::chrono::steady_clock::now() - started;
    if (opensWindow) {
        photographer.PrepareAfterFirstFrame();
        return;
    }
    // The time is the engine's own for the frame plus that of the drawing: 12 ms and 4 ms are
    // added as 0.016. The place has to keep the form "line: source", since
    // `FrameTimes::LongestWait` looks for the ": " in front of a step.
    frameTimes.Add((Engine::Current().LastFrameDuration() + drawing).count(),
                   current ? fmt::format("{}: {}", current->Line, current->Source) : "the end");
}

// Only notes the error and does not throw, since that would happen inside whatever code was
// logging. The mutex guards `loggedError` and `allowed`, as entries may come from other threads.
void Runner::Record(const LogEntry& entry) {
    const std::scoped_lock lock(logMutex);
    const auto excuses = [&entry](const std::string& text) { return entry.text.find(text) != std::string::npos; };
    // The first error that no allowed text excuses is kept; later ones are often just its
    // consequences.
    if (entry.IsError() && !loggedError && std::ranges::none_of(allowed, excuses)) loggedError = entry.text;
}

// Excuses errors that contain the text from now on. One that was recorded before still fails the
// journey, so the step must come before the one that causes the error.
void Runner::Allow(std::string text) {
    const std::scoped_lock lock(logMutex);
    allowed.push_back(std::move(text));
}

void Runner::ThrowIfErrorLogged() {
    const std::scoped_lock lock(logMutex);
    if (loggedError) throw DriveException("an error was logged: " + *loggedError);
}

}  // namespace Praxim
