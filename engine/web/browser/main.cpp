// praxim-browser: draws the engine's web pages off screen. It is a program of its own so that the application neither
// loads a browser at every start nor dies with one. See engine/web/BrowserMessage.h for what it is told.

#include <csignal>
#include <cstdio>
#include <map>
#include <memory>

#include <glib-unix.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include "engine/web/browser/Page.h"

namespace Praxim {
namespace {

using Kind = BrowserMessage::Kind;

class Session {
public:
    Session() { webkit_website_data_manager_set_tls_errors_policy(Data(), WEBKIT_TLS_ERRORS_POLICY_FAIL); }

    void Handle(BrowserMessage message) {
        if (message.What == Kind::FindCookie) return FindCookie(std::move(message));
        if (message.What == Kind::Close) {
            pages.erase(message.Page);
            return;
        }
        std::shared_ptr<Page>& page = pages[message.Page];
        if (!page) page = std::make_shared<Page>(message.Page, context);
        page->Handle(std::move(message));
    }

private:
    WebKitWebsiteDataManager* Data() const { return webkit_web_context_get_website_data_manager(context); }

    void FindCookie(BrowserMessage message) {
        auto* question = new BrowserMessage(std::move(message));
        webkit_cookie_manager_get_cookies(webkit_website_data_manager_get_cookie_manager(Data()),
                                          question->Text.c_str(), nullptr, &Session::AnswerCookie, question);
    }

    static void AnswerCookie(GObject* manager, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<BrowserMessage> question(static_cast<BrowserMessage*>(data));
        BrowserMessage answer{.What = Kind::Cookie, .Numbers = question->Numbers};
        GList* cookies = webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(manager), result, nullptr);
        for (GList* entry = cookies; entry && answer.Text.empty(); entry = entry->next) {
            auto* cookie = static_cast<SoupCookie*>(entry->data);
            if (soup_cookie_get_name(cookie) == question->Detail) answer.Text = soup_cookie_get_value(cookie);
        }
        g_list_free_full(cookies, [](gpointer cookie) { soup_cookie_free(static_cast<SoupCookie*>(cookie)); });
        TellEngine(answer);
    }

    /// Ephemeral, so that no token or password is ever written to disk.
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    std::map<int, std::shared_ptr<Page>> pages;
};

gboolean OnMessage(int socket, GIOCondition, gpointer session) {
    std::optional<BrowserMessage> message = BrowserMessage::Read(socket);
    if (!message) _exit(0);
    static_cast<Session*>(session)->Handle(std::move(*message));
    return G_SOURCE_CONTINUE;
}

}  // namespace
}  // namespace Praxim

int main() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);

    // Pages are drawn in software, pixel for pixel, the same on every desktop; text arrives already composed.
    g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", true);
    g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", true);
    // Nor does the toolkit draw with the graphics driver, whose loading would hold up every first page by some 70 ms.
    g_setenv("GDK_GL", "disable", true);
    g_setenv("GDK_SCALE", "1", true);
    g_setenv("GTK_THEME", "Adwaita", true);
    g_setenv("GTK_IM_MODULE", "gtk-im-context-simple", true);
    g_setenv("NO_AT_BRIDGE", "1", true);
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fputs("praxim-browser needs a display.\n", stderr);
        return 1;
    }
    g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", 96 * 1024, "gtk-xft-rgba", "none", nullptr);

    Praxim::Session session;
    g_unix_fd_add(Praxim::EngineSocket, GIOCondition(G_IO_IN | G_IO_HUP), &Praxim::OnMessage, &session);
    gtk_main();
}
