#include "engine/net/Network.h"
#include "engine/net/Ping.h"
#include "engine/net/SystemBrowser.h"
#include "engine/scene/Background.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScopedVariable.h"

namespace Praxim {
namespace {

using NetworkTest = EngineTest;

TEST_F(NetworkTest, TheEnvironmentOverridesReachability) {
    const ScopedVariable network("PRAXIM_NETWORK", "none");
    Restart();
    Network::SetServersAreLocal(true);
    EXPECT_EQ(Network::CurrentReachability(), Reachability::None);
    Network::OverrideReachability(std::nullopt);
    EXPECT_EQ(Network::CurrentReachability(), Reachability::Lan);
}

TEST_F(NetworkTest, APingComesToAnEnd) {
    Ping nonsense("not an address");
    EXPECT_TRUE(nonsense.IsDone());
    EXPECT_EQ(nonsense.Time(), -1);

    // Whether there is an echo depends on what this user may do.
    Ping self("127.0.0.1");
    EXPECT_TRUE(StepUntil([&] { return self.IsDone(); }));
}

TEST_F(NetworkTest, AnAddressReachesTheOpenerAsOneArgument) {
    const auto opener = dataFolder.Path() / "xdg-open", record = dataFolder.Path() / "xdg-open.arguments";
    Files::Write(opener, "#!/bin/sh\nprintf '[%s]' \"$@\" >\"$0.arguments\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const ScopedVariable path("PATH", dataFolder.Path());

    const auto waiting = engine->GetMailbox()->BeginWork();
    EXPECT_TRUE(SystemBrowser::Open("https://example.com/a b;$(id)"));
    EXPECT_TRUE(StepUntil([&] { return Files::TryRead(record) == "[https://example.com/a b;$(id)]"; }));
}

TEST_F(NetworkTest, OnlyLinksAreOpened) {
    std::vector<std::string> opened;
    SystemBrowser::Intercept({this, [&](const std::string& address) { opened.push_back(address); }});
    for (const char* address : {"", "--help", "/bin/sh", "file:///bin/sh", "mailto:a@example.com"}) {
        SystemBrowser::Open(address);
    }
    EXPECT_THAT(opened, testing::ElementsAre("mailto:a@example.com"));
    EXPECT_EQ(log.Take("it is not a link"), 4);
}

}  // namespace
}  // namespace Praxim
