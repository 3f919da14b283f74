/*
 * Lays out wiki articles on content pages by making one control per element, and moves through a
 * list of them. Opening sets the list and the index first, then builds the content, then works out
 * the neighbouring titles, since the later steps read what the earlier ones stored. Stepping does
 * the same on the next content page and then moves the slideshow. The screen is kept awake from
 * the first article opened until the panel hides or is destroyed. After a language change the same
 * articles are laid out again without being reported as finished once more.
 */
#include "app/shell/learning/WikiPanel.h"

#include <algorithm>

#include "app/shell/learning/WikiElementControls.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/minigames/wiki/Wiki.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/config/App.h"
#include "framework/ui/panels/FullscreenPanelSlideshow.h"

namespace Praxim {

void WikiPanel::Describe(TypeBuilder<WikiPanel>& type) {
    type.Base<OverlayPanel>()
        .Field("articleTemplate", &WikiPanel::articleTemplate)
        .Field("imageTemplate", &WikiPanel::imageTemplate)
        .Field("linkTemplate", &WikiPanel::linkTemplate)
        .Field("subTitleTemplate", &WikiPanel::subTitleTemplate)
        .Field("textTemplate", &WikiPanel::textTemplate)
        .Field("titleTemplate", &WikiPanel::titleTemplate)
        .Field("videoTemplate", &WikiPanel::videoTemplate)
        .Field("contentPanels", &WikiPanel::contentPanels)
        .Field("slideshow", &WikiPanel::slideshow)
        .Field("listenToWikiEvent", &WikiPanel::listenToWikiEvent)
        .Field("scrollView1", &WikiPanel::scrollView1)
        .Field("scrollView2", &WikiPanel::scrollView2)
        .Field("OnNavigated", &WikiPanel::OnNavigated)
        .Field("FinishedReading", &WikiPanel::FinishedReading)
        .Property("PreviousTitle", &WikiPanel::PreviousTitle)
        .Property("NextTitle", &WikiPanel::NextTitle)
        .Property("Category", &WikiPanel::Category)
        .Property("CanNavigate", &WikiPanel::CanNavigate)
        .Method("ShowNext", &WikiPanel::ShowNext)
        .Method("ShowPrevious", &WikiPanel::ShowPrevious);
}

void WikiPanel::OnInitialize() {
    // The back key hides the panel by name, past this overlay's own hide, and the screen must sleep again all the same.
    if (const Ref<ISupervisedPanel> own = GetComponent<ISupervisedPanel>()) {
        own->Events().OnHideStart.AddListener({this, &WikiPanel::RestoreSleep});
    }
    // The wiki takes the new language's wording in the same call, so the panel reads it once the frame is over.
    App::State::Events::OnLanguageChanged().Subscribe(
        {this, [this](const std::string&) { Execute::OnEndOfFrame({this, &WikiPanel::FollowLanguage}); }});
    // An instance that does not listen still follows the language and restores the screen timeout,
    // but its owner must call SetArticle or SetArticles itself.
    if (!listenToWikiEvent) return;
    EventBus::Subscribe(this, &WikiPanel::ShowArticle);
    EventBus::Subscribe(this, &WikiPanel::ShowArticles);
}

void WikiPanel::ShowArticle(UINavigation::ShowWikiArticle& message) {
    Show();
    SetArticle(message.Article, message.ShowNavigation);
    // The clip is played here and not in SetArticle, so an instance driven directly opens its
    // articles without it.
    AudioManager::Instance().PlayClipByName("Wiki");
}

void WikiPanel::ShowArticles(UINavigation::ShowWikiArticles& message) {
    Show();
    SetArticles(message.Articles, message.InARow);
    AudioManager::Instance().PlayClipByName("Wiki");
}

void WikiPanel::KeepAwake() {
    int& timeout = Engine::Current().State<ScreenSleep>().Timeout;
    // Only the first call stores the old value. With a timeout of 60, a second article opened
    // before hiding would otherwise store Never, and the screen would not sleep again afterwards.
    if (!oldScreenTimeout) oldScreenTimeout = timeout;
    timeout = ScreenSleep::Never;
}

void WikiPanel::RestoreSleep() {
    // Taking the value also empties it, so this does nothing when it runs again for the same
    // closing, as it can from the hide event, OnHide and OnDestroyed.
    if (oldScreenTimeout) Engine::Current().State<ScreenSleep>().Timeout = *std::exchange(oldScreenTimeout, {});
}

void WikiPanel::OnHide() {
    RestoreSleep();
}

void WikiPanel::OnDestroyed() {
    RestoreSleep();
}

void WikiPanel::SetArticle(std::shared_ptr<Article> article, bool showNavigation) {
    KeepAwake();
    if (slideshow) slideshow->GoToSlide(0, true);
    // ClearContent and CreateArticle both work on the page at this index, so it is set before
    // either runs.
    currentContentIndex = 0;
    ClearContent();
    shownInARow.clear();
    articlesInCategory = Wiki::Data().GetArticlesInCategory(article->Category.Value());
    // The pointers are compared, not the contents, so an article object kept from earlier wiki
    // data is not found even if its text is the same.
    const auto found = std::ranges::find(articlesInCategory, article);
    if (found == articlesInCategory.end()) {
        // An article from elsewhere than the current wiki still shows, on its own.
        articlesInCategory = {article};
        currentArticleIndex = 0;
    } else {
        currentArticleIndex = static_cast<int>(found - articlesInCategory.begin());
    }
    // A lone article gets no navigation even when the caller asks for it.
    canNavigate.Set(showNavigation && articlesInCategory.size() > 1);
    // The category line is made from the list and the index, so both must be final by now.
    CreateArticle(article);
    UpdatePreviousAndNext();
}

void WikiPanel::SetArticles(const std::vector<std::shared_ptr<Article>>& articles, bool inARow) {
    KeepAwake();
    if (slideshow) slideshow->GoToSlide(0, true);
    currentContentIndex = 0;
    ClearContent();
    shownInARow.clear();
    if (inARow) {
        // Kept so that FollowLanguage can lay out the whole row again.
        shownInARow = articles;
        // FinishedReading is raised once for each article without a video, so three such articles
        // raise it three times.
        for (const std::shared_ptr<Article>& article : articles) CreateArticle(article);
        canNavigate.Set(false);
        return;
    }
    if (articles.empty()) throw ArgumentOutOfRangeException("There is no article to show.");
    articlesInCategory = articles;
    currentArticleIndex = 0;
    CreateArticle(articlesInCategory.front());
    canNavigate.Set(articlesInCategory.size() > 1);
    UpdatePreviousAndNext();
}

void WikiPanel::ShowNext() {
    Step(1);
}

void WikiPanel::ShowPrevious() {
    Step(-1);
}

// Moves the article and the content page together, one place forward or back, and does nothing
// without a list.
void WikiPanel::Step(int direction) {
    if (articlesInCategory.empty()) return;
    const auto wrap = [](int index, size_t count) {
        const int size = static_cast<int>(count);
        // The remainder of a negative number is negative in C++, hence the added size. With 5
        // articles, going back from 0 gives -1, then 4; going on from 4 gives 5, then 0.
        return ((index % size) + size) % size;
    };
    currentArticleIndex = wrap(currentArticleIndex + direction, articlesInCategory.size());
    // With two pages the index alternates between 0 and 1, so the article being left keeps its
    // page while the new one is built on the other. With a single page it stays 0 and the content
    // is replaced in place.
    currentContentIndex = contentPanels.empty() ? 0 : wrap(currentContentIndex + direction, contentPanels.size());
    // The index has already moved, so this empties the page about to be filled, not the one being
    // left.
    ClearContent();
    const std::shared_ptr<Article> article = articlesInCategory[static_cast<size_t>(currentArticleIndex)];
    CreateArticle(article);
    // Going to an article marks it read at once, even if it has a video that has not started.
    article->SetHasRead(true);
    UpdatePreviousAndNext();
    if (slideshow) {
        if (direction > 0) {
            slideshow->NextSlide();
        } else {
            slideshow->PreviousSlide();
        }
    }
    // Raised last, so listeners see the new index, titles and content.
    OnNavigated.Invoke();
}

Ref<SceneObject> WikiPanel::ContentPage() const {
    if (contentPanels.empty()) throw InvalidOperationException("A wiki panel needs a content page: " + ToString());
    return Ref<SceneObject>(contentPanels[static_cast<size_t>(currentContentIndex)]->Object());
}

void WikiPanel::FollowLanguage() {
    // Without content pages ContentPage would throw, so the panel leaves early.
    if (!Object().ActiveInHierarchy() || contentPanels.empty()) return;
    if (shownInARow.empty() && articlesInCategory.empty()) return;
    ClearContent();
    // The row is checked first because opening one leaves the list of an earlier article in place.
    if (!shownInARow.empty()) {
        for (const std::shared_ptr<Article>& article : shownInARow) CreateArticle(article, false);
        return;
    }
    CreateArticle(articlesInCategory[static_cast<size_t>(currentArticleIndex)], false);
    UpdatePreviousAndNext();
}

void WikiPanel::CreateArticle(const std::shared_ptr<Article>& article, bool newlyShown) {
    // The index counts from 0 and the text from 1, so the third of five articles in "History"
    // reads "History  3 / 5".
    category.Set(article->Category.Value() + "  " + std::to_string(currentArticleIndex + 1) + " / " +
                 std::to_string(articlesInCategory.size()));
    const Ref<SceneObject> page = ContentPage();
    // An article without elements is handed whole to a single control, which counts as finished as
    // soon as it is newly shown.
    if (article->Elements.empty()) {
        Instantiate(articleTemplate, page)->UpdateArticle(article);
        if (newlyShown) FinishedReading.Invoke();
        return;
    }
    const bool hasTitle = std::ranges::any_of(article->Elements, [](const auto& element) {
        return dynamic_cast<const WikiElementTitle*>(element.get()) != nullptr;
    });
    // The article's own title goes on top only if no element is a title, or it could appear twice.
    if (!hasTitle) Instantiate(titleTemplate, page)->SetData(article->Title.Value());

    bool hasVideo = false;
    // Controls are made in the order of the elements, which is their order on the page. An element
    // of a type not tested for below adds nothing.
    for (const std::shared_ptr<WikiElement>& element : article->Elements) {
        if (const auto* title = dynamic_cast<const WikiElementTitle*>(element.get())) {
            Instantiate(titleTemplate, page)->SetData(title->Text);
        } else if (const auto* subTitle = dynamic_cast<const WikiElementSubTitle*>(element.get())) {
            Instantiate(subTitleTemplate, page)->SetData(subTitle->Text);
        } else if (const auto* text = dynamic_cast<const WikiElementText*>(element.get())) {
            Instantiate(textTemplate, page)->SetData(text->Text);
        } else if (const auto* image = dynamic_cast<const WikiElementImage*>(element.get())) {
            Instantiate(imageTemplate, page)->SetData(image->ImageName, image->ImageText, image->Alignment);
        } else if (const auto* video = dynamic_cast<const WikiElementVideo*>(element.get())) {
            hasVideo = true;
            const Ref<WikiElementVideoControl> control = Instantiate(videoTemplate, page);
            // The listener is added before SetData, so a start raised during that call is still
            // heard. It holds the article by shared pointer, which keeps it alive as long as the
            // listener.
            control->OnVideoStarted.AddListener({this, [this, article] { ArticleVideoStarted(article); }});
            control->SetData(video->VideoName, video->VideoText);
        } else if (const auto* link = dynamic_cast<const WikiElementLink*>(element.get())) {
            Instantiate(linkTemplate, page)->SetData(link->Url, link->Text);
        }
    }
    // With a video, FinishedReading waits for ArticleVideoStarted. After a mere change of language
    // it is not raised here again.
    if (!hasVideo && newlyShown) FinishedReading.Invoke();
}

// The start of the video is what counts, not its end. The listener is attached on every layout, so
// this also works after a language change.
void WikiPanel::ArticleVideoStarted(const std::shared_ptr<Article>& article) {
    article->SetHasRead(true);
    FinishedReading.Invoke();
}

// Wraps like Step: with 4 articles and index 0, the previous title is that of index 3 and the next
// that of index 1. A lone article is its own neighbour on both sides.
void WikiPanel::UpdatePreviousAndNext() {
    if (articlesInCategory.empty()) return;
    const int count = static_cast<int>(articlesInCategory.size());
    const int previous = currentArticleIndex - 1 < 0 ? count - 1 : currentArticleIndex - 1;
    previousTitle.Set(articlesInCategory[static_cast<size_t>(previous)]->Title.Value());
    nextTitle.Set(articlesInCategory[static_cast<size_t>((currentArticleIndex + 1) % count)]->Title.Value());
}

void WikiPanel::ClearContent() {
    // The children are copied into a list first, so destroying them cannot disturb the loop.
    const std::vector<Ref<SceneObject>> children = ContentPage()->Children();
    for (const Ref<SceneObject>& child : children) child->Destroy();
    if (scrollView1) scrollView1->SetVerticalPosition(1);
    if (scrollView2) scrollView2->SetVerticalPosition(1);
}

}  // namespace Praxim
