/*
 * Runs one browser program on behalf of many pages. Once a frame Update collects the program's
 * mail, and Deliver hands a cookie answer to its query by ticket and other news to a page by
 * number. Tickets and page numbers come from the same counter. A failed start or a dead program
 * leads to Abandon, which empties both maps, so that the next Open begins afresh.
 */
#include "engine/web/Browser.h"

#include "engine/core/Logger.h"
#include "engine/scene/Background.h"
#include "engine/scene/Engine.h"
#include "engine/web/BrowserPage.h"
#include "engine/web/BrowserProcess.h"

namespace Praxim {

using Kind = BrowserMessage::Kind;

Browser& Browser::Current() {
    return Engine::Current().State<Browser>();
}

Browser::Browser(Engine& engine) {
    engine.On(FramePhase::Devices, {this, &Browser::Update});
}

Browser::~Browser() = default;

void Browser::FindCookie(std::string address, std::string name, ActionOf<const std::string&> found) {
    Mailbox& mailbox = *Engine::Current().GetMailbox();
    if (!process) return mailbox.Post(Detached([found] { found(""); }));
    // The entry holds the mailbox's work handle until the query is answered or abandoned.
    cookieQueries[++lastNumber] = {std::move(found), mailbox.BeginWork()};
    Send({.What = Kind::FindCookie, .Numbers = {lastNumber}, .Text = std::move(address), .Detail = std::move(name)});
}

int Browser::ProcessId() const {
    return process ? process->Id() : 0;
}

int Browser::Open(BrowserPage& page) {
    try {
        if (!process) process = std::make_unique<BrowserProcess>();
    } catch (const IoException& exception) {
        // Held until the next Update, because the page that calls Open has yet to store its
        // number. The page is still entered below, so that Abandon can reach it.
        startFailure = exception.what();
    }
    pages[++lastNumber] = page;
    return lastNumber;
}

void Browser::Send(const BrowserMessage& message) {
    if (process) process->Send(message);
}

void Browser::Update() {
    if (!startFailure.empty()) return Abandon(std::exchange(startFailure, {}));
    if (!process) return;

    const BrowserProcess::Mail mail = process->Exchange();
    for (const BrowserMessage& message : mail.Messages) Guarded([&] { Deliver(message); });
    if (mail.IsLast) return Abandon("The browser has ended");

    std::erase_if(pages, [](const auto& entry) { return !entry.second; });
    // A copy is walked, since Watch can change the map through Abandon or through a callback that
    // opens a page.
    for (const auto& [number, page] : std::map(pages)) {
        if (page) Guarded([&] { page->Watch(); });
    }
}

void Browser::Deliver(const BrowserMessage& message) {
    if (message.What == Kind::Cookie) {
        // The query is taken out before its callback runs, so a repeated or unknown ticket finds
        // nothing.
        if (const auto query = cookieQueries.extract(message.Numbers[0])) query.mapped().found(message.Text);
    } else if (const auto entry = pages.find(message.Page); entry != pages.end() && entry->second) {
        entry->second->Receive(message);
    }
}

void Browser::Abandon(const std::string& reason) {
    process.reset();
    // Moved out first, so that a callback asking for another cookie adds to the new map and not to
    // the one being walked.
    const auto queries = std::exchange(cookieQueries, {});
    for (const auto& [number, page] : std::exchange(pages, {})) {
        if (page) page->Lose(reason);
    }
    for (const auto& [ticket, query] : queries) Guarded([&] { query.found(""); });
}

}  // namespace Praxim
