#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/router/QuizPage.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class Article;
class NavigationCircle;
class Scenario;
class WikiPanel;

/// The page "obligatoryReadingPage": the articles that a scenario asks to be read before it starts, one at a time,
/// with a dot for each. Next is offered once the article on screen counts as read, and on the last it starts the
/// scenario. Back steps to the article before; the learner can leave the page from any article, to where they came
/// from, and the back key steps back or, on the first article, leaves.
class ObligatoryReadingPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<ObligatoryReadingPage>& type);

    /// The articles that the scenario's questions ask to be read first, read or not, in wiki order.
    static std::vector<std::shared_ptr<Article>> ObligatoryArticles(const Scenario& scenario);

    void SetData(std::shared_ptr<Scenario> shown, std::vector<std::shared_ptr<Article>> articles);
    void Next();
    void Previous();
    /// Back to the page the learner came from, without the scenario. Bound to the page's close button.
    void Leave();

    const std::string& NextText() const { return nextText; }
    /// Whether the next button starts the scenario.
    bool ShowsStart() const { return NextText() == "start"; }
    bool NextEnabled() const { return nextEnabled; }
    bool CanGoBack() const { return canGoBack; }
    const std::vector<Ref<NavigationCircle>>& NavigationCircles() const { return navigationCircles; }

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    bool GoBackItself() override;

    void UpdateNextText();
    void UpdateNavigationCircles();
    void CreateNavigationCircles();
    void OnFinishedReadingArticle();

    Ref<WikiPanel> wikiPanel;
    Ref<RectTransform> navigationTransform;
    Ref<NavigationCircle> circleTemplate;

    std::shared_ptr<Scenario> scenario;
    std::vector<std::shared_ptr<Article>> wikiArticles;
    Ref<NavigationCircle> selectedNavigationCircle;
    std::optional<int> oldTimeout;
    std::vector<Ref<NavigationCircle>> navigationCircles;
    StringObservable nextText{this, "NextText", "next", {"ShowsStart"}};
    BoolObservable nextEnabled{this, "NextEnabled"};
    BoolObservable canGoBack{this, "CanGoBack"};
};

}  // namespace Praxim
