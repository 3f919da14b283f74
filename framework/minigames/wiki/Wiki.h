#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Promise.h"
#include "framework/minigames/wiki/Article.h"

namespace Praxim {

/// The module's learning articles, in display order, from the resource "Wiki". One is current, `Wiki::Data()`; it is
/// empty until the resource arrives.
class Wiki {
public:
    static void Describe(TypeBuilder<Wiki>& type);

    /// Takes in the resource "Wiki". Throws `XmlException` for a bad document or an article without title or text.
    static Promise Initialize(const std::string& document);
    static Wiki& Data();
    /// Reads every article's body, title and keywords again in the new language, so that nothing shown or searched
    /// stays in the one before.
    static void OnLanguageChanged(const std::string& language);

    /// The distinct categories in the current language, in order of first appearance.
    std::vector<std::string> GetCategories() const;
    std::vector<std::shared_ptr<Article>> GetArticlesInCategory(std::string_view category) const;
    /// Those with these ids, in wiki order.
    std::vector<std::shared_ptr<Article>> GetArticles(const std::vector<std::string>& resourceIds) const;
    /// Those with a keyword among the words, or else tied to the scenario.
    std::vector<std::shared_ptr<Article>> GetArticles(std::string_view words, int scenarioId) const;

    auto begin() const { return Articles.begin(); }
    auto end() const { return Articles.end(); }
    size_t size() const { return Articles.size(); }

    std::vector<std::shared_ptr<Article>> Articles;
};

}  // namespace Praxim
