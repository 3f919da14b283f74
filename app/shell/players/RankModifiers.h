#pragma once

#include <string>
#include <vector>

namespace Praxim {

template <class T>
class TypeBuilder;

/// One change of a duel rank, in star steps: positive ones bring the player closer to rank 1.
struct RankModifier {
    static void Describe(TypeBuilder<RankModifier>& type);

    std::string Type;
    int Amount = 0;
    std::string Title;
};

/// What one finished duel did to the rank.
struct RecordModifier {
    static void Describe(TypeBuilder<RecordModifier>& type);

    int RecordId = 0;
    /// The outcome: "Victory", "Defeat" or "Draw".
    std::string ResultFlag;
    std::vector<RankModifier> RankModifierList;
};

/// The finished duels against one opponent that the player has not yet been shown.
struct OpponentRankModifier {
    static void Describe(TypeBuilder<OpponentRankModifier>& type);

    int OpponentId = 0;
    bool IsOpponentBot = false;
    std::vector<RecordModifier> RecordModifierList;
};

struct RankAndStars {
    int Rank = 0;
    int Stars = 0;
    bool operator==(const RankAndStars&) const = default;
};

}  // namespace Praxim
