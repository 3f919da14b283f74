#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Promise.h"
#include "framework/Framework.h"
#include "framework/services/resources/ResourceDependency.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalServer.h"
#include "tests/support/ScopedVariable.h"

namespace Praxim {

class User;

/// An `EngineTest` with the framework registered, deployed against a real local server that publishes the sample.
/// When a test begins, the version list has been asked for and nothing has arrived.
class ServerTest : public EngineTest {
protected:
    /// `{.Editable = true}` lets the test change what is published.
    explicit ServerTest(const LocalServerOptions& options = {}, Registration registration = &RegisterFramework);

    /// Steps until the promise is no longer pending, and returns whether it was resolved.
    [[nodiscard]] bool Settles(const PromiseBase& promise, double seconds = 30);

    /// The promise's value, once it has one. Throws what it was rejected with, which fails the test.
    template <class T>
    T Await(const PromiseOf<T>& promise) {
        RequireResolved(promise);
        if constexpr (!std::is_void_v<T>) return promise.Value();
    }

    /// Signs one of the server's accounts in by its token, and steps until its data has been loaded.
    std::shared_ptr<User> SignIn(const std::string& account = LocalServer::FirstAccount);

    /// Steps until the moment's resources have been taken in. Those after `BeforeLogin` need a signed-in user.
    void AwaitMoment(AccessMoment moment = AccessMoment::BeforeLogin);
    /// Opens those moments for a test that needs the content but no user.
    void PretendSignedIn();

    /// Writes a file below the module's content/ folder. The application sees it once it reads the version list again.
    void Publish(std::string_view path, std::string_view content);
    /// Publishes the file again with the first `from` in it replaced by `to`. Throws when it has none.
    void PublishEdited(std::string_view path, std::string_view from, std::string_view to);

    /// The lines of `LocalServer::Requests` that contain the text.
    std::vector<std::string> Requests(std::string_view containing) const;

    LocalServer server;

private:
    void RequireResolved(const PromiseBase& promise);

    bool editable;
    ScopedVariable deployment;
};

}  // namespace Praxim
