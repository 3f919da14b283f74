#pragma once

#include <map>
#include <string>

#include <gmock/gmock.h>

#include "tests/support/LocalServer.h"

namespace Praxim {

struct Reply {
    /// The value at a JSON path such as "$.entries[0].rank", as text. Empty for null, 1 and 0 for true and false.
    std::string At(const std::string& path) const;

    int Status = 0;
    std::string Body;
    std::string Location;
    std::string Cookie;
};

/// Talks plain HTTP to a server on an editable copy of tests/resources/server-module.
class WireTest : public testing::Test {
protected:
    using Headers = std::multimap<std::string, std::string>;

    WireTest();

    Reply Send(const std::string& method, const std::string& path, const Headers& headers = {},
               const std::string& body = "");
    Reply PostForm(const std::string& path, const std::string& fields, Headers headers = {});

    /// Calls the backend with the API token and an account's access token.
    Reply Api(const std::string& method, const std::string& path, const std::string& body = "",
              const std::string& account = "alex");

    void Publish(const std::string& path, const std::string& text);

    LocalServer server;
};

}  // namespace Praxim
