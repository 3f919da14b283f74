#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "tests/support/SampleScenarios.h"
#include "tests/support/SceneCounts.h"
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

    /// Starts the scenario from the quiz, as its description says, plays it through and returns once the result page
    /// shows its score. Throws when the learner is left stuck.
    void PlayToItsResult(const SampleScenario& scenario);
    /// Walks the 3D scenario's set, once it is starting, as a learner does: the movement tutorial by keys, a talk with
    /// the foreman, the helmet fetched from the office and given to the new colleague, the spill's cone and the report
    /// back; and goes on from the card that tells how the shift went.
    void WalkTheFirstShift();
    /// Walks up to the object of the set and taps it, as often as it takes until `then` shows: an object answers only
    /// while its task is under way, and not while the learner is busy with a card between tasks or a conversation.
    void TapInTheSet(std::string_view name, std::string_view then);
    /// What a scenario leaves behind once it is over would pile up over a working day. Enters a scenario and leaves
    /// it, round after round: once the first `warmUp` rounds have filled what stays cached (the cast's templates, the
    /// set's navigation, the log's newest lines), every further round must leave the live objects, textures, meshes,
    /// materials, camera contexts, cursor and volume exactly as the last of those did, and the bytes in use within
    /// `noise` of it. Returns what the first round left.
    SceneCounts ExpectRoundsFlat(FunctionRef<void()> enterAndLeave, int rounds, int warmUp, size_t noise);

    /// The first component of that class in the scene, active or not.
    template <class T>
    static Ref<T> Find() {
        return Scenes::FindComponent<T>(Inactive::Include);
    }

    Person user;
};

}  // namespace Praxim
