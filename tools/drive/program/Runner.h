#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "tools/drive/Person.h"
#include "tools/drive/Photographer.h"
#include "tools/drive/program/FrameTimes.h"
#include "tools/drive/program/Journey.h"
#include "tools/drive/program/ServerSteps.h"
#include "tools/drive/program/Stage.h"

namespace Praxim {

/// Plays a journey, and reports the first thing that goes wrong.
class Runner : public Trackable {
public:
    explicit Runner(const DriveOptions& options);

    /// Returns whether every step passed. No step runs unless all are well-formed.
    bool Run(std::span<const Step> steps);

    /// With `DriveOptions::TimesFrames`, of the runs so far.
    const FrameTimes& Frames() const { return frameTimes; }

private:
    using Deed = std::function<void()>;

    bool Play(std::span<const Step> steps);

    /// Throws `FormatException`.
    Deed Prepare(const Step& step);
    /// The steps that arrange the surroundings, and so do not start the application. Null for any other.
    Deed PrepareSetting(const Step& step);
    void Perform(const Step& step, const Deed& deed);
    void Report(const Step* step, const Error& error);
    void Shoot(const std::string& name);
    void AwaitOpened(const std::string& start);
    /// Until every web page on show has loaded, and the browser has painted more than a blank of it.
    void AwaitPainted();
    void AwaitResults(const ExpectedResults& expected);
    /// Until the duels that the server holds read so; see `DuelsOnServer`.
    void AwaitDuels(const std::string& expected);
    /// Until a request whose method and path contain the text has reached the server since the last fault was set.
    void AwaitRequest(const std::string& containing);
    /// Waits until the server keeps a bug report whose text contains this, with its screenshot and log.
    void AwaitMail(const std::string& containing);
    std::string DuelsOnServer();
    bool Await(FunctionRef<bool()> condition);

    void AfterFrame();
    void Record(const LogEntry& entry);
    void Allow(std::string text);
    void ThrowIfErrorLogged();

    DriveOptions options;
    Photographer photographer;
    Person user;
    const Step* current = nullptr;
    FrameTimes frameTimes;
    /// How many requests the server had had when the last fault was set.
    size_t requestsBeforeFault = 0;

    std::mutex logMutex;
    std::vector<std::string> allowed;
    std::optional<std::string> loggedError;

    Stage stage;
};

}  // namespace Praxim
