/*
 * Checks an address against a short list of schemes, then gives it either to the observer or to a
 * new `xdg-open` process. Both the observer and the started processes are kept in the current
 * engine's `BrowserState`.
 */
#include "engine/net/SystemBrowser.h"

#include <algorithm>
#include <list>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/net/Url.h"
#include "engine/platform/ChildProcess.h"
#include "engine/scene/Engine.h"

namespace Praxim::SystemBrowser {
namespace {

constexpr std::string_view Schemes[] = {"http", "https", "mailto", "tel", "market"};

struct BrowserState {
    ActionOf<const std::string&> observer;
    std::list<ChildProcess> openers;
};

}  // namespace

bool Open(const std::string& address) {
    // The trimmed text is what gets checked and also what is handed on, so the two cannot differ.
    const std::string trimmed(Strings::Trim(address));
    if (std::ranges::count(Schemes, Url::SchemeOf(trimmed)) == 0) {
        Logger::Warning(fmt::format("Will not open \"{}\": it is not a link.", Url::WithoutQuery(trimmed)));
        return false;
    }
    auto& state = Engine::Current().State<BrowserState>();
    if (state.observer) {
        state.observer(trimmed);
        return true;
    }
    // Finished openers are cleared away here, at the next call, rather than when they end.
    state.openers.remove_if([](ChildProcess& opener) { return !opener.IsRunning(); });
    // Nothing waits for `xdg-open`, so its exit code does not show in the result.
    return Guarded([&] { state.openers.emplace_back(std::vector<std::string>{"xdg-open", trimmed}); });
}

void Intercept(ActionOf<const std::string&> observer) {
    Engine::Current().State<BrowserState>().observer = std::move(observer);
}

}  // namespace Praxim::SystemBrowser
