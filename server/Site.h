#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "server/Content.h"
#include "server/Store.h"

namespace Praxim::Server {

/// The one company and module that a server stands in for, with what all routes share. Outlives the routes.
class Site {
public:
    /// Reads accounts.json, stores the accounts that are new, and writes deployment.json into the data folder.
    Site(const std::filesystem::path& moduleFolder, const std::filesystem::path& dataFolder, std::string address);

    std::string Address;
    std::filesystem::path DataFolder;
    Store Data;
    Content Module;

    struct {
        int Id = 0;
        std::string Key;
        std::string Name;
        std::vector<std::string> FeatureFlags;
        /// The backend's names of the ways to sign in that the company offers, the usual one first.
        std::vector<std::string> LoginFlows;
        /// The company's look on the sign-in screen: colour codes, and pictures by their path in the module.
        std::string Logo, BackgroundImage, ButtonPrimary, ButtonSecondary, BackgroundColor;
    } Company;

    struct {
        int Id = 0;
        std::string Token;
        std::string Title;
        int ScheduleId = 0;
    } Product;

    /// The duel opponents that are no account. Their ids are above every account's.
    struct Bot {
        int Id = 0;
        std::string Username;
        std::string FirstName;
        std::string LastName;
        int AvatarId = 0;
        /// How many answers in a hundred it gets right.
        int Accuracy = 50;
    };
    std::vector<Bot> Bots;

    /// A duel that the module starts with: points per question of the scenario for each side, and no recipient for
    /// one in the pool of random duels.
    struct SampleDuel {
        std::string Issuer;
        std::string Recipient;
        std::string Scenario;
        std::vector<int> IssuerPoints;
        std::vector<int> RecipientPoints;
        bool Resolved = false;
    };
    std::vector<SampleDuel> SampleDuels;

    /// What the sign-in pages say about the account to try.
    /// By language ("en", "nb"); English stands in for a language that has none.
    std::map<std::string, std::string> SignInHints;

private:
    void ReadAccounts(const std::filesystem::path& file);
    void WriteDeployment(const std::filesystem::path& file);
};

}  // namespace Praxim::Server
