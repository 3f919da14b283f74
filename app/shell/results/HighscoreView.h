#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/shell/overlays/UINavigation.h"
#include "app/shell/players/QuizPlayer.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/ObservableBehaviour.h"

namespace Praxim {

class Image;
class Scenario;
class HighscoreEntry;

/// A highscore list of one scope, for one scenario or for all, which always shows the user and asks the backend at
/// most once a minute. Its rows are made from a template under its object.
class HighscoreView final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<HighscoreView>& type);

    static constexpr float RefreshSeconds = 60;

    /// Without `force`, does nothing within a minute of the last request.
    void UpdateHighscores(bool force = false);
    /// Forgets the rows; with `reset`, the next update asks the backend again.
    void Clear(bool reset = false);
    void SetType(HighscoreType type) { highscoreType = type; }
    HighscoreType Type() const { return highscoreType; }
    const std::shared_ptr<Praxim::Scenario>& Scenario() const { return scenario; }
    void SetScenario(std::shared_ptr<Praxim::Scenario> value) { scenario = std::move(value); }
    /// Puts the user's current score into the user's row.
    void UpdatePlayerScore();

    const std::vector<Ref<HighscoreEntry>>& Entries() const { return highscoreEntries; }
    /// Whether a list has arrived and has no row, for the empty state.
    bool IsEmpty() const { return isEmpty; }
    /// Whether the last request failed with no rows to show.
    bool HasFailed() const { return hasFailed; }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void UpdateScores(const std::vector<HighscoreData>& rows);
    void UpdatePlacement(int placement, int);
    void DrawScores();
    void Failed();
    int UserScore() const;

    Ref<SceneObject> rowTemplate;
    Ref<SceneObject> rowParent;
    HighscoreType highscoreType = HighscoreType::Global;
    int numEntries = 5;
    bool alwaysShowMe = true;
    std::shared_ptr<Praxim::Scenario> scenario;
    std::vector<Ref<HighscoreEntry>> highscoreEntries;
    std::optional<std::vector<HighscoreData>> currentEntries;
    int currentPlacement = -1;
    bool hasPlacement = false;
    double lastFetchTime = 0;
    BoolObservable isEmpty{this, "IsEmpty"};
    BoolObservable isLoading{this, "IsLoading"};
    BoolObservable hasFailed{this, "HasFailed"};
};

/// One row of a highscore list.
class HighscoreEntry final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<HighscoreEntry>& type);

    void SetData(const HighscoreData& row, bool ranked = true);
    const HighscoreData& Data() const { return data; }
    const std::string& PlayerName() const { return playerName; }
    const std::string& Rank() const { return rank; }
    const std::string& Score() const { return score; }
    bool IsMe() const { return isMe; }
    /// The style class of the row: the user's own stands out.
    const std::string& Highlight() const { return highlight; }

private:
    /// The name and score follow a change of language.
    void OnCreated() override;
    void OnDestroyed() override;
    void ShowTexts();

    HighscoreData data;
    Ref<Image> avatarImage;
    Ref<SceneObject> rankObject;
    int avatarId = 0;
    StringObservable playerName{this, "PlayerName"};
    StringObservable department{this, "Department"};
    StringObservable score{this, "Score"};
    StringObservable rank{this, "Rank"};
    BoolObservable isMe{this, "IsMe"};
    StringObservable highlight{this, "Highlight"};
};

}  // namespace Praxim
