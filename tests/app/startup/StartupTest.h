#pragma once

#include "app/Application.h"
#include "tests/support/ServerTest.h"

namespace Praxim {

/// The application's classes against a real local server, on an empty scene.
class StartupTest : public ServerTest {
protected:
    explicit StartupTest(const LocalServerOptions& options = {}, Registration registration = &RegisterApplication)
        : ServerTest(options, registration) {}
};

}  // namespace Praxim
