/*
 * Loads a module's accounts.json at start and then writes deployment.json, which tells a client
 * the server's addresses and secrets. Company, product, bots, sample duels and hints are read into
 * memory anew at each start, while accounts go through AddAccount into the database, where a row
 * from an earlier start wins over the file. The constructor writes the deployment last, so a
 * failure in reading the accounts leaves that file as it was.
 */
#include "server/Site.h"

#include <fstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "server/Text.h"

namespace Praxim::Server {
namespace {

using Json = nlohmann::json;

// Runs for every account at every start, and has to leave a known one alone. The insert returns a
// row only when it took place, which tells a new id from a known one.
void AddAccount(Site& site, const Json& account) {
    const int id = account.at("id");
    const bool onboarded = account.value("onboarded", true);
    const auto text = [&](const char* name) { return account.value(name, ""); };
    // The conflict clause covers the id alone. A new id with a username that is already taken,
    // compared without regard to case, still violates the UNIQUE column.
    const bool added =
        site.Data
            .Find(R"(INSERT INTO users (id, username, password_hash, first_name, last_name, region,
                                        department, position, locale, level, avatar_id, anonymous, accepted_privacy,
                                        chose_anonymity)
                                    VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
                                    ON CONFLICT (id) DO NOTHING RETURNING id)",
                  {id, account.at("username").get<std::string>(), text("password_hash"), text("first_name"),
                   text("last_name"), text("region"), text("department"), text("position"),
                   account.value("locale", "en-US"), account.value("level", 1), account.value("avatar_id", 0),
                   account.value("anonymous", false), onboarded, onboarded})
            .has_value();
    // Without this return each start would add the sample results once more, as playthroughs has
    // no key that would stop a repeat.
    if (!added) return;
    for (const auto* kind : {"email", "phone"}) {
        if (account.contains(kind)) site.Data.AddContact(kind, account[kind].get<std::string>(), id);
    }
    if (!account.contains("results")) return;

    const auto& results = account["results"];
    const auto& scenarios = site.Module.Scenarios();
    // Results belong to scenarios by position, and the surplus of the longer list is ignored: five
    // results for three scenarios make three rows.
    for (std::size_t index = 0; index < results.size() && index < scenarios.size(); ++index) {
        const auto& result = results[index];
        // A result is an array of score, correct answers and questions: [80, 4, 5] is stored as
        // score 80 with 4 of 5 correct.
        site.Data.Query(
            R"(INSERT INTO playthroughs (user_id, scenario, state, score, correct, questions)
                           VALUES (?, ?, 'stopped', ?, ?, ?))",
            {id, scenarios[index].Token, result.at(0).get<int>(), result.at(1).get<int>(), result.at(2).get<int>()});
    }
}

}  // namespace

// Members are initialised in the order of their declaration, so Address must stay declared before
// Module, which is given the member and not the moved-from parameter.
Site::Site(const std::filesystem::path& moduleFolder, const std::filesystem::path& dataFolder, std::string address)
    : Address(std::move(address)), DataFolder(dataFolder), Data(dataFolder), Module(moduleFolder, Address) {
    const auto accounts = moduleFolder / "accounts.json";
    try {
        ReadAccounts(accounts);
    } catch (const Json::exception& failure) {
        // The JSON library's message does not say which file was read, so the path is put in
        // front.
        throw std::runtime_error(fmt::format("{}: {}", accounts.string(), failure.what()));
    }
    WriteDeployment(dataFolder / "deployment.json");
}

void Site::ReadAccounts(const std::filesystem::path& file) {
    const auto document = Json::parse(ReadFile(file));
    const auto& company = document.at("company");
    // Filled by position, so the order here must match the order of the struct's members. Keys
    // read with at() are required and throw when missing; those read with value() have a default.
    Company = {company.at("id"), company.at("name_key"), company.at("name"), company.at("feature_flags"),
               company.value("login_flows", std::vector<std::string>{"company_username_password"})};
    const auto look = company.value("look", Json::object());
    Company.Logo = look.value("logo", "");
    Company.BackgroundImage = look.value("background_image", "");
    Company.ButtonPrimary = look.value("button_primary", "");
    Company.ButtonSecondary = look.value("button_secondary", "");
    Company.BackgroundColor = look.value("background_color", "");
    const auto& product = document.at("product");
    Product = {product.at("id"), product.at("token"), product.at("title"), product.at("schedule_id")};
    // One hint for every language, or one for each.
    const auto hint = document.value("sign_in_hint", Json());
    // A missing hint is a null value, which matches neither test and leaves the map empty.
    if (hint.is_string()) SignInHints["en"] = hint;
    if (hint.is_object()) SignInHints = hint.get<std::map<std::string, std::string>>();
    for (const auto& bot : document.value("bots", Json::array())) {
        Bots.push_back({bot.at("id"), bot.at("username"), bot.value("first_name", ""), bot.value("last_name", ""),
                        bot.value("avatar_id", 0), bot.value("accuracy", 50)});
    }
    for (const auto& duel : document.value("duels", Json::array())) {
        // The presence of recipient_points decides whether the duel is resolved, not its length:
        // an empty list still counts as resolved.
        SampleDuels.push_back({duel.at("issuer"), duel.value("recipient", ""), duel.at("scenario"),
                               duel.at("issuer_points"), duel.value("recipient_points", std::vector<int>{}),
                               duel.contains("recipient_points")});
    }
    // One transaction spans all accounts. An account stored without its contacts and results would
    // count as known at the next start, and AddAccount would never complete it.
    Data.Transaction([&] {
        for (const auto& account : document.at("accounts")) AddAccount(*this, account);
    });
}

void Site::WriteDeployment(const std::filesystem::path& file) {
    Json deployment{
        {"backendUrl", Address + "/api"},
        {"releaseCandidateBackendUrl", Address + "/api"},
        {"stagingBackendUrl", Address + "/api"},
        {"contentUrl", Address},
        {"loginUrl", Address + "/login"},
        {"stagingLoginUrl", Address + "/login"},
        {"identityLoginUrl", Address + "/identity/login"},
        {"identityRedirectUrl", Address + "/identity/done"},
        {"singleSignOnUrl", Address + "/sso"},
        {"legacyApiUrl", Address + "/legacy"},
        {"analyticsUrl", Address + "/analytics"},
        {"privacyPolicyUrl", Address + "/privacy"},
        {"probeUrl", Address + "/probe"},
        {"pingAddress", "127.0.0.1"},
        {"supportEmail", "support@example.com"},
        {"makersUrl", Address + "/makers"},
        {"makersUserPagesUrl", Address + "/makers/users/"},
        {"bugReportEmail", "bugs@example.com"},
        {"consoleUnlockCode", "WarehouseShelving042"},
    };
    // Each secret becomes a key beside the addresses, under its name in the table. One named like
    // a key above would replace it.
    for (const auto& secret : Data.Query("SELECT * FROM secrets"))
        deployment[secret.Text("name")] = secret.Text("value");

    // The text goes to a draft in the same folder, which is then renamed over the target, so that
    // a reader meets the old file or the whole new one but no half-written one. std::endl flushes,
    // so a failed write shows in the stream's state before the rename.
    const auto draft = file.string() + ".new";
    if (!(std::ofstream(draft) << deployment.dump(2) << std::endl)) throw std::runtime_error("Cannot write " + draft);
    std::filesystem::rename(draft, file);
}

}  // namespace Praxim::Server
