#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/EngineEvent.h"
#include "framework/services/texts/LocalizedString.h"

namespace Praxim {

enum class MediaAlignment { Stretch, Center, Left, Right };

/// One piece of an article's body or title markup.
struct WikiElement {
    virtual ~WikiElement() = default;
};

struct WikiElementTitle final : WikiElement {
    std::string Text;
};

struct WikiElementSubTitle final : WikiElement {
    std::string Text;
};

/// With `**bold**` turned into rich-text bold.
struct WikiElementText final : WikiElement {
    std::string Text;
};

struct WikiElementImage final : WikiElement {
    std::string ImageName;
    std::string ImageText;
    MediaAlignment Alignment = MediaAlignment::Stretch;
};

struct WikiElementVideo final : WikiElement {
    std::string VideoName;
    std::string VideoText;
};

struct WikiElementLink final : WikiElement {
    std::string Url;
    std::string Text;
};

using WikiElements = std::vector<std::shared_ptr<WikiElement>>;

/// A learning article of the wiki. Its body, and its title, are either plain text or markup of the elements above.
class Article {
public:
    static void Describe(TypeBuilder<Article>& type);

    /// Works out the keyword list and the parsed body and title; `Wiki` does it once for each article.
    void Resolve();

    /// The body's first title, else the title in the current language.
    std::string GetTitle() const;

    bool HasRead() const { return hasRead; }
    /// Raises `HasReadUpdated` even when the value stays.
    void SetHasRead(bool read);
    EngineEvent<> HasReadUpdated;

    /// Whether the signed-in user has marked it as known, which follows them from device to device.
    bool Know() const;
    void SetKnow(bool know);

    std::string ResourceId;
    LocalizedString Title;
    LocalizedString Category;
    LocalizedString Keywords;
    int Priority = 0;
    LocalizedString Text;
    /// The scenario it belongs to, or -1.
    int ScenarioId = -1;

    /// Lower case.
    std::vector<std::string> KeywordList;
    WikiElements Elements;
    WikiElements TitleElements;

private:
    std::string KnowKey() const { return "know_fc_" + ResourceId; }

    bool hasRead = false;
};

}  // namespace Praxim
