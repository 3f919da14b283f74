/*
 * Fills the wiki page with one tile per category and keeps each article's row in step with whether
 * it has been read. A wiki update or a language change throws all tiles away and builds them again
 * from the wiki's data. Tiles make their rows on request by index, and each row listens to its own
 * article, so reading it elsewhere also changes the row. A click goes out over the event bus, and
 * the row itself marks the article read.
 */
#include "app/shell/learning/WikiPage.h"

#include "app/shell/QuizMaster.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/startup/LoginEvents.h"
#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/LazyColumn.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/wiki/Wiki.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

// Each property name is the same string that its observable is given in the header, so the two
// must be renamed together.
void WikiArticleHeader::Describe(TypeBuilder<WikiArticleHeader>& type) {
    type.Base<ObservableBehaviour>()
        .Field("headerText", &WikiArticleHeader::headerText)
        .Field("HideNavigation", &WikiArticleHeader::HideNavigation)
        .Property("Title", &WikiArticleHeader::Title)
        .Property("HasRead", &WikiArticleHeader::HasRead)
        .Property("TextContent", &WikiArticleHeader::TextContent)
        .Method("OnClicked", &WikiArticleHeader::OnClicked);
}

// Counted in UTF-16 units, as Shorten measures them, not in bytes.
size_t WikiArticleHeader::TitleLimit() {
    return App::State::Language() == "chinese" ? 20 : 40;
}

size_t WikiArticleHeader::TextLimit() {
    return App::State::Language() == "chinese" ? 35 : 70;
}

// Text within the limit comes back unchanged. Longer text ends before the first period within the
// limit, so with a limit of 40 a long text starting "Cells divide. Then" becomes "Cells divide",
// without period or dots. Without such a period the dots come on top of the limit, giving up to 43
// units.
std::string WikiArticleHeader::Shorten(const std::string& text, size_t limit) {
    if (Unicode::Utf16Length(text) <= limit) return text;
    const std::string_view within = Unicode::Utf16Prefix(text, limit);
    // A period at index 0 does not count, as cutting there would leave an empty string.
    if (const size_t period = within.find('.'); period != std::string_view::npos && period >= 1) {
        return text.substr(0, period);
    }
    return std::string(within) + "...";
}

// The article's own text counts only when it has no elements. Otherwise the first text element is
// taken, and an article with only pictures or titles gives an empty summary.
std::string WikiArticleHeader::Summary(const Praxim::Article& shown) {
    std::string text;
    if (shown.Elements.empty()) {
        text = shown.Text.Value();
    } else {
        for (const auto& element : shown.Elements) {
            if (const auto* paragraph = dynamic_cast<const WikiElementText*>(element.get())) {
                text = paragraph->Text;
                break;
            }
        }
    }
    // This happens before Shorten runs, so the bold tags do not use up the limit.
    text = Strings::Replace(text, "\n", " ");
    text = Strings::Replace(text, "<b>", "");
    return Strings::Replace(text, "</b>", "");
}

// The article must not be null. The row stops listening to its former article first, or a row
// given a second one would still react to the first.
void WikiArticleHeader::SetArticle(std::shared_ptr<Praxim::Article> shown) {
    if (article) article->HasReadUpdated.RemoveListener({this, &WikiArticleHeader::OnArticleRead});
    article = std::move(shown);
    article->HasReadUpdated.AddListener({this, &WikiArticleHeader::OnArticleRead});
    Object().SetName("Article:" + article->ResourceId);
    UpdateText();
    SetHasRead(article->HasRead());
}

// The event carries no value, so the state is read back from the article.
void WikiArticleHeader::OnArticleRead() {
    if (article) SetHasRead(article->HasRead());
}

void WikiArticleHeader::UpdateText() {
    if (!article) return;
    title.Set(Shorten(article->Title.Value(), TitleLimit()));
    textContent.Set(Shorten(Summary(*article), TextLimit()));
}

// Changes only how the row looks; the article's own state is left to the caller.
void WikiArticleHeader::SetHasRead(bool value) {
    hasRead.Set(value);
    if (headerText) headerText->SetWeight(value ? FontWeight::Regular : FontWeight::Bold);
}

// Opening an article through the bus does not mark it read in the panel, so that is done here, for
// both the row and the article.
void WikiArticleHeader::OnClicked() {
    if (!article) return;
    EventBus::Publish(UINavigation::ShowWikiArticle(article, !HideNavigation));
    SetHasRead(true);
    article->SetHasRead(true);
}

void WikiCategory::Describe(TypeBuilder<WikiCategory>& type) {
    type.Base<ObservableBehaviour>()
        .Field("articlesContainer", &WikiCategory::articlesContainer)
        .Field("articleTemplate", &WikiCategory::articleTemplate)
        .Property("CategoryName", &WikiCategory::CategoryName);
}

void WikiCategory::SetArticles(const std::string& category, const std::vector<std::shared_ptr<Article>>& shown) {
    categoryName.Set(category);
    Object().SetName("Category:" + category);
    // The copy must be in place before the rows are set, because MakeRow looks articles up in it
    // later by index.
    articles = shown;
    // A category may hold thousands of articles: rows are made as they come near the view.
    articlesContainer->Object().GetOrAddComponent<LazyColumn>()->SetRows(articles.size(),
                                                                         {this, &WikiCategory::MakeRow});
}

Ref<SceneObject> WikiCategory::MakeRow(size_t index) {
    const Ref<WikiArticleHeader> row = Instantiate(articleTemplate, articlesContainer->Object());
    row->SetArticle(articles.at(index));
    return row->Object();
}

void WikiPage::Describe(TypeBuilder<WikiPage>& type) {
    type.Base<QuizPage>()
        .Field("categoryTemplate", &WikiPage::categoryTemplate)
        .Field("wikiCategoriesContainer", &WikiPage::wikiCategoriesContainer)
        .Property("IsEmpty", &WikiPage::IsEmpty)
        .Method("OnUpdateWiki", &WikiPage::OnUpdateWiki);
}

void WikiPage::OnCreated() {
    QuizMaster::Instance().WikiUpdated().AddListener({this, &WikiPage::OnUpdateWiki});
    App::State::Events::OnLanguageChanged().Subscribe({this, &WikiPage::OnLanguageChanged});
    EventBus::Subscribe<LogoutEvent::End>({this, &WikiPage::OnLogoutComplete});
}

void WikiPage::OnLogoutComplete() {
    // The page may be hidden at logout, so inactive children are searched too. A vertical position
    // of 1 is the top; the horizontal one is kept.
    if (const Ref<ScrollView> scroll = Object().GetComponentInChildren<ScrollView>(Inactive::Include)) {
        scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 1});
    }
}

void WikiPage::RemoveExisting() {
    if (!wikiCategoriesContainer) return;
    for (const Ref<SceneObject>& child : wikiCategoriesContainer->Object().Children()) child->Destroy();
}

void WikiPage::OnUpdateWiki() {
    // Without this, each update would add a second set of tiles below the first.
    RemoveExisting();
    const Wiki& wiki = Wiki::Data();
    for (const std::string& category : wiki.GetCategories())
        AddCategory(category, wiki.GetArticlesInCategory(category));
    // Articles without a category get a tile only if there are some, so no empty "all" tile
    // appears.
    if (const auto uncategorised = wiki.GetArticlesInCategory(""); !uncategorised.empty()) {
        AddCategory(Texts::Get("all"), uncategorised);
    }
    isEmpty.Set(wiki.size() == 0);
}

void WikiPage::AddCategory(const std::string& categoryName, const std::vector<std::shared_ptr<Article>>& articles) {
    Instantiate(categoryTemplate, wikiCategoriesContainer->Object())->SetArticles(categoryName, articles);
}

}  // namespace Praxim
