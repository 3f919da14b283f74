#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/Network.h"
#include "engine/platform/Files.h"
#include "tools/drive/program/Options.h"

namespace Praxim {

class Engine;

/// The application under test, and the surroundings that outlast one run of it.
class Stage : public Trackable {
public:
    explicit Stage(DriveOptions options);
    ~Stage();

    /// Starts a new run on a scene. One that is in progress ends there and then, without its quit callbacks.
    void Launch(std::string scene);
    /// Launches the same scene again, after `Quit` or without it.
    void Restart();
    void Kill() { Launch(firstScene); }
    /// Ends the run, if there is one, as closing the window would.
    void Quit();
    bool IsRunning() const { return engine != nullptr; }
    bool WantsToQuit() const;

    /// For this run and the later ones.
    void SetNetwork(Reachability value);
    /// Whether an address that begins so has been handed to the system's browser since the last time that it was so.
    bool TakeOpened(const std::string& start);

private:
    DriveOptions options;
    Files::TemporaryFolder dataFolder;
    std::string firstScene;
    std::optional<Reachability> network;
    std::vector<std::string> opened;
    std::unique_ptr<Engine> engine;
};

}  // namespace Praxim
