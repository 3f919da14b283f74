#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/Network.h"
#include "engine/platform/Files.h"
#include "engine/render/Bitmap.h"
#include "tests/support/LocalServer.h"
#include "tests/support/ScopedVariable.h"
#include "tools/drive/program/Options.h"

namespace Praxim {

class Engine;

/// The application under test, and the surroundings that outlast one run of it.
class Stage : public Trackable {
public:
    /// How the application reads the screen for a screenshot of its own, from each launch on.
    void SetScreenReader(Delegate<Bitmap()> reader) { screenReader = std::move(reader); }
    explicit Stage(DriveOptions options);
    ~Stage();

    /// Starts a new run on a scene. One that is in progress ends there and then, without its quit callbacks.
    /// A scene other than the application's own gets the server and the account's token only when it signs in.
    void Launch(std::string scene, bool signedIn = false);
    /// Launches the same scene again, after `Quit` or without it.
    void Restart();
    void Kill() { Launch(firstScene, signsIn); }
    /// Ends the run, if there is one, as closing the window would.
    void Quit();
    bool IsRunning() const { return engine != nullptr; }
    bool WantsToQuit() const;

    /// For this run and the later ones.
    void SetNetwork(Reachability value);
    /// The product whose resources the later runs are launched with; "product=NAME" among their arguments.
    void SetProduct(std::string name) { product = std::move(name); }
    /// Whether an address that begins so has been handed to the system's browser since the last time that it was so.
    bool TakeOpened(const std::string& start);

    /// The stage's own server, started on first use. Throws `DriveException` when `PRAXIM_DEPLOYMENT` names another.
    LocalServer& Server();
    /// Whose token the later runs are launched with: the first account's if it is empty, and nobody's if it is absent.
    void SetAccount(std::optional<std::string> name) { account = std::move(name); }
    /// The language that the learner has chosen, from now on; with none, the later runs may ask for one.
    void SetLanguage(std::optional<std::string> name);

private:
    std::vector<std::string> ArgumentsFor();

    DriveOptions options;
    Files::TemporaryFolder dataFolder;
    const bool isDeployedElsewhere;
    std::optional<LocalServer> server;
    Delegate<Bitmap()> screenReader;
    std::optional<ScopedVariable> deployment;
    std::optional<std::string> account, language;
    std::string product;
    std::string firstScene;
    bool signsIn = false;
    std::optional<Reachability> network;
    std::vector<std::string> opened;
    std::unique_ptr<Engine> engine;
};

}  // namespace Praxim
