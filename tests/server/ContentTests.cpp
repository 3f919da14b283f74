/*
 * Each test gets its own server and checks over HTTP what it answers for content: the list of
 * versions, the filling in of documents, byte ranges, refused paths and a stalled answer. Publish
 * changes the content folder and the next Send shows what the server makes of it, so the order of
 * the two matters throughout.
 */
#include <chrono>
#include <thread>

#include <httplib.h>

#include "tests/server/WireTest.h"

namespace Praxim {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using ContentServer = WireTest;

const std::string Module = "/data-prod/acme/course/";

TEST_F(ContentServer, ListsTheFilesWithVersionsThatFollowTheirBytes) {
    Publish("Sounds/norwegian/hello.ogg", "hei");
    const auto list = Send("GET", Module + "Versions.xml").Body;
    // [^>]* cannot cross the end of an element, so the name, type, path and language must all
    // stand in the same one.
    EXPECT_THAT(
        list, ContainsRegex(R"(name="hello"[^>]*type="Sound" path="Sounds/norwegian/hello.ogg" language="norwegian")"));
    EXPECT_THAT(list, ContainsRegex(R"(name="Scenarios"[^>]*type="XML" path="Texts/Scenarios.xml" buildTarget)"));

    // Neither the restart nor the other root, data-test in place of data-prod, may change a byte
    // of the list.
    server.Stop();
    server.Start();
    EXPECT_EQ(Send("GET", "/data-test/acme/course/Versions.xml").Body, list);

    Publish("Sounds/norwegian/hello.ogg", "hallo");
    EXPECT_NE(Send("GET", Module + "Versions.xml").Body, list);

    Publish("Versions.xml", "<Versions/>");
    EXPECT_EQ(Send("GET", Module + "Versions.xml").Body, "<Versions/>");
}

TEST_F(ContentServer, ServesDocumentsWithItsAddressAndVideosInRanges) {
    Publish("Texts/Surveys.xml", "<Link>{{server}}/survey</Link>");
    EXPECT_EQ(Send("GET", Module + "Texts/Surveys.xml?version=3").Body, "<Link>" + server.Address() + "/survey</Link>");

    Publish("Videos/intro.mp4", "0123456789");
    // Counted from 0, "bytes=4-" asks for bytes 4 to 9 of the ten, hence six digits and status
    // 206.
    const auto range = Send("GET", Module + "Videos/intro.mp4", {{"Range", "bytes=4-"}});
    EXPECT_EQ(range.Status, 206);
    EXPECT_EQ(range.Body, "456789");
    EXPECT_EQ(Send("HEAD", "/probe").Status, 200);
}

TEST_F(ContentServer, ServesNothingOutsideThePublishedFolder) {
    const auto accounts = server.ContentFolder() / "accounts.json";
    std::filesystem::create_symlink(accounts, server.ContentFolder() / "content/link.json");
    // Send passes paths on unencoded, so "%2e%2e%2f" arrives as written and only decodes to "../"
    // in the server. The link lies inside the published folder but leads to a file above it.
    for (const auto& path :
         {Module + "missing.xml", Module + "Texts", Module + "../accounts.json", Module + "%2e%2e%2faccounts.json",
          Module + accounts.string(), Module + "link.json", Module + "Texts/Scenarios.xml%00.png",
          std::string("/avatars/../accounts.json"), std::string("/data-prod/acme/other/Texts/Scenarios.xml")}) {
        const auto reply = Send("GET", path);
        EXPECT_EQ(reply.Status, 404) << path;
        EXPECT_THAT(reply.Body, HasSubstr("BlobNotFound")) << path;
    }
}

// A test that lets its clock run ahead of a stalled request learns from the server when the stall begins and ends.
TEST_F(ContentServer, HoldsAStalledAnswerUntilItsClientGivesUpAndSaysSo) {
    server.Fail("GET /probe", Server::Fault::Stalled);
    EXPECT_FALSE(server.HoldsAStall());
    std::thread waiting([&] {
        httplib::Client client(server.Address());
        client.set_read_timeout(std::chrono::milliseconds(500));
        EXPECT_FALSE(client.Get("/probe"));
    });
    bool held = false;
    for (int tries = 0; tries < 400 && !held; ++tries) {
        held = server.HoldsAStall();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(held);
    // The client gives up after 500 ms, so the wait for the stall's end starts once its thread is
    // done.
    waiting.join();
    for (int tries = 0; tries < 400 && server.HoldsAStall(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(server.HoldsAStall());
    // What the server says of the stall is no request.
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"GET /probe 500"});
    // One fault serves one request: the same path answers normally again.
    EXPECT_EQ(Send("GET", "/probe").Body, "ok");
}

}  // namespace
}  // namespace Praxim
