/*
 * Keeps one offline result in the preferences behind a waiting flag: SavePlaythrough sets the
 * flag, and GetOfflineData reads the stored values and clears it. The values themselves stay
 * stored, but without the flag they are not given out. The running LegacyPlaythrough is separate
 * and lives in the engine's state.
 */
#include "framework/services/storage/OfflinePlaythrough.h"

#include "engine/core/Strings.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Engine.h"
#include "framework/services/config/App.h"

namespace Praxim {
namespace {

constexpr auto WaitingKey = "HasOfflinePlaythrough";
constexpr auto HighScoreKey = "OfflineHighScore";
/// This company's modules have no second mood.
constexpr auto TwoMoodCompany = "brindle";

std::vector<std::string> ReadList(std::string_view key) {
    const std::string text = Preferences::Current().GetString(key);
    const std::vector<std::string_view> pieces = Strings::Split(text, ';');
    // The pieces point into text, so they are copied into strings before it goes out of scope.
    return {pieces.begin(), pieces.end()};
}

}  // namespace

void OfflinePlaythrough::SavePlaythrough(int highScore) {
    Preferences& store = Preferences::Current();
    store.SetInt(HighScoreKey, highScore);
    store.SetInt(WaitingKey, 1);
    store.Save();
}

bool OfflinePlaythrough::HasOfflinePlaythrough() {
    return Preferences::Current().GetInt(WaitingKey) > 0;
}

std::optional<OfflineData> OfflinePlaythrough::GetOfflineData() {
    if (!HasOfflinePlaythrough()) return std::nullopt;
    OfflineData data{.Score = Preferences::Current().GetInt(HighScoreKey),
                     .Achievements = ReadList("OfflineAchievements"),
                     .Scores = ReadList("OfflineScores")};

    std::vector<std::string> moods = ReadList("OfflineMoods");
    // Padding to three first makes the insert position valid. With "4;7" stored, the list becomes
    // 4, 7 and an empty piece; for the two-mood company the insert gives 4, 0, 7, and the surplus
    // fourth is not read.
    moods.resize(data.Moods.size());
    if (App::Info::ClientCompanyName() == TwoMoodCompany) moods.insert(moods.begin() + 1, "0");
    for (size_t i = 0; i < data.Moods.size(); ++i) data.Moods[i] = Strings::ParseNumber<int>(moods[i]).value_or(0);

    Preferences::Current().SetInt(WaitingKey, 0);
    return data;
}

LegacyPlaythrough& LegacyPlaythrough::Current() {
    return Engine::Current().State<LegacyPlaythrough>();
}

}  // namespace Praxim
