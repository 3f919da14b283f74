/*
 * Parses the character document into a list held in the engine's state, and answers lookups from
 * it. Initialize replaces the whole list, and until it has stored one the lookups return empty
 * results. Lookups by name scan in document order and stop at the first exact match.
 * DownloadCharacters uses the list to cache the bundles of the actors, so it has to run after
 * Initialize.
 */
#include "framework/characters/model/CharacterIndex.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/serialization/SerializationException.h"
#include "framework/services/content/VersionHandler.h"
#include "framework/services/content/VersionedResource.h"

namespace Praxim::CharacterIndex {
namespace {

// No value means that no index is loaded, while an empty list means a document without characters;
// Loaded gives null only for the first.
struct Store {
    std::optional<std::vector<IndexedCharacter>> characters;
};

Store& TheStore() {
    return Engine::Current().State<Store>();
}

// The comparison is case-sensitive after trimming, so "female" throws. A missing element reads as
// empty and counts as male.
Gender GenderOf(const pugi::xml_node entry) {
    const std::string_view written = Strings::Trim(entry.child_value("Gender"));
    if (written.empty() || written == "Male") return Gender::Male;
    if (written == "Female") return Gender::Female;
    throw XmlException(
        fmt::format("The character index gives \"{}\" the gender \"{}\", which is neither Male nor Female",
                    entry.child_value("Name"), written));
}

std::vector<IndexedCharacter> Parse(std::string_view text) {
    // Anything before the first '<' is not the document's.
    const size_t start = text.find('<');
    // A byte order mark before the first tag is cut off this way. Text without any '<' becomes an
    // empty string, which the parser rejects, so it ends in the exception below. The copy also
    // supplies the terminating null that load_string needs.
    const std::string body(start == std::string_view::npos ? std::string_view() : text.substr(start));
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_string(body.c_str());
    if (!result) throw XmlException(std::string("The character index does not read: ") + result.description());
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "Characters")
        throw XmlException("The character index's root is not Characters");
    std::vector<IndexedCharacter> characters;
    for (const pugi::xml_node entry : root.children("Character")) {
        IndexedCharacter& character = characters.emplace_back();
        character.Gender = GenderOf(entry);
        character.Description = entry.child_value("Description");
        character.Name = entry.child_value("Name");
        character.Actor = entry.child_value("Actor");
        character.Archetype = entry.child_value("Archetype");
        character.Rig = entry.child_value("Rig");
        character.Outfit = entry.child_value("Outfit");
        character.Kernel = entry.child_value("Kernel");
        // An entry without Tags gives an empty range here, so its list simply stays empty.
        for (const pugi::xml_node tag : entry.child("Tags").children("string"))
            character.Tags.emplace_back(tag.child_value());
    }
    return characters;
}

}  // namespace

// Blank text clears the index. A bad document throws straight from this call instead of rejecting
// the promise, and since Parse finishes before the assignment, the previous index survives.
Promise Initialize(const std::string& text) {
    Logger::Info("Characters downloaded");
    if (Strings::Trim(text).empty()) {
        TheStore().characters.reset();
        return Promise::Resolved();
    }
    TheStore().characters = Parse(text);
    return Promise::Resolved();
}

// The pointer refers to the stored list itself; neither it nor references to entries should be
// kept across another Initialize.
const std::vector<IndexedCharacter>* Loaded() {
    const auto& characters = TheStore().characters;
    return characters ? &*characters : nullptr;
}

std::vector<std::string> GetAllActors() {
    std::vector<std::string> actors;
    if (const auto* characters = Loaded())
        for (const IndexedCharacter& character : *characters)
            if (std::ranges::find(actors, character.Actor) == actors.end()) actors.push_back(character.Actor);
    return actors;
}

std::string GetActorFor(std::string_view npcName) {
    if (const auto* characters = Loaded())
        for (const IndexedCharacter& character : *characters)
            if (character.Name == npcName) return character.Actor;
    return {};
}

// The first matching entry decides, even if its outfit is empty. Blank pieces are skipped, so
// extra spaces in "Top_Red  Vest" still give just Top_Red and Vest.
std::vector<std::string> GetOutfitFor(std::string_view npcName) {
    if (const auto* characters = Loaded()) {
        for (const IndexedCharacter& character : *characters) {
            if (character.Name != npcName) continue;
            std::vector<std::string> pieces;
            for (const std::string_view piece : Strings::Split(character.Outfit, ' ')) {
                if (!Strings::Trim(piece).empty()) pieces.emplace_back(Strings::Trim(piece));
            }
            return pieces;
        }
    }
    return {};
}

// Prefixes cover the families with variants, and the other names must match whole: "Top_Red" and
// "Cap" qualify, "Cap_Red" does not.
bool IsOutfitPiece(std::string_view partName) {
    return partName.starts_with("Top_") || partName.starts_with("Shoes_") || partName == "HardHat" ||
           partName == "Cap" || partName == "Vest" || partName == "Glasses";
}

Promise DownloadCharacters() {
    if (!Loaded()) return Promise::Resolved();
    // The downloads are requested before the wait is set up, because the condition below looks
    // only at the current count and zero counts as finished.
    for (const std::string& actor : GetAllActors()) VersionedAssetBundle::Cache(actor);
    Promise done;
    // The count covers the whole content cache, so downloads started elsewhere also delay the
    // promise.
    Execute::OnCondition(Detached([] { return VersionHandler::Instance().CurrentDownloadCount() == 0; }),
                         Detached([done]() mutable { done.Resolve(); }));
    return done;
}

}  // namespace Praxim::CharacterIndex
