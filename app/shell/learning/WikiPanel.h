#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/overlays/OverlayPanel.h"
#include "app/shell/overlays/UINavigation.h"
#include "engine/scene/EngineEvent.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class Article;
class FullscreenPanelSlideshow;
class ScrollView;
class WikiContentPanel;
class WikiElementImageControl;
class WikiElementLinkControl;
class WikiElementSubTitleControl;
class WikiElementTextControl;
class WikiElementTitleControl;
class WikiElementVideoControl;

/// Shows one article at a time, built of its elements, and steps to the previous and next one of a list. The overlay
/// registered as "Wiki" answers the bus's requests for articles; the obligatory reading page drives its own instance.
class WikiPanel final : public OverlayPanel {
public:
    static void Describe(TypeBuilder<WikiPanel>& type);

    void ShowArticle(UINavigation::ShowWikiArticle& message);
    void ShowArticles(UINavigation::ShowWikiArticles& message);

    /// Opens the article among the others of its category. Does not mark it read.
    void SetArticle(std::shared_ptr<Article> article, bool showNavigation);
    /// Opens the first of the list, or every article one below the other in a row. Throws
    /// `ArgumentOutOfRangeException` for an empty list not in a row.
    void SetArticles(const std::vector<std::shared_ptr<Article>>& articles, bool inARow);
    /// Wrap around at the ends, and mark the article they go to read.
    void ShowNext();
    void ShowPrevious();

    int CurrentArticleIndex() const { return currentArticleIndex; }
    bool IsOnFirst() const { return currentArticleIndex == 0; }
    bool IsOnLast() const { return static_cast<int>(articlesInCategory.size()) == currentArticleIndex + 1; }
    const std::vector<std::shared_ptr<Article>>& Articles() const { return articlesInCategory; }

    const std::string& PreviousTitle() const { return previousTitle; }
    const std::string& NextTitle() const { return nextTitle; }
    const std::string& Category() const { return category; }
    bool CanNavigate() const { return canNavigate; }

    EngineEvent<> OnNavigated;
    EngineEvent<> FinishedReading;

private:
    void OnInitialize() override;
    void OnHide() override;
    void OnDestroyed() override;

    void KeepAwake();
    void RestoreSleep();
    void Step(int direction);
    /// Lays the article out on the content page; one newly shown counts as read, unless it has a video to watch.
    void CreateArticle(const std::shared_ptr<Article>& article, bool newlyShown = true);
    /// Lays out again what is on the page, in the language chosen now.
    void FollowLanguage();
    void ArticleVideoStarted(const std::shared_ptr<Article>& article);
    void UpdatePreviousAndNext();
    void ClearContent();
    Ref<SceneObject> ContentPage() const;

    Ref<WikiContentPanel> articleTemplate;
    Ref<WikiElementImageControl> imageTemplate;
    Ref<WikiElementLinkControl> linkTemplate;
    Ref<WikiElementSubTitleControl> subTitleTemplate;
    Ref<WikiElementTextControl> textTemplate;
    Ref<WikiElementTitleControl> titleTemplate;
    Ref<WikiElementVideoControl> videoTemplate;
    std::vector<Ref<RectTransform>> contentPanels;
    Ref<FullscreenPanelSlideshow> slideshow;
    bool listenToWikiEvent = false;
    Ref<ScrollView> scrollView1;
    Ref<ScrollView> scrollView2;

    std::vector<std::shared_ptr<Article>> articlesInCategory;
    /// The articles shown one under another, when they are.
    std::vector<std::shared_ptr<Article>> shownInARow;
    std::optional<int> oldScreenTimeout;
    int currentContentIndex = 0;
    int currentArticleIndex = 0;
    StringObservable previousTitle{this, "PreviousTitle"};
    StringObservable nextTitle{this, "NextTitle"};
    StringObservable category{this, "Category"};
    BoolObservable canNavigate{this, "CanNavigate"};
};

}  // namespace Praxim
