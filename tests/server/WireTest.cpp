/*
 * Carries out the requests of the server tests. PostForm and Api only add headers or a path prefix
 * and end in Send, which opens a new client for each call and turns the answer into a Reply.
 */
#include "tests/server/WireTest.h"

#include <fstream>
#include <stdexcept>

#include <httplib.h>

#include "server/Text.h"

namespace Praxim {

std::string Reply::At(const std::string& path) const {
    // An in-memory database lends its JSON functions. A SELECT without FROM yields exactly one
    // row, so at(0) finds one even where the path matches nothing.
    return Server::Database(":memory:").Query("SELECT json_extract(?, ?) AS value", {Body, path}).at(0).Text("value");
}

WireTest::WireTest()
    : server({.Content = Server::InstallationFolder() / "test-resources/server-module", .Editable = true}) {}

Reply WireTest::Send(const std::string& method, const std::string& path, const Headers& headers,
                     const std::string& body) {
    httplib::Client client(server.Address());
    // Paths go out exactly as written. Encoding them again would turn "%2e" into "%252e" and test
    // another path.
    client.set_url_encode(false);
    const auto result =
        client.send({.method = method, .path = path, .headers = {headers.begin(), headers.end()}, .body = body});
    // Only a missing answer throws, such as a timeout. A 404 or 500 is an ordinary Reply.
    if (!result) throw std::runtime_error("No answer to " + path);
    return {result->status, result->body, result->get_header_value("Location"), result->get_header_value("Set-Cookie")};
}

Reply WireTest::PostForm(const std::string& path, const std::string& fields, Headers headers) {
    headers.emplace("Content-Type", "application/x-www-form-urlencoded");
    return Send("POST", path, headers, fields);
}

Reply WireTest::Api(const std::string& method, const std::string& path, const std::string& body,
                    const std::string& account) {
    return Send(method, "/api/v1" + path,
                {{"API-Token", server.Setting("apiToken")}, {"Authorization", "Bearer " + server.Token(account)}},
                body);
}

void WireTest::Publish(const std::string& path, const std::string& text) {
    const auto file = server.ContentFolder() / "content" / path;
    std::filesystem::create_directories(file.parent_path());
    // An existing file is overwritten. The temporary stream closes at the end of the statement, so
    // the next request finds the whole text.
    std::ofstream(file) << text;
}

}  // namespace Praxim
