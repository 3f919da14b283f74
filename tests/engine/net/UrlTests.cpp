#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Praxim
