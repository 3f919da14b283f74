#pragma once

#include "app/Application.h"
#include "tests/support/ServerTest.h"

namespace Praxim {

/// An `EngineTest` with the application's classes registered, on an empty scene.
class GameEngineTest : public EngineTest {
protected:
    GameEngineTest() : EngineTest(&RegisterApplication) {}
};

/// A `ServerTest` with the application's classes registered, on an empty scene, so that a test builds only what it
/// looks at.
class GameTest : public ServerTest {
protected:
    explicit GameTest(const LocalServerOptions& options = {}) : ServerTest(options, &RegisterApplication) {}

    /// Signs the first account in, and steps until the module's content has arrived.
    void SignInWithContent() {
        AwaitMoment();
        SignIn();
        AwaitMoment(AccessMoment::OnLoggedIn);
    }
};

}  // namespace Praxim
