#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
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

private:
    DriveOptions options;
    Files::TemporaryFolder dataFolder;
    std::string firstScene;
    std::unique_ptr<Engine> engine;
};

}  // namespace Praxim
