#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/overlays/OverlayPanel.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class Article;
class HighscoreView;
class MediaPanel;
class MinigameContainer;
class Scenario;
class StarsPanel;
class TabPage;
class TabView;
class TwoStatePanel;

/// One article to read before a scenario, in the introduction's list. A tap opens it and counts it as read.
class ScenarioArticle final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<ScenarioArticle>& type);

    void SetArticle(std::shared_ptr<Praxim::Article> article, bool obligatory);
    void ClickArticle();

    const std::string& ButtonText() const { return buttonText; }
    const std::shared_ptr<Praxim::Article>& Article() const { return article; }

private:
    StringObservable buttonText{this, "ButtonText"};
    std::shared_ptr<Praxim::Article> article;
};

/// The overlay that opens a chosen scenario: its name, description and picture or video, the learner's stars and
/// score, badges for new, completed and certified, what to read first, the highscores, and the play button. A
/// scenario whose container says so starts at once instead. A locked scenario is shown, but never started.
class ScenarioIntroductionPanel final : public OverlayPanel {
public:
    static constexpr const char* skipIntroKey = "SkipIntro";
    static constexpr const char* isComplianceKey = "IsCompliance";

    static void Describe(TypeBuilder<ScenarioIntroductionPanel>& type);

    /// Fills the panel from the scenario and its container, and shows it.
    void SetScenario(std::shared_ptr<Praxim::Scenario> scenario);
    void UpdateArticles();
    /// Words the texts of the scenario shown, and the tabs, in the language chosen.
    void Localize();
    /// Keeps the tabs that the signed-in user's features allow.
    void UpdatePages();
    void OnPlayClicked();
    void GoBack();
    void ShowScores();
    void OnPageActivated(int page);

    const std::shared_ptr<Praxim::Scenario>& Scenario() const { return scenario; }
    const std::shared_ptr<MinigameContainer>& Container() const { return container; }
    int DepartmentIndex() const { return departmentIndex; }

    bool IsLocked() const { return isLocked; }
    bool IsNew() const { return isNew; }
    bool IsCompleted() const { return isCompleted; }
    bool IsCertified() const { return isCertified; }
    bool HasArticles() const { return hasArticles; }
    bool ShouldShowScores() const { return shouldShowScores; }
    const std::string& ScenarioName() const { return scenarioName; }
    const std::string& DepartmentName() const { return departmentName; }
    const std::string& ScenarioDescription() const { return scenarioDescription; }
    const std::string& PlayButtonToken() const { return playButtonToken; }
    /// For a locked scenario, what the learner has to do for it to open, in the language chosen.
    const std::string& HowToUnlock() const { return howToUnlock; }
    int Score() const { return score; }

    /// What opens a locked scenario: the unmet goals of each of its ways in, the ways joined by "or"; empty when
    /// nothing that the catalogue knows holds it back.
    static std::string DescribeLock(const Praxim::Scenario& scenario);

private:
    void OnInitialize() override;
    void OnShowComplete() override;
    void OnHide() override;
    void ShowIntroduction(std::shared_ptr<Praxim::Scenario> scenario);

    Ref<TabPage> globalPage;
    Ref<TabPage> departmentPage;
    Ref<StarsPanel> starsPanel;
    Ref<MediaPanel> mediaPanel;
    Ref<TwoStatePanel> badgePanel;
    Ref<HighscoreView> globalHighscoreView;
    Ref<HighscoreView> departmentHighscoreView;
    Ref<TabView> tabView;
    Ref<ScenarioArticle> articleTemplate;
    Ref<RectTransform> articlesContainer;

    BoolObservable isLocked{this, "IsLocked"};
    BoolObservable isNew{this, "IsNew"};
    BoolObservable isCompleted{this, "IsCompleted"};
    BoolObservable isCertified{this, "IsCertified"};
    BoolObservable hasArticles{this, "HasArticles"};
    BoolObservable shouldShowScores{this, "ShouldShowScores"};
    StringObservable scenarioName{this, "ScenarioName"};
    StringObservable departmentName{this, "DepartmentName"};
    StringObservable scenarioDescription{this, "ScenarioDescription"};
    StringObservable playButtonToken{this, "PlayButtonToken"};
    StringObservable howToUnlock{this, "HowToUnlock"};
    IntObservable score{this, "Score"};

    int departmentIndex = 0;
    /// The tokens of the tabs' titles, as the scene gives them.
    std::vector<std::pair<Ref<TabPage>, std::string>> tabTitleTokens;
    std::shared_ptr<Praxim::Scenario> scenario;
    std::shared_ptr<MinigameContainer> container;
};

}  // namespace Praxim
