#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "tools/drive/program/Journey.h"

namespace Praxim {

class LocalServer;

/// What a step does to the server's content or health; null for a step of another kind. Throws `FormatException`.
std::function<void(LocalServer&)> PrepareServerChange(const Step& step);

/// An account's stopped playthroughs, oldest first, each written as "scenario:score" or "scenario:score:correct/asked".
class ExpectedResults {
public:
    /// The account, then its results. Throws `FormatException`.
    explicit ExpectedResults(std::span<const Argument> words);

    bool AreOn(const LocalServer& server) const;
    std::string Actual(const LocalServer& server) const;

private:
    std::vector<std::string> Stored(const LocalServer& server) const;

    std::string account;
    std::vector<std::string> results;
};

}  // namespace Praxim
