#pragma once

#include "app/shell/game/GameModule.h"
#include "framework/Framework.h"
#include "tests/support/ServerTest.h"

namespace Praxim {

inline void RegisterGameOnFramework(Engine& engine) {
    RegisterFramework(engine);
    RegisterGame(engine);
}

/// An `EngineTest` with the quiz game's classes registered on top of the framework.
class GameEngineTest : public EngineTest {
protected:
    GameEngineTest() : EngineTest(&RegisterGameOnFramework) {}
};

/// A `ServerTest` with the quiz game's classes registered on top of the framework, but none of the application's
/// scenes, so that a test builds only what it looks at.
class GameTest : public ServerTest {
protected:
    explicit GameTest(const LocalServerOptions& options = {}) : ServerTest(options, &RegisterGameOnFramework) {}
};

}  // namespace Praxim
