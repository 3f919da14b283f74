#pragma once

#include <memory>
#include <string>

#include "engine/net/Network.h"
#include "framework/backend/api/API.h"
#include "framework/backend/user/User.h"
#include "tests/support/ServerTest.h"

namespace Praxim {

class BackendTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        AwaitMoment();
    }

    void SetOnline(bool online) { Network::OverrideReachability(online ? Reachability::Lan : Reachability::None); }

    /// What the promise is rejected with.
    Error FailureOf(const PromiseBase& promise) {
        EXPECT_FALSE(Settles(promise));
        return promise.Failure();
    }

    /// Every line of the log that has not been claimed.
    std::string WholeLog() const {
        std::string all;
        for (const LogKind kind : {LogKind::Info, LogKind::Warning, LogKind::Error, LogKind::Exception}) {
            for (const std::string& text : log.Texts(kind)) all += text + "\n";
        }
        return all;
    }
};

}  // namespace Praxim
