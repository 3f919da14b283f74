/*
 * Reads a container document into a tree of elements and links each element back to its container.
 * One table of element kinds serves both the description, which reads the list, and the filter
 * that a standard read applies afterwards. The element list is optional, which keeps a document
 * without a list apart from one with an empty list.
 */
#include "framework/minigames/model/MinigameContainer.h"

#include <algorithm>
#include <optional>

#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/minigames/model/MinigameElements.h"

namespace Praxim {
namespace {

/// The kinds that authored documents name: the described ones but the variants of drop and multiple choice.
bool IsStandard(const MinigameElementBase& element) {
    // The exact dynamic type counts, not the base: a `MultipleChoiceTextMinigameElement` passes
    // although its base class is refused below.
    const std::type_info& kind = typeid(element);
    if (kind == typeid(DropTextMinigameElement) || kind == typeid(DropImageMinigameElement) ||
        kind == typeid(MultipleChoiceMinigameElement)) {
        return false;
    }
    // A kind that the application registered itself is not in this table, so a standard read drops
    // it too.
    return std::ranges::any_of(MinigameContainer::ExtendedElementTable().choices,
                               [&](const Xml::Choices::Choice& choice) { return choice.type().Id() == kind; });
}

}  // namespace

void MinigameContainer::Describe(TypeBuilder<MinigameContainer>& type) {
    type.Base<ResourceElement>()
        .Field("UniqueName", &MinigameContainer::UniqueName)
        .Field("Name", &MinigameContainer::Name)
        .Field("Info", &MinigameContainer::Info)
        .Field("RecommendedArticles", &MinigameContainer::RecommendedArticles)
        .Field("ObligatoryArticles", &MinigameContainer::ObligatoryArticles)
        .Field("Elements", &MinigameContainer::elements, ExtendedElementTable(), Xml::RegisteredKinds{})
        .Field("Randomize", &MinigameContainer::Randomize);
}

// Leaves an absent list absent, so `HasElements` stays false; the non-const overload creates the
// list instead.
const std::vector<std::shared_ptr<MinigameElementBase>>& MinigameContainer::Elements() const {
    static const std::vector<std::shared_ptr<MinigameElementBase>> none;
    return elements ? *elements : none;
}

const Xml::Choices& MinigameContainer::ExtendedElementTable() {
    // The classes of this folder by name; the description adds any that the application registers.
    static const Xml::Choices table =
        Xml::Kinds<BubblesMinigameElement, ChoiceChainMinigameElement, CodeInputMinigameElement, ConnectMinigameElement,
                   DialogueMinigameElement, DropMinigameElement, DropTextMinigameElement, DropImageMinigameElement,
                   HotspotMinigameElement, InfoMinigameElement, MultipleChoiceMinigameElement,
                   MultipleChoiceTextMinigameElement, MultipleChoiceImagesMinigameElement, ImageCarouselMinigameElement,
                   RankingMinigameElement, SimulationMinigameElement, SwipeMinigameElement, TrueFalseMinigameElement,
                   UserInputMinigameElement, BlanksMinigameElement>();
    return table;
}

std::shared_ptr<MinigameContainer> MinigameContainer::Deserialize(std::string_view text, ElementTable table) {
    std::optional<std::shared_ptr<MinigameContainer>> read =
        XmlConverter::Deserialize<std::shared_ptr<MinigameContainer>>(text);
    if (!read || !*read) return nullptr;
    const std::shared_ptr<MinigameContainer>& container = *read;
    // Has to precede the filter, which dereferences the optional list.
    if (!container->HasElements()) throw XmlException("The container has no Elements.");
    if (table == ElementTable::Standard) {
        // Keeps the document order. Of a true-false, a drop text and an info element, the first
        // and last remain; if none remains, the container is still returned, with an empty list.
        std::erase_if(*container->elements, [](const auto& element) { return !IsStandard(*element); });
    }
    // Runs after the filter, so only kept elements are linked. The link is weak: the caller must
    // hold the returned container for `Container()` to work.
    for (const std::shared_ptr<MinigameElementBase>& element : container->Elements()) {
        MinigameElementBase::SetContainer(*element, container);
    }
    return container;
}

}  // namespace Praxim
