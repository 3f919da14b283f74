#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/web/BrowserMessage.h"

namespace Praxim {

class BrowserPage;
class BrowserProcess;
class Engine;

/// The run's web browser. Its program starts with the first page, and again with the next one after a crash. All
/// pages share its cookies, which are kept in memory only.
class Browser : public Trackable {
public:
    static Browser& Current();

    explicit Browser(Engine& engine);
    ~Browser();

    /// In a later frame `found` gets the value of a cookie that would be sent to the address; empty when there is none.
    void FindCookie(std::string address, std::string name, ActionOf<const std::string&> found);

    /// 0 while the program is not running.
    int ProcessId() const;

private:
    friend class BrowserPage;

    struct CookieQuery {
        ActionOf<const std::string&> found;
        std::shared_ptr<void> pending;
    };

    /// Starts the program if need be, and returns the page's number.
    int Open(BrowserPage& page);
    void Send(const BrowserMessage& message);

    void Update();
    void Deliver(const BrowserMessage& message);
    /// Ends the program and fails every page.
    void Abandon(const std::string& reason);

    std::unique_ptr<BrowserProcess> process;
    std::string startFailure;
    std::map<int, Ref<BrowserPage>> pages;
    std::map<int, CookieQuery> cookieQueries;
    int lastNumber = 0;
};

}  // namespace Praxim
