#include <gtest/gtest.h>

#include "engine/net/TransferThread.h"
#include "engine/net/Url.h"

namespace Praxim {
namespace {

TEST(Url, EscapesAndUnescapes) {
    EXPECT_EQ(Url::Escape("a b+c/ø~&="), "a%20b%2Bc%2F%C3%B8~%26%3D");
    EXPECT_EQ(Url::Unescape("a%20b+%c3%B8"), "a b+ø");
    EXPECT_EQ(Url::UnescapeField("a+b%2B"), "a b+");
    for (const char* broken : {"%", "%4", "100%zz", "%4g", "%-1"}) EXPECT_EQ(Url::Unescape(broken), broken);
}

TEST(Url, IsTakenApart) {
    const Url url = Url::Parse("HTTPS://user@Example.com/a%20b?x=1#top").value();
    EXPECT_EQ(url.Origin(), "https://example.com:443");
    EXPECT_EQ(url.Path, "/a%20b");
    EXPECT_EQ(url.Query, "x=1");
    EXPECT_EQ(url.Fragment, "top");
    for (const char* bad : {"", "example.com", "/path", "http://", "http://a:99999/"}) EXPECT_FALSE(Url::Parse(bad));
    EXPECT_EQ(Url::WithoutQuery("http://a/b#token=1"), "http://a/b");
}

TEST(Url, KnowsThisMachineFromImpostors) {
    for (const char* local : {"http://127.0.0.1:80", "http://localhost/", "http://[::1]:1/"}) {
        EXPECT_TRUE(Url::Parse(local).value().IsLoopback()) << local;
    }
    for (const char* remote : {"http://127.0.0.1.example.com", "http://localhost@example.com", "http://10.0.0.1"}) {
        EXPECT_FALSE(Url::Parse(remote).value().IsLoopback()) << remote;
    }
}

// Whatever is decided on what the parser says, such as whether an address is this machine, holds for what the transfer
// library reaches: where the parser takes an address, the library reads the same server, path and query from it, and
// where the two could differ the parser refuses it.
TEST(Url, IsReadAsTheTransferLibraryReadsIt) {
    for (const char* address : {
             "http://example.com",
             "HTTP://EXAMPLE.com:8080/A/b?Q=1#F",
             "https://a.b.c/x/./y/../z/",
             "http://127.0.0.1:1/",
             "http://[::1]/",
             "http://[0:0::1]:99/p",
             "http://user:pass@host/",
             "http://host:/p",
             "https://h/a b?c d",
             "http://localhost@example.com/",
             "http://a@b@127.0.0.1/",
             "http://127.1/",
             "http://0x7f.0.0.1/",
             "http://2130706433/",
             "http://0177.0.0.1/",
             "http://1.2.3.4./",
             "http://1.2.3.256/",
             "http://[::1%25lo]/",
             "http://ex%61mple.com/",
             "http:/example.com/",
             "http:\\\\h/",
             "http://h:65536/",
             "http://h:1a/",
             "http://h\\@127.0.0.1/",
             "http://exa mple.com/",
             "http://[::1/",
             "http://h/../../x",
             "http://h?x=1",
             "http://h#f",
             "custom://host/p",
             "http://ÿ.example/",
             "http://h\tx/",
         }) {
        const std::optional<Url> ours = Url::Parse(address);
        if (!ours) continue;
        const std::optional<Url> read = TransferThread::ReadAsLibrary(address);
        ASSERT_TRUE(read) << address;
        EXPECT_EQ(ours->Origin(), read->Origin()) << address;
        EXPECT_EQ(ours->Path, read->Path) << address;
        EXPECT_EQ(ours->Query, read->Query) << address;
        EXPECT_EQ(ours->Fragment, read->Fragment) << address;
    }
    for (const char* refused : {"http://a@b@127.0.0.1/", "http://[::1%25lo]/", "http://ex%61mple.com/", "http:/x/"}) {
        EXPECT_FALSE(Url::Parse(refused)) << refused;
    }
}

// Without the library a transfer fails with a line that names it, and nothing else of the program is held up.
TEST(Url, AMissingTransferLibraryIsToldInOneLine) {
    try {
        TransferThread::OpenLibrary("libpraxim-missing.so.1");
        FAIL() << "A missing library was opened";
    } catch (const IoException& failure) {
        const std::string text = failure.what();
        EXPECT_THAT(text, testing::HasSubstr("libpraxim-missing.so.1"));
        EXPECT_EQ(text.find('\n'), text.npos) << text;
    }
    EXPECT_TRUE(Url::Parse("https://example.com/"));
}

}  // namespace
}  // namespace Praxim
