/*
 * Checks how the registry takes in an index of containers: it fetches the listed texts first and
 * turns a text into a container when somebody asks for it. Index writes the XML, Take feeds it to
 * the registry and counts frames until the fetching is done, and Failure returns the message with
 * which one container is refused. The fixture runs against a local server to which it has
 * published two unusable containers, so that the tests can show a bad one leaving its neighbours
 * intact.
 */
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/platform/Files.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/minigames/model/MinigameException.h"
#include "framework/services/content/VersionHandler.h"
#include "tests/support/ServerTest.h"

namespace Praxim {
namespace {

// Index({"a", "b"}) lists a and then b. The ids go in unescaped, so they must not contain markup
// characters.
std::string Index(std::initializer_list<std::string_view> containers) {
    std::string entries;
    for (const std::string_view id : containers) {
        entries += fmt::format(
            "<MinigameContainerIndex><ContainerResourceId>{}</ContainerResourceId>"
            "</MinigameContainerIndex>",
            id);
    }
    return fmt::format("<MinigameIndex><Containers>{}</Containers></MinigameIndex>", entries);
}

/// The sample's containers, with a broken one and an empty one published beside them.
class RegistryTest : public ServerTest {
protected:
    RegistryTest() : ServerTest({.Editable = true}) {}

    void SetUp() override {
        ServerTest::SetUp();
        AwaitMoment();
        const std::string lifting = Files::Read(server.ContentFolder() / "content/Containers/lifting-questions.xml");
        // Half of a well-formed document leaves its root element unclosed: there is text to read,
        // but it cannot be parsed. The empty file below is the other case, with nothing to parse.
        Publish("Containers/broken-questions.xml", lifting.substr(0, lifting.size() / 2));
        Publish("Containers/empty-questions.xml", "");
        // The files were published after the application had passed its first moment, so it starts
        // again and passes it anew before a test begins.
        Restart();
        AwaitMoment();
    }

    /// Returns the number of frames until the index's texts have all arrived.
    int Take(const std::string& index, bool lazy = true) {
        Promise promise;
        Minigame::ParseMinigames(promise, index, lazy);
        int frames = 0;
        // The cap ends the wait for a promise that never settles, which the check below then
        // reports. A promise already resolved by the call gives 0 frames.
        while (promise.IsPending() && frames < 600) {
            Step();
            ++frames;
        }
        EXPECT_TRUE(promise.IsResolved());
        return frames;
    }

    std::string Failure(std::string_view resourceId) {
        const auto promise = Minigame::Containers::GetMinigameContainer(resourceId);
        EXPECT_FALSE(Settles(promise)) << resourceId;
        // A failure of another type gives an empty string. The callers compare with non-empty
        // messages, so the wrong kind of failure does not pass.
        return promise.IsRejected() && promise.Failure().Is<MinigameException>() ? promise.Failure().Message() : "";
    }
};

TEST_F(RegistryTest, FetchesEachListedTextAndReadsAContainerWhenAskedForIt) {
    Take(Index({"first-day-questions", "lifting-questions", "final-check-questions"}));
    EXPECT_EQ(Minigame::SerializedContainers().size(), 3u);

    const auto lifting = Minigame::Containers::GetById("lifting-questions");
    ASSERT_NE(lifting, nullptr);
    // Asking twice gives the same object. Names are matched without regard to case, ids exactly.
    EXPECT_EQ(Minigame::Containers::GetById("lifting-questions"), lifting);
    EXPECT_EQ(Minigame::Containers::GetByUniqueName("LIFTING"), lifting);
    EXPECT_EQ(Minigame::Containers::GetById("LIFTING-QUESTIONS"), nullptr);
    EXPECT_EQ(Minigame::Elements::GetByUniqueName(Strings::ToLowerAscii(lifting->Elements()[0]->UniqueName)),
              lifting->Elements()[0]);
    EXPECT_EQ(lifting->Elements()[0]->Container(), lifting);

    // The first container has not been asked for, so none of its questions are found.
    EXPECT_EQ(Minigame::Elements::GetByResourceId("blocked-exit"), nullptr);
    // Reading the container is what makes its questions known, so the lookup that just gave null
    // now finds one.
    const auto firstDay = Await(Minigame::Containers::GetMinigameContainer("first-day-questions"));
    EXPECT_EQ(Minigame::Elements::GetByResourceId<MultipleChoiceMinigameElement>("blocked-exit")->Container(),
              firstDay);
    // A typed lookup whose kind does not fit gives null and does not throw.
    EXPECT_EQ(Minigame::Elements::GetByResourceId<TrueFalseMinigameElement>("blocked-exit"), nullptr);
}

TEST_F(RegistryTest, LazyFetchingAsksForOneTextAFrame) {
    const auto index = Index({"first-day-questions", "lifting-questions", "final-check-questions",
                              "tidy-aisles-questions", "escape-routes-questions", "safety-signs-questions"});
    const int lazy = Take(index);
    // Without the restart the second run could profit from texts that the first one fetched.
    Restart();
    AwaitMoment();
    // Six texts at one a frame need at least six frames; fetching them together must take fewer
    // than the lazy run did.
    EXPECT_GE(lazy, 6);
    EXPECT_LT(Take(index, false), lazy);
}

TEST_F(RegistryTest, AMissingEmptyOrBrokenContainerCostsOnlyItself) {
    // Take also checks that the promise resolves, so a missing text does not fail the index as a
    // whole.
    Take(Index({"lifting-questions", "nowhere-questions", "empty-questions", "broken-questions"}));
    EXPECT_EQ(log.Take("'nowhere-questions' was not found"), 1);
    // Allowed ahead of the calls below, which read the broken text and log this.
    log.Allow("Failed deserializing the container 'broken-questions'");

    // An id that was listed but not found and one that was never listed give the same message.
    EXPECT_EQ(Failure("nowhere-questions"), "Could not find serialized container");
    EXPECT_EQ(Failure("not-in-the-index"), "Could not find serialized container");
    EXPECT_EQ(Failure("empty-questions"), "Deserialized container is empty");
    EXPECT_EQ(Failure("broken-questions"), "Failed to deserialize container");
    // Version 0 goes with the removal logged below: the unreadable text does not stay behind as a
    // local copy.
    EXPECT_EQ(VersionHandler::Instance().GetLocalVersion("broken-questions"), 0);

    EXPECT_NE(Minigame::Containers::GetById("lifting-questions"), nullptr);
    EXPECT_EQ(Minigame::Containers::GetById("empty-questions"), nullptr);
    EXPECT_EQ(Minigame::Containers::GetById("broken-questions"), nullptr);
    // The container was asked for twice, by Failure and by GetById, but the removal is logged
    // once.
    EXPECT_EQ(log.Take("Broken file, removeing -> "), 1);
}

TEST_F(RegistryTest, ANewIndexTakesThePlaceOfOneStillArriving) {
    Promise first;
    Minigame::ParseMinigames(first, Index({"first-day-questions", "lifting-questions"}), true);
    EXPECT_TRUE(first.IsPending());
    Take(Index({"final-check-questions"}));
    // The promise of the replaced index resolves, so whoever waits for it is not left hanging.
    EXPECT_TRUE(first.IsResolved());
    // The extra second gives late texts of the first index time to arrive, and they must not be
    // added to the new list.
    StepSeconds(1);
    ASSERT_EQ(Minigame::SerializedContainers().size(), 1u);
    EXPECT_EQ(Minigame::SerializedContainers()[0].ResourceId, "final-check-questions");
}

TEST_F(RegistryTest, AnEmptyIndexHasNothingToFetch) {
    // Zero frames means that the promise was resolved before ParseMinigames returned.
    EXPECT_EQ(Take("<MinigameIndex><Containers/></MinigameIndex>"), 0);
    EXPECT_EQ(log.Take("No minigame containers."), 1);
    EXPECT_TRUE(Minigame::Resources().empty());
}

}  // namespace
}  // namespace Praxim
