#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
class Server;
}

namespace Praxim::Server {

using Fields = std::map<std::string, std::string>;

struct Request {
    /// Empty when absent. The name is in lower case.
    std::string Header(const std::string& name) const;
    /// A value of the query or of a posted form; empty when absent.
    std::string Parameter(const std::string& name) const;

    std::string Method;
    std::string Path;
    /// What the route's "*" stands for.
    std::string Rest;
    std::string Body;
    Fields Headers;
    Fields Parameters;

    /// A part of a posted multipart form that holds a file.
    struct File {
        std::string Name;
        std::string ContentType;
        std::string Content;
    };
    /// The file parts of a posted multipart form, by the part's name.
    std::map<std::string, File> Files;
};

struct Response {
    static Response Redirect(const std::string& address, const Fields& query = {});

    int Status = 200;
    std::string ContentType = "text/plain";
    std::string Body;
    Fields Headers;
};

/// Thrown by a handler to answer with an error status.
struct Refusal : std::runtime_error {
    Refusal(int status, const std::string& message) : std::runtime_error(message), Status(status) {}

    int Status;
};

/// A refusal whose body the route gives itself, for clients that read more than the status.
struct RefusalWith : Refusal {
    RefusalWith(int status, std::string body) : Refusal(status, "Refused"), Body(std::move(body)) {}

    std::string Body;
};

/// How a request is made to fail, for tests.
enum class Fault {
    None,
    /// Not carried out; the connection is cut.
    Refused,
    /// Not carried out; answered with status 500.
    Error,
    /// Not carried out; the connection stays open and silent.
    Stalled,
    /// Carried out; the connection is cut.
    Lost,
};

/// Serves HTTP on the loopback interface and prints a line for each request. Handlers run one at a time.
class HttpServer {
public:
    using Handler = std::function<Response(const Request&)>;

    /// What begins the lines printed about a stalled request ("~ holds GET /probe"): once its answer is held back, and
    /// once the other end has given up on it.
    static constexpr std::string_view Holding = "~ holds ", LetGo = "~ lets go ";

    /// Takes the port at once; 0 picks a free one.
    explicit HttpServer(int port);
    ~HttpServer();

    const std::string& Address() const { return address; }

    /// A path that ends in "*" matches all that begins like it. The first match answers; GET answers HEAD too.
    void Add(std::string method, std::string path, Handler handler);

    /// Asked before each request, with its method and path as in "GET /probe".
    void SetFaults(std::function<Fault(const std::string& request)> choose) { faults = std::move(choose); }

    /// Serves until the process ends.
    void Run();

private:
    struct Route {
        std::string Method;
        std::string Path;
        Handler Answer;
    };

    Response Dispatch(Request request) const;

    std::unique_ptr<httplib::Server> server;
    int listener = -1;
    std::string address;
    std::vector<Route> routes;
    std::function<Fault(const std::string&)> faults = [](const std::string&) { return Fault::None; };
    std::mutex answering;
};

}  // namespace Praxim::Server
