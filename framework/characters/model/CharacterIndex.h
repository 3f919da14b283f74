#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Promise.h"
#include "framework/dialog/model/Dialog.h"

namespace Praxim {

/// A character of the module, as the "Characters" document lists it.
struct IndexedCharacter {
    /// Written "Male" or "Female"; male when the entry does not say.
    Praxim::Gender Gender = Gender::Male;
    std::string Description;
    /// As dialogs name the NPC, and as its archetype.
    std::string Name;
    /// The model that plays it.
    std::string Actor;
    /// Beyond the actor: its kind of work, the tags it starts with, its rig and its outfit.
    std::string Archetype;
    std::vector<std::string> Tags;
    std::string Rig;
    std::string Outfit;
    /// The behaviour kernel it runs.
    std::string Kernel;
};

/// The "Characters" document's entries, in document order.
using IndexedCharacters = std::vector<IndexedCharacter>;

/// Which actor plays which NPC: the "Characters" document, replaced at every sign-in.
namespace CharacterIndex {

inline constexpr char ResourceName[] = "Characters";
inline constexpr char ConsumerGuid[] = "97226A57-C59C-4D9D-934F-46A4F0454F9A";

/// Throws `XmlException` for a document that does not read, or whose gender is neither "Male" nor "Female"; an empty
/// one leaves no index.
Promise Initialize(const std::string& text);
const std::vector<IndexedCharacter>* Loaded();
/// Each actor once, in document order.
std::vector<std::string> GetAllActors();
/// The actor of the first entry of exactly that name, or empty.
std::string GetActorFor(std::string_view npcName);
/// The pieces that the first entry of exactly that name wears, or none when the index does not say.
std::vector<std::string> GetOutfitFor(std::string_view npcName);
/// Whether a part of a model is one of the pieces that its outfit chooses among: a hat, a top, a vest, shoes or
/// glasses. The body, the face and the trousers are always there.
bool IsOutfitPiece(std::string_view partName);
/// Caches the bundle of each actor, and settles once the content cache has no download running; at once when no
/// index is loaded.
Promise DownloadCharacters();

}  // namespace CharacterIndex
}  // namespace Praxim
