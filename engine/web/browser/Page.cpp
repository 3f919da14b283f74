#include "engine/web/browser/Page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include "engine/platform/Handles.h"
#include "engine/web/browser/Events.h"

namespace Praxim {
namespace {

using Kind = BrowserMessage::Kind;

constexpr unsigned PictureIntervalMs = 16;
constexpr unsigned InputPatienceMs = 1000;
/// Our scripts run apart from the page's, which can neither see nor change them.
constexpr char ScriptWorld[] = "praxim";

/// A list of choices would open as a window of its own, outside the application's. This unfolds it within the page.
constexpr char UnfoldChoices[] = R"(
    addEventListener('mousedown', event => {
        const list = event.target;
        if (!(list instanceof HTMLSelectElement) || list.multiple || list.size > 1) return;
        event.preventDefault();
        const height = list.style.height, done = new AbortController();
        list.style.height = 'auto';
        list.size = Math.max(2, Math.min(list.length, 6));
        list.focus();
        const fold = () => { done.abort(); list.removeAttribute('size'); list.style.height = height; };
        list.addEventListener('blur', fold, {signal: done.signal});
        list.addEventListener('mousedown', () => {
            list.addEventListener('click', click => click.target !== list && fold(), {signal: done.signal});
        }, {signal: done.signal});
    }, true);
)";

/// A drag of a link, a picture or a selection would leave the page as the desktop's own, its picture following the real
/// pointer and taking its clicks, though nothing outside the page could take what it carries. So none begins.
constexpr char KeepDragsInside[] = "addEventListener('dragstart', event => event.preventDefault(), true);";

/// Which form the page last sent, unless its own script held it back: sending it again after a failure is a retry that
/// keeps what was typed in it, which the page holds and nothing else does.
constexpr char RememberSentForm[] = R"(
    addEventListener('submit', event => {
        if (!event.defaultPrevented) globalThis.sentForm = event.target;
    });
)";

/// Whether the form of `RememberSentForm` is still on show, and sent again. Sent from here the page's own script does
/// not see it go, which after a failure may still hold back a second sending.
constexpr char SendFormAgain[] = R"(
    (() => {
        const form = globalThis.sentForm;
        if (!(form instanceof HTMLFormElement) || !form.isConnected) return false;
        form.submit();
        return true;
    })()
)";

/// Frames begin their lives at the two blank addresses.
bool MayVisit(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://") || address == "about:blank" ||
           address == "about:srcdoc";
}

/// WebKit refuses a user agent in which a word begins with a slash, unless that stands in a comment.
std::string AcceptableUserAgent(std::string agent) {
    const size_t odd = agent.find(" /");
    return odd == agent.npos ? agent : agent.insert(odd, " (") + ")";
}

/// The languages of the "Accept-Language" header, from a list such as "nb-NO,en": the context's, and the header itself,
/// each after the first a tenth less preferred than the one before it.
std::string SetLanguages(WebKitWebContext* context, const std::string& list) {
    const Owned<gchar*, g_strfreev> languages(g_strsplit(list.c_str(), ",", -1));
    std::string header;
    int place = 0;
    for (gchar** language = languages.get(); *language; ++language) {
        g_strstrip(*language);
        if (**language == '\0') continue;
        if (place > 0) header += ',';
        header += *language;
        if (place > 0) {
            char weight[16];
            std::snprintf(weight, sizeof weight, ";q=%.2f", std::max(0.1, 1 - 0.1 * place));
            header += weight;
        }
        ++place;
    }
    webkit_web_context_set_preferred_languages(context, languages.get());
    return header;
}

WebKitWebView* MakeView(WebKitWebContext* context) {
    auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_fullscreen(settings, false);
    webkit_settings_set_enable_smooth_scrolling(settings, false);

    for (const char* source : {UnfoldChoices, KeepDragsInside, RememberSentForm}) {
        const Owned<WebKitUserScript, webkit_user_script_unref> script(webkit_user_script_new_for_world(
            source, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, ScriptWorld,
            nullptr, nullptr));
        webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), script.get());
    }
    return view;
}

}  // namespace

void TellEngine(const BrowserMessage& message) {
    const std::string bytes = message.Encode();
    for (std::string_view rest = bytes; !rest.empty();) {
        const ssize_t sent = TEMP_FAILURE_RETRY(send(EngineSocket, rest.data(), rest.size(), MSG_NOSIGNAL));
        if (sent < 0) _exit(0);
        rest.remove_prefix(sent);
    }
}

struct Page::Signals {
    static void Connect(Page& page) {
        const auto on = [&](gpointer source, const char* signal, auto* handler) {
            g_signal_connect(source, signal, G_CALLBACK(handler), &page);
        };
        on(page.window, "damage-event", Damaged);
        on(page.view, "load-changed", LoadChanged);
        on(page.view, "load-failed", LoadFailed);
        on(page.view, "notify::estimated-load-progress", Progressed);
        on(page.view, "web-process-terminated", Terminated);
        on(page.view, "decide-policy", Decide);
        on(page.view, "create", NewWindow);

        // Each of these would open a window outside the application's.
        for (const char* signal : {"context-menu", "run-file-chooser", "run-color-chooser", "print"}) {
            on(page.view, signal, +[]() -> gboolean { return true; });
        }
        on(
            page.view, "show-option-menu", +[](WebKitWebView*, WebKitOptionMenu* menu) -> gboolean {
                webkit_option_menu_close(menu);
                return true;
            });
    }

    static gboolean Damaged(GtkWidget*, GdkEvent*, Page* page) {
        page->SchedulePicture();
        return true;
    }

    static void LoadChanged(WebKitWebView* view, WebKitLoadEvent event, Page* page) {
        if (event == WEBKIT_LOAD_STARTED) {
            page->awaitingStart = page->failed = false;
            page->keptFormStatus = 0;
        }
        if (event != WEBKIT_LOAD_FINISHED) return page->Report(Kind::Loading, webkit_web_view_get_uri(view));
        if (page->failed) return;

        WebKitWebResource* resource = webkit_web_view_get_main_resource(view);
        WebKitURIResponse* response = resource ? webkit_web_resource_get_response(resource) : nullptr;
        const int status = response ? static_cast<int>(webkit_uri_response_get_status_code(response)) : 0;
        page->Report(Kind::Finished, webkit_web_view_get_uri(view), status, status ? "" : "There is no page");
    }

    static gboolean LoadFailed(WebKitWebView*, WebKitLoadEvent, const char* address, GError* error, Page* page) {
        page->failed = true;
        const int kept = std::exchange(page->keptFormStatus, 0);
        if (kept &&
            g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
            page->awaitingStart = false;
            page->Report(Kind::Finished, address, kept, "The server failed to take the form");
        } else if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) {
            page->Report(Kind::Cancelled, address);
        } else {
            page->awaitingStart = false;
            page->Report(Kind::Finished, address, 0, error->message);
        }
        return true;
    }

    static void Progressed(WebKitWebView* view, GParamSpec*, Page* page) {
        if (!page->failed && webkit_web_view_get_estimated_load_progress(view) < 1) page->Report(Kind::Loading, "");
    }

    static void Terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, Page* page) {
        page->failed = true;
        if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
        page->awaitingStart = false;
        page->Report(Kind::Finished, "", 0, "The page has crashed");
    }

    static gboolean Decide(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, Page* page) {
        bool allowed = false;
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
            auto* answer = WEBKIT_RESPONSE_POLICY_DECISION(decision);
            allowed = webkit_response_policy_decision_is_mime_type_supported(answer) && !KeepsFormFrom(*page, answer);
        } else {
            auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
            allowed = MayVisit(TargetOf(webkit_navigation_policy_decision_get_navigation_action(navigation)));
        }
        // Saying yes outright also keeps an attachment from being saved to disk.
        allowed ? webkit_policy_decision_use(decision) : webkit_policy_decision_ignore(decision);
        return true;
    }

    /// Where the engine asks for it, a server that fails to take a form sent from the page leaves the form on show,
    /// filled in, to be sent again: its page of failure would replace what was typed. The failure is reported with the
    /// server's status.
    static bool KeepsFormFrom(Page& page, WebKitResponsePolicyDecision* answer) {
        if (!page.keepsFailedForms) return false;
        const int status =
            static_cast<int>(webkit_uri_response_get_status_code(webkit_response_policy_decision_get_response(answer)));
        const char* method = webkit_uri_request_get_http_method(webkit_response_policy_decision_get_request(answer));
        if (status < 500 || !method || std::strcmp(method, "POST") != 0 ||
            !webkit_response_policy_decision_is_main_frame_main_resource(answer)) {
            return false;
        }
        page.keptFormStatus = status;
        return true;
    }

    /// There is one window, so what asks for another replaces the page.
    static GtkWidget* NewWindow(WebKitWebView* view, WebKitNavigationAction* action) {
        const std::string_view target = TargetOf(action);
        if (target.starts_with("http") && MayVisit(target)) webkit_web_view_load_uri(view, target.data());
        return nullptr;
    }

    static const char* TargetOf(WebKitNavigationAction* action) {
        return webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    }

    static gboolean PictureDue(gpointer self) {
        auto& page = *static_cast<Page*>(self);
        page.pictureTimer = 0;
        page.SendPicture();
        return G_SOURCE_REMOVE;
    }

    static gboolean InputOverdue(gpointer self) {
        auto& page = *static_cast<Page*>(self);
        page.inputTimer = 0;
        page.FeedInput();
        return G_SOURCE_REMOVE;
    }

    struct InputWait {
        std::weak_ptr<Page> page;
        unsigned timer;
        int roundsLeft;
    };

    static void AwaitInput(Page& page, int rounds) {
        webkit_web_view_evaluate_javascript(page.view, "0", -1, ScriptWorld, nullptr, nullptr, &InputTaken,
                                            new InputWait{page.weak_from_this(), page.inputTimer, rounds - 1});
    }

    static void InputTaken(GObject*, GAsyncResult*, gpointer data) {
        const std::unique_ptr<InputWait> wait(static_cast<InputWait*>(data));
        const std::shared_ptr<Page> page = wait->page.lock();
        if (!page || page->inputTimer != wait->timer) return;
        if (wait->roundsLeft > 0) return AwaitInput(*page, wait->roundsLeft);
        g_clear_handle_id(&page->inputTimer, g_source_remove);
        page->FeedInput();
    }

    struct Resending {
        std::weak_ptr<Page> page;
        int turn;
        std::string address;
    };

    static void Resent(GObject* view, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<Resending> resending(static_cast<Resending*>(data));
        const Owned<JSCValue, g_object_unref> sent(
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr));
        const std::shared_ptr<Page> page = resending->page.lock();
        if (!page || page->turn != resending->turn) return;
        if (!sent || !jsc_value_to_boolean(sent.get())) page->Load(resending->address);
    }
};

Page::Page(int number, WebKitWebContext* context)
    : number(number), window(gtk_offscreen_window_new()), view(MakeView(context)) {
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    Signals::Connect(*this);
    gtk_widget_show_all(window);
    Events::Focus(GTK_WIDGET(view));
}

Page::~Page() {
    g_clear_handle_id(&pictureTimer, g_source_remove);
    g_clear_handle_id(&inputTimer, g_source_remove);
    g_signal_handlers_disconnect_by_data(view, this);
    g_signal_handlers_disconnect_by_data(window, this);
    gtk_widget_destroy(window);
}

void Page::Handle(BrowserMessage message) {
    if (message.What == Kind::Configure) return Configure(message);
    if (message.What != Kind::Load && message.What != Kind::Stop && message.What != Kind::Resend) {
        input.push_back(std::move(message));
        return FeedInput();
    }

    turn = message.Numbers[0];
    keepsFailedForms = message.Numbers[1] != 0;
    awaitingStart = true;
    input.clear();
    if (!webkit_web_view_get_is_web_process_responsive(view)) webkit_web_view_terminate_web_process(view);
    if (message.What == Kind::Stop) return webkit_web_view_stop_loading(view);
    if (message.What == Kind::Load) return Load(message.Text);
    webkit_web_view_evaluate_javascript(view, SendFormAgain, -1, ScriptWorld, nullptr, nullptr, &Signals::Resent,
                                        new Signals::Resending{weak_from_this(), turn, std::move(message.Text)});
}

void Page::Load(const std::string& address) {
    // Going to another place in the same page is not a load, and would never be reported.
    const char* current = webkit_web_view_get_uri(view);
    const size_t fragment = address.find('#');
    if (current && fragment != address.npos && std::strncmp(current, address.c_str(), fragment) == 0) {
        webkit_web_view_terminate_web_process(view);
    }
    const Owned<WebKitURIRequest, g_object_unref> request(webkit_uri_request_new(address.c_str()));
    SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request.get());
    if (headers && !acceptLanguage.empty()) {
        soup_message_headers_replace(headers, "Accept-Language", acceptLanguage.c_str());
    }
    webkit_web_view_load_request(view, request.get());
}

void Page::Configure(const BrowserMessage& message) {
    const auto [width, height, zoom, shown] = message.Numbers;
    gtk_widget_set_size_request(GTK_WIDGET(view), width, height);
    gtk_window_resize(GTK_WINDOW(window), width, height);
    webkit_web_view_set_zoom_level(view, std::clamp(zoom / 1000.0, 0.25, 8.0));
    webkit_settings_set_user_agent(webkit_web_view_get_settings(view), AcceptableUserAgent(message.Text).c_str());
    if (!message.Detail.empty()) acceptLanguage = SetLanguages(webkit_web_view_get_context(view), message.Detail);
    onShow = shown;
    SchedulePicture();
}

void Page::Report(Kind kind, const char* address, int status, const char* reason) {
    if (!awaitingStart) TellEngine({kind, number, {turn, status}, address ? address : "", reason});
}

void Page::SchedulePicture() {
    if (onShow && !pictureTimer) pictureTimer = g_timeout_add(PictureIntervalMs, &Signals::PictureDue, this);
}

void Page::SendPicture() {
    const int width = gtk_widget_get_allocated_width(window), height = gtk_widget_get_allocated_height(window);
    BrowserMessage message{Kind::Picture, number, {width, height}, std::string(size_t{4} * width * height, '\0')};
    std::string& bytes = message.Text;
    {
        const Owned<cairo_surface_t, cairo_surface_destroy> target(cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(bytes.data()), CAIRO_FORMAT_ARGB32, width, height, 4 * width));
        const Owned<cairo_t, cairo_destroy> painter(cairo_create(target.get()));
        cairo_set_source_rgb(painter.get(), 1, 1, 1);
        cairo_paint(painter.get());
        cairo_set_source_surface(painter.get(), gtk_offscreen_window_get_surface(GTK_OFFSCREEN_WINDOW(window)), 0, 0);
        cairo_paint(painter.get());
    }
    // Cairo puts blue first.
    for (char* pixel = bytes.data(); pixel != bytes.data() + bytes.size(); pixel += 4) std::swap(pixel[0], pixel[2]);
    TellEngine(message);
}

// WebKit queues pointer and key events apart, so text could overtake the tap that chose its field. Each message
// therefore waits until the page has answered as many empty scripts as the one before made events.
void Page::FeedInput() {
    if (inputTimer || input.empty()) return;
    BrowserMessage message = std::move(input.front());
    input.pop_front();

    GtkWidget* widget = GTK_WIDGET(view);
    const std::string& text = message.Text;
    if (message.What == Kind::Key) {
        Events::Key(widget, gdk_keyval_from_name(text.c_str()), message.Numbers[0], message.Numbers[1]);
    } else if (message.What == Kind::Paste) {
        webkit_web_view_execute_editing_command_with_argument(view, "InsertText", text.c_str());
    } else if (message.What != Kind::Type) {
        Events::Pointer(widget, message, buttonDown);
        if (message.What == Kind::PointerDown || message.What == Kind::PointerUp)
            buttonDown = message.What == Kind::PointerDown;
    } else if (!text.empty() && g_utf8_validate_len(text.data(), text.size(), nullptr)) {
        Events::Key(widget, gdk_unicode_to_keyval(g_utf8_get_char(text.c_str())));
        input.push_front({.What = Kind::Type, .Text = g_utf8_next_char(text.c_str())});
    }

    inputTimer = g_timeout_add(InputPatienceMs, &Signals::InputOverdue, this);
    Signals::AwaitInput(*this, message.What == Kind::PointerMove ? 1 : 2);
}

}  // namespace Praxim
