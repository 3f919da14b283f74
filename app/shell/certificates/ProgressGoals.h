#pragma once

#include <string>
#include <string_view>

namespace Praxim {

/// What a learner is asked to do with a scenario, or with every scenario of a category, for a certificate or a
/// scenario to open: "play Lifting", "pass Loading dock", in the language chosen. Empty when the catalogue knows
/// neither the scenario nor the category. `Kind` is any enumeration of `Played`, `Certified` and `Perfected`.
template <typename Kind>
std::string DescribeProgressGoal(Kind kind, std::string_view scenarioId, std::string_view categoryId);

namespace ProgressGoals {
std::string Describe(std::string_view token, std::string_view scenarioId, std::string_view categoryId);
}

template <typename Kind>
std::string DescribeProgressGoal(Kind kind, std::string_view scenarioId, std::string_view categoryId) {
    const char* token = kind == Kind::Played      ? "lbl_earn_played"
                        : kind == Kind::Certified ? "lbl_earn_certified"
                                                  : "lbl_earn_perfected";
    return ProgressGoals::Describe(token, scenarioId, categoryId);
}

}  // namespace Praxim
