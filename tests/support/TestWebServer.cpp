/*
 * Runs an httplib server on a loopback port, over plain HTTP or over HTTPS with a certificate made
 * on the spot. The constructor binds the port, so the origin is known before anything is served,
 * and the first call of `Address` starts the thread that listens. Stalled handlers wait in `Hang`
 * for a flag that the destructor raises before it stops the server.
 */
#include "tests/support/TestWebServer.h"

#include <fmt/format.h>

#include "engine/platform/Handles.h"

namespace Praxim {
namespace {

std::unique_ptr<httplib::Server> MakeSelfSignedServer() {
    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    const Owned<X509, X509_free> certificate(X509_new());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // The issuer is the subject itself, and the key that signs is the certificate's own: that
    // makes it self-signed.
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // Signing comes last because the signature covers the fields set above.
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

}  // namespace

TestWebServer::TestWebServer(Security security)
    : server(security == Security::Plain ? std::make_unique<httplib::Server>() : MakeSelfSignedServer()) {
    server->set_keep_alive_timeout(1).set_keep_alive_max_count(1000).set_tcp_nodelay(true);
    // A handler held in `Hang` occupies its thread, so the pool needs others to answer further
    // requests meanwhile.
    server->new_task_queue = [] { return new httplib::ThreadPool(16); };
    server->Get("/stall", [this](const auto&, auto&) { Hang(); });
    server->Get("/cut", [](const auto&, httplib::Response& response) {
        // Eight bytes are announced and four written at offset 0. The next call comes with offset
        // 4 and returns false, which breaks the transfer off halfway.
        response.set_content_provider(8, "text/html", [](size_t offset, size_t, httplib::DataSink& sink) {
            return offset == 0 && sink.write("half", 4);
        });
    });
    origin = fmt::format("{}://127.0.0.1:{}", security == Security::Plain ? "http" : "https",
                         server->bind_to_any_port("127.0.0.1"));
}

TestWebServer::~TestWebServer() {
    Address("");  // The socket is closed only by a server that has run.
    {
        // Changing the flag under the mutex keeps a handler from missing the notification between
        // its check and its wait.
        const std::lock_guard lock(mutex);
        ending = true;
    }
    changed.notify_all();
    // The handlers have been released by now, so the listening thread can finish. It is declared
    // last and therefore joined first, while the other members still exist.
    server->stop();
}

void TestWebServer::Serve(const std::string& path, std::string content, std::string type) {
    server->Get(path, [content = std::move(content), type = std::move(type)](const auto&, httplib::Response& response) {
        response.set_content(content, type);
    });
}

void TestWebServer::Hang() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return ending; });
}

std::string TestWebServer::Address(const std::string& path) {
    if (!thread.joinable()) {
        // Returning only once the server runs lets a request go out at once, and lets the
        // destructor's `stop` take effect.
        thread = std::jthread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::yield();
    }
    return origin + path;
}

}  // namespace Praxim
