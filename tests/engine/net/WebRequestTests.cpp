#include <atomic>
#include <map>
#include <set>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/net/HttpClient.h"
#include "engine/net/Network.h"
#include "engine/scene/Background.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestWebServer.h"

namespace Praxim {
namespace {

using httplib::Request;
using httplib::Response;
using testing::HasSubstr;

class WebRequestTest : public EngineTest {
protected:
    WebRequestTest() {
        for (TestWebServer* each : {&server, &otherServer}) {
            const auto echo = [](const Request& request, Response& response) {
                response.set_header("Sender-Port", std::to_string(request.remote_port));
                response.set_content(
                    fmt::format("{}|{}|{}|{}{}", request.method, request.get_header_value("Content-Type"), request.body,
                                request.get_header_value("API-Token"), request.get_header_value("Authorization")),
                    "text/plain");
            };
            each->Routes().Get("/echo", echo).Post("/echo", echo).Put("/echo", echo).Patch("/echo", echo);
            each->Routes().Delete("/echo", echo);
        }
        const auto redirect = [](const Request& request, Response& response) {
            const std::string target = request.get_param_value("to");
            response.set_redirect(target.empty() ? request.path : target, std::stoi(request.matches[1]));
        };
        server.Routes().Get(R"(/(3\d\d))", redirect).Post(R"(/(3\d\d))", redirect);
        server.Routes().Get("/denied", [](const Request&, Response& response) {
            response.status = 403;
            response.set_content("not you", "text/plain");
        });
    }

    std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> request) {
        int completions = 0;
        request->Send({this, [&] { ++completions; }});
        EXPECT_FALSE(request->IsDone());
        EXPECT_TRUE(StepUntil([&] { return request->IsDone(); }, 60));
        EXPECT_EQ(completions, 1);
        return request;
    }

    std::shared_ptr<WebRequest> Make(std::string method, const std::string& path) {
        return std::make_shared<WebRequest>(std::move(method), server.Address(path));
    }

    std::shared_ptr<WebRequest> Download(const std::string& path, Delegate<bool(std::string_view)> accept = nullptr) {
        auto request = Make("GET", path);
        request->SetDownloadFile(file, std::move(accept));
        return Run(request);
    }

    TestWebServer server, otherServer;
    const std::filesystem::path file = dataFolder.Path() / "cache" / "a 100% file";
};

TEST_F(WebRequestTest, SendsMethodHeadersAndBody) {
    for (const std::string method : {"POST", "PUT", "PATCH", "DELETE"}) {
        const auto request = Make(method, "/echo");
        request->SetUpload({"{}", "application/json"});
        request->SetHeader("api-token", "old");
        request->SetHeader("API-Token", "new");
        EXPECT_EQ(Run(request)->Body(), method + "|application/json|{}|new");
        EXPECT_THROW(request->Send(), InvalidOperationException);
    }
    EXPECT_EQ(Run(Make("POST", "/echo"))->Body(), "POST|||");

    const auto head = Run(WebRequest::Head(server.Address("/echo")));
    EXPECT_EQ(head->StatusCode(), 200);
    EXPECT_EQ(head->Body(), "");
    EXPECT_EQ(head->ResponseHeader("content-type"), "text/plain");
    EXPECT_THROW(Make("GET", "/")->SetHeader("A", "b\r\nInjected: c"), ArgumentException);
}

TEST_F(WebRequestTest, PostsForms) {
    server.Routes().Post("/form", [](const Request& request, Response& response) {
        const auto upload = request.get_file_value("Log");
        response.body =
            request.get_param_value("a b") + request.get_file_value("a b").content + upload.filename + upload.content;
    });
    WebForm form;
    form.AddField("a b", "1+1=2&ø");
    EXPECT_EQ(Run(WebRequest::Post(server.Address("/form"), form))->Body(), "1+1=2&ø");

    const std::string bytes("\0\r\n--", 5);
    form.AddFile("Log", bytes, "\"Log\".txt");
    EXPECT_EQ(Run(WebRequest::Post(server.Address("/form"), form))->Body(), "1+1=2&ø%22Log%22.txt" + bytes);
}

TEST_F(WebRequestTest, TellsAnErrorStatusFromANetworkFailure) {
    const auto denied = Run(Make("GET", "/denied"));
    EXPECT_EQ(denied->Outcome(), WebOutcome::ErrorStatus);
    EXPECT_FALSE(denied->IsNetworkError());
    EXPECT_EQ(denied->StatusCode(), 403);
    EXPECT_EQ(denied->Body(), "not you");

    TestWebServer untrusted(TestWebServer::Security::SelfSigned);
    const std::pair<std::string, const char*> failures[] = {
        {TestWebServer::Refused, "connect"},
        {server.Address("/cut"), "partial"},
        {untrusted.Address("/"), "certificate"},
        {server.Address("/302"), "Too many redirects"},
        {server.Address("/302?to=file:///etc/passwd"), "not HTTP"},
        {"ftp://127.0.0.1/", "Not an HTTP"},
        {"ws://127.0.0.1/", "Not an HTTP"},
        {server.Address("/302?to=ws://127.0.0.1/"), "not HTTP"},
        {"", "Not an HTTP"},
    };
    for (const auto& [address, text] : failures) {
        const auto request = Run(WebRequest::Get(address));
        EXPECT_EQ(request->Outcome(), WebOutcome::NetworkFailure) << address;
        EXPECT_THAT(request->ErrorText(), HasSubstr(text));
        EXPECT_EQ(request->StatusCode(), 0);
    }
}

TEST_F(WebRequestTest, TimesOutOnTheUnscaledClock) {
    engine->SetFakeClockPatience({});
    Time::SetScale(0);
    for (const float limit : {5.0f, 0.0f}) {
        const double start = Time::UnscaledNow();
        const auto request = Make("GET", "/stall");
        request->SetTimeout(limit);
        EXPECT_EQ(Run(request)->Outcome(), WebOutcome::Timeout);
        EXPECT_TRUE(request->IsNetworkError());
        EXPECT_THAT(request->ErrorText(), HasSubstr("timeout"));
        EXPECT_NEAR(Time::UnscaledNow() - start, limit > 0 ? limit : WebRequest::StallTimeout, 0.1);
    }
}

TEST_F(WebRequestTest, ASlowAnswerReportsProgressAndIsNotAStall) {
    std::atomic<size_t> allowed = 0;
    server.Routes().Get("/slow", [&](const Request&, Response& response) {
        response.set_content_provider(4, "text/plain", [&](size_t offset, size_t, httplib::DataSink& sink) {
            allowed.wait(offset);
            return sink.write("x", 1);
        });
    });
    const auto request = Make("GET", "/slow");
    request->Send();
    for (int bytes = 1; bytes <= 4; ++bytes) {
        engine->Step(WebRequest::StallTimeout / 2);
        ++allowed;
        allowed.notify_one();
        EXPECT_TRUE(StepUntil([&] { return request->Progress() == bytes / 4.0f; }));
    }
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(request->Body(), "xxxx");
}

TEST_F(WebRequestTest, SecretsFollowARedirectOnlyWithinTheServer) {
    const auto follow = [&](const char* status, const std::string& target) {
        const auto request = Make("POST", fmt::format("/{}?to={}", status, target));
        request->SetHeader("API-Token", "key,");
        request->SetHeader("Authorization", "bearer");
        request->SetUpload({"password", "text/plain"});
        return Run(request);
    };
    EXPECT_EQ(follow("302", "/echo")->Body(), "GET|||key,bearer");
    EXPECT_EQ(follow("307", "/echo")->Body(), "POST|text/plain|password|key,bearer");
    EXPECT_EQ(follow("302", otherServer.Address("/echo"))->Body(), "GET|||");
    EXPECT_EQ(follow("307", otherServer.Address("/echo"))->Outcome(), WebOutcome::NetworkFailure);
}

TEST_F(WebRequestTest, ADownloadReplacesItsFileOnlyWhenWholeAndAccepted) {
    const std::string large(5 << 20, 'v');
    server.Serve("/large file", large);
    const auto request = Download("/large file");
    EXPECT_TRUE(request->IsSaved());
    EXPECT_EQ(request->DownloadedBytes(), std::ssize(large));
    EXPECT_LT(request->Body().size(), 10'000u);

    EXPECT_FALSE(Download("/cut")->IsSaved());
    EXPECT_EQ(Download("/denied")->Body(), "not you");
    EXPECT_FALSE(Download("/echo", [](std::string_view start) { return !start.starts_with("GET"); })->IsSaved());
    EXPECT_TRUE(Run(WebRequest::Get("file://" + file.string()))->Body() == large);
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(file.parent_path())), 1);

    const auto unwritable = Make("GET", "/echo");
    unwritable->SetDownloadFile(file / "below a file");
    EXPECT_THAT(Run(unwritable)->ErrorText(), HasSubstr("Cannot write"));
}

/// Answers a GET and keeps the connection, but closes it on any other request without a word, as a server does that
/// ends an idle connection just as a request arrives. Counts the requests by method.
class ClosingServer {
public:
    ClosingServer() {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, 8) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw IoException("No port to listen on");
        }
        port = ntohs(address.sin_port);
        thread = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
    }
    ~ClosingServer() {
        thread.request_stop();
        thread.join();
        close(listener);
    }

    std::string Address() const { return fmt::format("http://127.0.0.1:{}/", port); }
    int Count(const std::string& method) const { return counts[method == "GET" ? 0 : 1]; }

private:
    void Serve(const std::stop_token& stop) {
        std::vector<pollfd> sockets{{.fd = listener, .events = POLLIN, .revents = 0}};
        std::map<int, std::string> received;
        while (!stop.stop_requested()) {
            if (poll(sockets.data(), sockets.size(), 20) <= 0) continue;
            if (sockets[0].revents & POLLIN) {
                sockets.push_back({.fd = accept(listener, nullptr, nullptr), .events = POLLIN, .revents = 0});
            }
            for (auto it = sockets.begin() + 1; it != sockets.end();) {
                if ((it->revents & (POLLIN | POLLHUP)) && !Read(it->fd, received[it->fd])) {
                    close(it->fd);
                    it = sockets.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto it = sockets.begin() + 1; it != sockets.end(); ++it) close(it->fd);
    }

    /// False once the connection is to be closed.
    bool Read(int connection, std::string& received) {
        char bytes[4096];
        const ssize_t count = recv(connection, bytes, sizeof bytes, 0);
        if (count <= 0) return false;
        received.append(bytes, static_cast<size_t>(count));
        if (received.find("\r\n\r\n") == received.npos) return true;
        const bool isGet = received.starts_with("GET ");
        ++counts[isGet ? 0 : 1];
        received.clear();
        if (!isGet) return false;
        constexpr std::string_view Answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
        send(connection, Answer.data(), Answer.size(), MSG_NOSIGNAL);
        return true;
    }

    int listener = socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    std::array<std::atomic<int>, 2> counts{};
    std::jthread thread;
};

TEST_F(WebRequestTest, AChangeIsNeverSentTwiceWhenItsAnswerIsLost) {
    ClosingServer closing;
    for (const char* method : {"POST", "PATCH"}) {
        EXPECT_EQ(Run(std::make_shared<WebRequest>("GET", closing.Address()))->Body(), "ok");
        const auto change = std::make_shared<WebRequest>(method, closing.Address());
        change->SetUpload({"{}", "application/json"});
        EXPECT_EQ(Run(change)->Outcome(), WebOutcome::NetworkFailure);
    }
    EXPECT_EQ(closing.Count("GET"), 2);
    EXPECT_EQ(closing.Count("POST"), 2);
}

TEST_F(WebRequestTest, ManyDownloadsShareAFewConnections) {
    std::multiset<std::string> ports;
    for (int i = 0; i < 60; ++i) {
        Make("GET", "/echo")->Send({this, [&](WebRequest& done) {
                                        ports.insert(*done.ResponseHeader("Sender-Port"));
                                    }});
    }
    ASSERT_TRUE(StepUntil([&] { return ports.size() == 60; }));
    EXPECT_LE(std::ssize(std::set(ports.begin(), ports.end())), HttpClient::MaxDownloadsPerServer);
}

TEST_F(WebRequestTest, StalledDownloadsHoldUpNoCall) {
    for (int i = 0; i < 20; ++i) Make("GET", "/stall")->Send();
    const auto call = Make("GET", "/echo");
    call->SetTimeout(10);
    EXPECT_TRUE(Run(call)->IsSuccess());
}

TEST_F(WebRequestTest, CanBeAbortedAndOutlivesItsOwner) {
    const auto stalled = Make("GET", "/stall");
    stalled->Send();
    Step(3);
    stalled->Abort();
    Step();
    EXPECT_EQ(stalled->Outcome(), WebOutcome::Aborted);
    EXPECT_TRUE(StepUntil([&] { return !engine->GetMailbox()->HasPendingWork(); }));

    const auto owner = SceneObject::Create("Screen");
    const auto orphan = Make("GET", "/echo");
    orphan->Send({owner, [] { ADD_FAILURE(); }});
    owner->DestroyImmediate();
    EXPECT_TRUE(StepUntil([&] { return orphan->IsSuccess(); }));
}

TEST_F(WebRequestTest, WithoutANetworkOnlyFilesCanBeRead) {
    const auto running = Make("GET", "/stall");
    running->Send();
    Network::OverrideReachability(Reachability::None);
    EXPECT_EQ(Run(Make("GET", "/echo"))->Outcome(), WebOutcome::NetworkFailure);
    EXPECT_EQ(running->Outcome(), WebOutcome::NetworkFailure);
    EXPECT_EQ(Run(WebRequest::Get("file://" + file.string()))->StatusCode(), 404);

    Network::OverrideReachability(Reachability::Mobile);
    EXPECT_TRUE(Run(Make("GET", "/echo"))->IsSuccess());
}

}  // namespace
}  // namespace Praxim
