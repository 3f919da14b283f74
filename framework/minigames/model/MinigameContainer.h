#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/serialization/XmlAnnotations.h"
#include "framework/minigames/model/MediaElement.h"
#include "framework/minigames/model/MinigameElementBase.h"

namespace Praxim {

/// One downloaded document of questions, usually those of one scenario. Shared by the registry and whoever plays it.
class MinigameContainer : public ResourceElement {
public:
    static void Describe(TypeBuilder<MinigameContainer>& type);

    /// Which question kinds a read takes; the others are skipped.
    enum class ElementTable {
        /// The sixteen kinds that authored documents name.
        Standard,
        /// Every kind that derives from `MinigameElementBase`, the variants of drop and multiple choice included.
        Extended,
    };

    /// Nothing for an empty text. Tells each element its container. Throws `XmlException` for a bad document, and
    /// for one without `Elements`.
    static std::shared_ptr<MinigameContainer> Deserialize(std::string_view text, ElementTable table);

    /// The element names of the extended table.
    static const Xml::Choices& ExtendedElementTable();

    std::string UniqueName;
    /// The scenario's name and introduction.
    MediaElement Name;
    MediaElement Info;
    /// Ids of wiki articles.
    std::vector<std::string> RecommendedArticles;
    std::vector<std::string> ObligatoryArticles;
    /// In document order. A container made in code has an empty list once it is first asked for.
    const std::vector<std::shared_ptr<MinigameElementBase>>& Elements() const;
    std::vector<std::shared_ptr<MinigameElementBase>>& Elements() { return elements ? *elements : elements.emplace(); }
    /// Whether the document gave it a list of elements, empty or not.
    bool HasElements() const { return elements.has_value(); }

    /// Whether the quiz plays the elements in random order.
    bool Randomize = false;

private:
    std::optional<std::vector<std::shared_ptr<MinigameElementBase>>> elements;
};

}  // namespace Praxim
