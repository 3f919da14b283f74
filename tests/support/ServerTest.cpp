/*
 * Drives the framework's asynchronous work against a local server by stepping the engine until
 * promises settle. `Await`, and with it `SignIn` and `AwaitMoment`, goes through
 * `RequireResolved`, which turns a rejection or a timeout into an exception. The publishing
 * methods write below the server's content folder, and only when the server was made editable.
 */
#include "tests/support/ServerTest.h"

#include <fmt/format.h>

#include "framework/backend/user/User.h"
#include "framework/services/config/BackendLink.h"
#include "framework/services/resources/ResourceProvider.h"

namespace Praxim {

// Members are initialised in the order of their declaration: the server must exist before its
// deployment file can be named, and on destruction the environment variable is restored before the
// server goes.
ServerTest::ServerTest(const LocalServerOptions& options, Registration registration)
    : EngineTest(registration),
      server(options),
      editable(options.Editable),
      deployment("PRAXIM_DEPLOYMENT", server.DeploymentFile()) {
    stallsHeld = [this] { return server.StallsHeld(); };
}

bool ServerTest::Settles(const PromiseBase& promise, double seconds) {
    // A rejected promise ends the stepping too, so false means either a timeout or a rejection.
    return StepUntil([&] { return !promise.IsPending(); }, seconds) && promise.IsResolved();
}

void ServerTest::RequireResolved(const PromiseBase& promise) {
    if (Settles(promise)) return;
    // Rethrowing comes first so that the test reports the original failure; the exception below is
    // left for a promise that is still pending.
    if (promise.IsRejected()) promise.Failure().Rethrow();
    throw InvalidOperationException("The promise was never resolved.");
}

std::shared_ptr<User> ServerTest::SignIn(const std::string& account) {
    return Await(User::Initialize(server.Token(account)));
}

void ServerTest::AwaitMoment(AccessMoment moment) {
    Await(ResourceProvider::WhenCompleted(moment));
}

void ServerTest::PretendSignedIn() {
    BackendLink::Current().IsLoggedIn = [] { return true; };
}

void ServerTest::Publish(std::string_view path, std::string_view content) {
    if (!editable) throw InvalidOperationException("Only an editable server's content may be changed.");
    Files::Write(server.ContentFolder() / "content" / path, content);
}

void ServerTest::PublishEdited(std::string_view path, std::string_view from, std::string_view to) {
    std::string content = Files::Read(server.ContentFolder() / "content" / path);
    const size_t at = content.find(from);
    // `find` gives `npos` when the text is absent, which `replace` could not take as a position.
    if (at == content.npos) throw InvalidOperationException(fmt::format("{} has no \"{}\".", path, from));
    Publish(path, content.replace(at, from.size(), to));
}

std::vector<std::string> ServerTest::Requests(std::string_view containing) const {
    std::vector<std::string> lines = server.Requests();
    std::erase_if(lines, [&](const std::string& line) { return line.find(containing) == line.npos; });
    return lines;
}

}  // namespace Praxim
