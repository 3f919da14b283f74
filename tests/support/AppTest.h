#pragma once

#include <initializer_list>
#include <string>

#include "tests/support/ServerTest.h"
#include "tools/drive/Person.h"

namespace Praxim {

/// The whole application on its main scene, against a real local server, with a user in front of a screen of 540 by
/// 960 pixels. A test begins when the first account has signed in, in English.
///
/// To prepare something first, such as `Publish`, override `SetUp` to do nothing and call `Launch` in the test.
class AppTest : public ServerTest {
protected:
    explicit AppTest(const LocalServerOptions& options = {});

    void SetUp() override { Launch(); }

    /// Starts a new run with the account's token, and steps until it has signed in. A run in progress is killed.
    void Launch(const std::string& account = LocalServer::FirstAccount);
    /// Steps until a sign-in has ended and nothing of it covers the page; for use after `Boot` or `Restart`.
    void AwaitSignIn();
    /// Whether the sign-in has ended on a page of the router, its splash screen and its progress gone.
    static bool SignInEnded();

    /// Answers the first scenario's questions, every one right, from its first question to its last.
    void AnswerTheFirstScenario();
    /// Taps the answers on screen, and then the continue button once it answers.
    void AnswerAndGoOn(std::initializer_list<const char*> answers);

    /// The first component of that class in the scene, active or not.
    template <class T>
    static Ref<T> Find() {
        return Scenes::FindComponent<T>(Inactive::Include);
    }

    Person user;
};

}  // namespace Praxim
