#pragma once

#include "framework/foundation/FoundationModule.h"
#include "tests/support/EngineTest.h"

namespace Praxim {

/// Boots the engine and the foundation alone, so that no higher folder's start-up work is in the way.
class FoundationTest : public EngineTest {
protected:
    FoundationTest()
        : EngineTest([](Engine& engine) {
              RegisterEngineModules(engine);
              RegisterFoundation(engine);
          }) {}

    /// An action that adds a letter to `trace`.
    Action Note(char letter) {
        return {this, [this, letter] { trace += letter; }};
    }

    std::string trace;
};

}  // namespace Praxim
