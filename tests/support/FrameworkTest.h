#pragma once

#include "framework/Framework.h"
#include "tests/support/EngineTest.h"

namespace Praxim {

/// An `EngineTest` with the framework registered too.
class FrameworkTest : public EngineTest {
protected:
    FrameworkTest() : EngineTest(&RegisterFramework) {}
};

}  // namespace Praxim
