/*
 * Runs an HTTP server on top of the httplib library, with routing and simulated failures of its
 * own. The library hands over each request under a pattern that matches everything; it is
 * converted to the plain Request, sent through the list of routes, and the Response is copied
 * back. One mutex spans all of this, so handlers need no locks of their own against each other.
 * Routes and faults are read without further protection and belong before Run.
 */
#include "server/Http.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

namespace Praxim::Server {
namespace {

constexpr auto Loopback = "127.0.0.1";
// 8 MiB, or 8388608 bytes. The library refuses larger bodies before a handler sees them.
constexpr std::size_t LargestBody = 8 << 20;

std::string ValueOf(const Fields& fields, const std::string& name) {
    const auto found = fields.find(name);
    return found == fields.end() ? "" : found->second;
}

Request Convert(const httplib::Request& received) {
    // HEAD becomes GET so that it finds the same routes; the library leaves out the body when it
    // answers.
    Request request{.Method = received.method == "HEAD" ? "GET" : received.method,
                    .Path = received.path,
                    .Body = received.body,
                    .Parameters = {received.params.begin(), received.params.end()}};
    for (const auto& [name, part] : received.files) {
        // A multipart part without a file name is an ordinary form field, so handlers read it like
        // any other parameter.
        if (part.filename.empty()) {
            request.Parameters[name] = part.content;
        } else {
            request.Files[name] = {part.filename, part.content_type, part.content};
        }
    }
    for (const auto& [name, value] : received.headers) {
        // Header names do not depend on case, but the map's keys do; Header expects them in lower
        // case.
        auto lowered = name;
        std::ranges::transform(name, lowered.begin(), [](unsigned char letter) { return std::tolower(letter); });
        request.Headers[lowered] = value;
    }
    return request;
}

void PrintLine(const std::string& line) {
    fmt::print("{}\n", line);
    std::fflush(stdout);
}

/// Promises a body and sends none. A stall lasts until the other end gives up, and says when it begins and ends.
void Withhold(httplib::Response& sent, bool stall, const std::string& line) {
    sent.body.clear();
    // Announces one byte, so that the client waits for it; returning false without writing it cuts
    // the connection. The library calls this after the handler has returned and released its lock,
    // so a stall does not hold up other requests' handlers. The line is captured by value because
    // its original is gone by then.
    sent.set_content_provider(1, "text/plain", [stall, line](size_t, size_t, httplib::DataSink& sink) {
        if (!stall) return false;
        PrintLine(std::string(HttpServer::Holding) + line);
        while (sink.is_writable()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        PrintLine(std::string(HttpServer::LetGo) + line);
        return false;
    });
}

}  // namespace

std::string Request::Header(const std::string& name) const {
    return ValueOf(Headers, name);
}

std::string Request::Parameter(const std::string& name) const {
    return ValueOf(Parameters, name);
}

Response Response::Redirect(const std::string& address, const Fields& query) {
    // Parameters are encoded and appended, so "/done" with a=1 becomes "/done?a=1".
    const auto location = query.empty() ? address : httplib::append_query_params(address, {query.begin(), query.end()});
    // Status 303 makes the client fetch the address with GET, even after a POST.
    return {.Status = 303, .Headers = {{"Location", location}}};
}

HttpServer::HttpServer(int port) : server(std::make_unique<httplib::Server>()) {
    // The library's own options would let a second server share the port.
    server->set_socket_options([this](int socket) {
        // Lets the server take its port again soon after a restart. The socket is remembered
        // because the constructor calls listen on it once more.
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        listener = socket;
    });
    // A connection that is kept open would hold one of the few threads.
    server->set_keep_alive_max_count(1).set_tcp_nodelay(true).set_payload_max_length(LargestBody);

    // Ends up as the port in use, or as -1 on failure. The address is built from it, so port 0
    // yields the real number.
    const int taken = port == 0 ? server->bind_to_any_port(Loopback) : server->bind_to_port(Loopback, port) ? port : -1;
    if (taken < 0) throw std::runtime_error(fmt::format("Cannot listen on port {}", port));
    // With the library's backlog of five, a burst of downloads stalls for a second.
    listen(listener, SOMAXCONN);
    address = fmt::format("http://{}:{}", Loopback, taken);
}

// Defined here because the header only declares httplib::Server, and destroying it needs the full
// type.
HttpServer::~HttpServer() = default;

void HttpServer::Add(std::string method, std::string path, Handler handler) {
    routes.push_back({std::move(method), std::move(path), std::move(handler)});
}

void HttpServer::Run() {
    const auto answer = [this](const httplib::Request& received, httplib::Response& sent) {
        const std::scoped_lock lock(answering);
        // "GET /probe?x=1" becomes "GET /probe", both for the log and for choosing a fault.
        const auto line = received.method + ' ' + received.target.substr(0, received.target.find('?'));
        const Fault fault = faults(line);
        const Response failure{.Status = 500, .Body = "The server failed"};
        // Only None and Lost reach a handler, so the other faults leave no changes behind.
        auto response = fault == Fault::None || fault == Fault::Lost ? Dispatch(Convert(received)) : failure;
        // Handlers give the whole body, from which the library cuts the ranges asked for; 206
        // tells the client that it gets a part.
        if (response.Status == 200 && !received.ranges.empty()) response.Status = 206;
        sent.status = response.Status;
        sent.body = std::move(response.Body);
        sent.set_header("Content-Type", response.ContentType);
        for (const auto& [name, value] : response.Headers) sent.set_header(name, value);

        // Printed before the answer leaves, so that whoever has the answer finds the line. Queries hold secrets.
        PrintLine(fmt::format("{} {}", line, sent.status));
        if (fault != Fault::None && fault != Fault::Error) Withhold(sent, fault == Fault::Stalled, line);
    };
    // Unlike ".*", this also matches line breaks in a decoded path, so Dispatch decides about
    // every path.
    const std::string any = R"([\s\S]*)";
    server->Get(any, answer).Post(any, answer).Patch(any, answer).Put(any, answer).Delete(any, answer);
    if (!server->listen_after_bind()) throw std::runtime_error("Cannot accept connections");
}

Response HttpServer::Dispatch(Request request) const {
    try {
        for (const auto& [method, path, answer] : routes) {
            if (method != request.Method) continue;
            if (path == request.Path) return answer(request);
            if (path.ends_with('*') && request.Path.starts_with(path.substr(0, path.size() - 1))) {
                request.Rest = request.Path.substr(path.size() - 1);
                return answer(request);
            }
        }
        return {.Status = 404, .Body = "Not found"};
    } catch (const Refusal& refusal) {
        // Caught before std::exception, from which it derives: its message is meant for the
        // client, while other messages go only to stderr.
        return {.Status = refusal.Status, .Body = refusal.what()};
    } catch (const std::exception& failure) {
        fmt::print(stderr, "praxim-server: {}\n", failure.what());
        return {.Status = 500, .Body = "The server failed"};
    }
}

}  // namespace Praxim::Server
