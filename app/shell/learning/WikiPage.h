#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/router/QuizPage.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class Article;
class TextGraphic;

/// A row of the wiki page: an article's shortened title and first paragraph, in bold until it has been read.
class WikiArticleHeader final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<WikiArticleHeader>& type);

    /// The longest title and text that a row shows in the current language.
    static size_t TitleLimit();
    static size_t TextLimit();
    /// Cut at a period within the limit, or else at the limit with "...".
    static std::string Shorten(const std::string& text, size_t limit);
    /// The first paragraph as plain text on one line.
    static std::string Summary(const Article& article);

    void SetArticle(std::shared_ptr<Praxim::Article> shown);
    void UpdateText();
    void OnClicked();

    const std::string& Title() const { return title; }
    bool HasRead() const { return hasRead; }
    void SetHasRead(bool value);
    const std::string& TextContent() const { return textContent; }
    const std::shared_ptr<Praxim::Article>& Article() const { return article; }

private:
    void OnArticleRead();

    Ref<TextGraphic> headerText;
    bool HideNavigation = false;
    std::shared_ptr<Praxim::Article> article;
    StringObservable title{this, "Title"};
    BoolObservable hasRead{this, "HasRead"};
    StringObservable textContent{this, "TextContent"};
};

/// A tile of the wiki page: one category and a row for each of its articles, made as it comes near the view.
class WikiCategory final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<WikiCategory>& type);

    void SetArticles(const std::string& category, const std::vector<std::shared_ptr<Article>>& shown);
    const std::string& CategoryName() const { return categoryName; }

private:
    Ref<SceneObject> MakeRow(size_t index);

    Ref<RectTransform> articlesContainer;
    Ref<WikiArticleHeader> articleTemplate;
    std::vector<std::shared_ptr<Article>> articles;
    StringObservable categoryName{this, "CategoryName"};
};

/// The page "wikiPage": every article of the wiki by category, those without one last. It is built after each sign-in
/// and again when the language changes.
class WikiPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<WikiPage>& type);

    void OnUpdateWiki();
    void RemoveExisting();
    void AddCategory(const std::string& categoryName, const std::vector<std::shared_ptr<Article>>& articles);

    bool IsEmpty() const { return isEmpty; }

private:
    void OnCreated() override;
    void OnLanguageChanged(const std::string&) { OnUpdateWiki(); }
    /// The next learner starts at the top of the list, not where the last one left it.
    void OnLogoutComplete();

    Ref<WikiCategory> categoryTemplate;
    Ref<RectTransform> wikiCategoriesContainer;
    BoolObservable isEmpty{this, "IsEmpty", true};
};

}  // namespace Praxim
