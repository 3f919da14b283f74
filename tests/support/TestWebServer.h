#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

namespace Praxim {

/// A web server on a free loopback port, for tests of how the engine copes with what servers do. Its handlers run on
/// its own threads. Out of the box it answers:
///
///     /stall    nothing, for as long as the server lives
///     /cut      half of the body that it announces
class TestWebServer {
public:
    /// With `SelfSigned` it speaks HTTPS under a certificate that nobody vouches for.
    enum class Security { Plain, SelfSigned };

    explicit TestWebServer(Security security = Security::Plain);
    ~TestWebServer();

    /// Add every route before the first call of `Address`.
    httplib::Server& Routes() { return *server; }
    void Serve(const std::string& path, std::string content, std::string type = "text/html");
    /// For handlers: returns when the server is about to end.
    void Hang();

    std::string Address(const std::string& path);

    /// An address at which nothing listens.
    static constexpr char Refused[] = "http://127.0.0.1:1/";

private:
    std::unique_ptr<httplib::Server> server;
    std::string origin;
    std::mutex mutex;
    std::condition_variable changed;
    bool ending = false;
    std::jthread thread;
};

}  // namespace Praxim
