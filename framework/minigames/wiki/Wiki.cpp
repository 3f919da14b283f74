/*
 * Loads the wiki's articles, turns their markup into display elements and answers searches over
 * them. `Wiki::Initialize` reads the document, resolves each article and only then replaces the
 * wiki kept in the engine's state, which `Wiki::Data` hands out. `Article::Resolve` derives
 * keywords and elements from the texts in the current language, so `OnLanguageChanged` runs it
 * again for each article. The queries return shared pointers to the same articles, in wiki order.
 */
#include "framework/minigames/wiki/Wiki.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/core/Culture.h"
#include "engine/core/Regex.h"
#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "framework/backend/user/User.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/serialization/SerializationException.h"
#include "framework/foundation/serialization/XmlAnnotations.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/foundation/serialization/XmlDocument.h"
#include "framework/services/config/App.h"

namespace Praxim {
namespace {

// Held by type in the current engine's state, so the wiki belongs to the engine rather than to a
// global.
struct WikiState {
    Wiki data;
};

// The invariant culture keeps keywords and search words comparable whatever language the user has
// chosen.
std::string Lower(std::string_view text) {
    return Culture::Invariant().ToLower(text);
}

/// Rich-text bold for each `**...**`, each on one line.
std::string Embolden(const std::string& text) {
    // The lazy `.*?` ends at the nearest closing pair, so `**a** b **c**` gives two bold pieces
    // instead of one long one.
    static const Regex bold(R"(\*\*(.*?)\*\*)");
    std::string result = text;
    for (const Regex::Match& match : bold.FindAll(text)) {
        result = Strings::Replace(result, match.Value(), "<b>" + match[1].Value + "</b>");
    }
    return result;
}

// Case does not matter; a missing or unknown value gives `Stretch`.
MediaAlignment AlignmentOf(std::string_view text) {
    const std::string lower = Lower(text);
    if (lower == "center") return MediaAlignment::Center;
    if (lower == "left") return MediaAlignment::Left;
    if (lower == "right") return MediaAlignment::Right;
    return MediaAlignment::Stretch;
}

/// The text of every node inside, without the markup.
std::string InnerText(const pugi::xml_node& node) {
    std::string text;
    // Goes through the children in document order and descends into elements, so `a<i>b</i>c`
    // gives `abc`. Comments and other node kinds add nothing.
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
        if (child.type() == pugi::node_element) text += InnerText(child);
    }
    return text;
}

template <class T>
std::shared_ptr<T> Text(std::string text) {
    auto element = std::make_shared<T>();
    element->Text = std::move(text);
    return element;
}

// Gives null for an element name it does not know, which `ParseMarkup` skips without logging. It
// throws for a video or link without attributes, which ends the parsing of that text.
std::shared_ptr<WikiElement> ElementOf(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const std::string content = InnerText(node);
    if (name == "Title") return Text<WikiElementTitle>(content);
    if (name == "SubTitle") return Text<WikiElementSubTitle>(content);
    if (name == "Text") return Text<WikiElementText>(Embolden(content));
    if (name == "Image") {
        auto image = std::make_shared<WikiElementImage>();
        // pugixml gives an empty string for a missing attribute, so an image without `name` still
        // becomes an element.
        image->ImageName = node.attribute("name").value();
        image->ImageText = content;
        image->Alignment = AlignmentOf(node.attribute("alignment").value());
        return image;
    }
    if (name == "Video") {
        if (!node.first_attribute()) throw XmlException("A video names no file.");
        auto video = std::make_shared<WikiElementVideo>();
        // The first attribute is taken whatever its name.
        video->VideoName = node.first_attribute().value();
        const pugi::xml_node first = node.first_child();
        // The caption counts only as the very first child node; any text before it leaves
        // `VideoText` empty.
        if (first.type() == pugi::node_element && std::string_view(first.name()) == "VideoText") {
            video->VideoText = InnerText(first);
        }
        return video;
    }
    if (name == "Link") {
        if (!node.first_attribute()) throw XmlException("A link names no address.");
        auto link = std::make_shared<WikiElementLink>();
        // Attributes count by position, not by name: the first is the address and the last the
        // text. With a single attribute both are the same, so the address is shown as its own
        // text.
        link->Url = node.first_attribute().value();
        link->Text = node.last_attribute().value();
        return link;
    }
    return nullptr;
}

/// The elements read before a fault stay; the fault is logged.
void ParseMarkup(const std::string& markup, const std::string& title, WikiElements& into) {
    try {
        // Every ampersand is taken as written, so markup cannot use character references.
        const std::string text = Strings::Replace(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Article>" + markup + "</Article>", "&", "&amp;");
        pugi::xml_document document;
        // The parser turns each `&amp;` back into `&`: a written `a & b` comes out unchanged, and
        // a written `&lt;` shows as those four characters.
        ParseXml(text, document, XmlWhiteSpace::Keep);
        for (const pugi::xml_node& node : document.document_element().children()) {
            // Text placed directly between the elements is dropped.
            if (node.type() != pugi::node_element) continue;
            if (std::shared_ptr<WikiElement> element = ElementOf(node)) into.push_back(std::move(element));
        }
    } catch (...) {
        Log::Write("Wiki", "Failed parsing wiki article: " + title + " " + Error::Current().Message(), LogKind::Error);
    }
}

}  // namespace

void Article::Describe(TypeBuilder<Article>& type) {
    type.Field("ResourceId", &Article::ResourceId)
        .Field("Title", &Article::Title)
        .Field("Category", &Article::Category)
        .Field("Keywords", &Article::Keywords)
        .Field("Priority", &Article::Priority)
        .Field("Text", &Article::Text)
        .Field("ScenarioId", &Article::ScenarioId)
        .Property("HasRead", &Article::HasRead)
        .Property("Know", &Article::Know);
}

// Starts by clearing what it derives, so it can run again after a change of language. A body or
// title that does not begin with `<` is plain text and leaves its element list empty.
void Article::Resolve() {
    KeywordList.clear();
    // Kept in a local because the pieces below are views into it. `Cat, ,Dog ` gives `cat` and
    // `dog`; blank pieces are left out.
    const std::string keywords = Lower(Keywords.Value());
    for (const std::string_view piece : Strings::Split(keywords, ',')) {
        if (const std::string_view keyword = Strings::Trim(piece); !keyword.empty()) KeywordList.emplace_back(keyword);
    }
    Elements.clear();
    TitleElements.clear();
    const std::string title = Title.Value();
    if (const std::string body = Text.Value(); body.starts_with('<')) ParseMarkup(body, title, Elements);
    if (title.starts_with('<')) ParseMarkup(title, title, TitleElements);
}

// Needs `Resolve` to have run, since it searches the parsed body for the title.
std::string Article::GetTitle() const {
    for (const std::shared_ptr<WikiElement>& element : Elements) {
        if (const auto* title = dynamic_cast<const WikiElementTitle*>(element.get())) return title->Text;
    }
    return Title.Value();
}

void Article::SetHasRead(bool read) {
    hasRead = read;
    HasReadUpdated.Invoke();
}

bool Article::Know() const {
    // The sign-in test comes first, so the user's data is not touched when nobody is signed in.
    return User::IsLoggedIn() && User::Data().GetBool(KnowKey(), false);
}

void Article::SetKnow(bool know) {
    // Does nothing without a signed-in user, and skips the write when the value would stay the
    // same.
    if (!User::IsLoggedIn() || Know() == know) return;
    User::Data().SetBool(KnowKey(), know);
}

void Wiki::Describe(TypeBuilder<Wiki>& type) {
    type.Field("Articles", &Wiki::Articles, Xml::Element{"Article"});
}

// Faults in the document are thrown straight from the call, not delivered through the promise. One
// article without a title or text rejects the whole document, whereas faulty markup inside an
// article is only logged by `ParseMarkup`.
Promise Wiki::Initialize(const std::string& document) {
    App::LogAt(DebugLevel::Info, Log::Class("Wiki", "Wiki downloaded!"));
    std::optional<Wiki> wiki = XmlConverter::Deserialize<Wiki>(document);
    if (!wiki) throw XmlException("The wiki is empty.");
    for (const std::shared_ptr<Article>& article : wiki->Articles) {
        if (article->Title.Elements.empty() || article->Text.Elements.empty()) {
            throw XmlException("The article '" + article->ResourceId + "' needs a Title and a Text.");
        }
        article->Resolve();
    }
    // Assigned last, so an exception above leaves the previous wiki in place. Articles still held
    // from that wiki are no longer part of the new one.
    Data() = *std::move(wiki);
    return Promise::Resolved();
}

Wiki& Wiki::Data() {
    return Engine::Current().State<WikiState>().data;
}

// The language passed in is not needed, because `Resolve` reads the texts in the current one. The
// element lists are rebuilt, so elements taken earlier keep the old text.
void Wiki::OnLanguageChanged(const std::string&) {
    for (const std::shared_ptr<Article>& article : Data().Articles) article->Resolve();
}

// Names are in the current language and in order of first appearance; articles without a category
// add none.
std::vector<std::string> Wiki::GetCategories() const {
    std::vector<std::string> categories;
    for (const std::shared_ptr<Article>& article : Articles) {
        std::string category = article->Category.Value();
        if (!category.empty() && std::ranges::find(categories, category) == categories.end()) {
            categories.push_back(std::move(category));
        }
    }
    return categories;
}

// Compares the exact text in the current language, so pass a name that `GetCategories` gave in
// that same language.
std::vector<std::shared_ptr<Article>> Wiki::GetArticlesInCategory(std::string_view category) const {
    std::vector<std::shared_ptr<Article>> found;
    std::ranges::copy_if(Articles, std::back_inserter(found),
                         [&](const auto& article) { return article->Category.Value() == category; });
    return found;
}

// The order is that of the wiki, not of the ids. An unknown id is ignored, and a repeated one does
// not repeat the article.
std::vector<std::shared_ptr<Article>> Wiki::GetArticles(const std::vector<std::string>& resourceIds) const {
    std::vector<std::shared_ptr<Article>> found;
    std::ranges::copy_if(Articles, std::back_inserter(found), [&](const auto& article) {
        return std::ranges::find(resourceIds, article->ResourceId) != resourceIds.end();
    });
    return found;
}

// Finds articles by keyword or by scenario. `What is VAT?` becomes `what`, `is` and `vat`, and one
// word inside one keyword is enough, so `is` also finds `discount`. Empty words leave only the
// articles of the scenario.
std::vector<std::shared_ptr<Article>> Wiki::GetArticles(std::string_view words, int scenarioId) const {
    std::vector<std::string> pieces;
    std::string piece;
    // The added space ends the last word, which would otherwise not be stored.
    for (const char character : Lower(words) + " ") {
        if (character == ' ' || character == '.' || character == ',' || character == '?') {
            if (!piece.empty()) pieces.push_back(std::exchange(piece, {}));
        } else {
            piece += character;
        }
    }
    std::vector<std::shared_ptr<Article>> found;
    std::ranges::copy_if(Articles, std::back_inserter(found), [&](const auto& article) {
        const bool keyed = std::ranges::any_of(pieces, [&](const std::string& word) {
            return std::ranges::any_of(article->KeywordList, [&](const std::string& keyword) {
                return keyword.find(word) != std::string::npos;
            });
        });
        // The test for 0 or more keeps articles without a scenario, which hold -1, from matching a
        // caller that passes -1.
        return keyed || (article->ScenarioId >= 0 && article->ScenarioId == scenarioId);
    });
    return found;
}

}  // namespace Praxim
