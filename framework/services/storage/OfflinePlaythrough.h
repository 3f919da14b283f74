#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Praxim {

struct OfflineData {
    /// 0 for one that is not stored.
    std::array<int, 3> Moods{};
    int Score = 0;
    std::vector<std::string> Achievements;
    std::vector<std::string> Scores;
};

/// The older module format's one playthrough without a connection, kept in the preferences until it is fetched.
namespace OfflinePlaythrough {

void SavePlaythrough(int highScore);
bool HasOfflinePlaythrough();
/// Gives it once.
std::optional<OfflineData> GetOfflineData();

}  // namespace OfflinePlaythrough

/// The running playthrough of the older module format.
struct LegacyPlaythrough {
    static LegacyPlaythrough& Current();
    static void ClearData() { Current() = {}; }

    int PlaythroughId = 0;
    bool Recover = false;
    bool HasPlayed = false;
    bool IsCertified = false;
    float Score = 0;
    int PlayTime = 0;
    int TotalTime = 0;
    bool TimedOut = false;
    int HighScore = 0;
};

}  // namespace Praxim
