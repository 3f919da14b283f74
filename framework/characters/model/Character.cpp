/*
 * Keeps enabled characters in a registry keyed by archetype, and handles their tags, outfit and
 * readiness to talk. Enabling a character registers it and disabling removes it, each time under
 * the archetype it holds at that moment, so a registered character has to change archetype through
 * Util::SetArchetype. The Tracker functions read that same registry. The outfit is looked up in
 * CharacterIndex by archetype on the first frame, and readiness to talk is held both in a flag and
 * in a tag.
 */
#include "framework/characters/model/Character.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/characters/appearance/CharacterIcons.h"
#include "framework/characters/face/CharacterFace.h"
#include "framework/characters/model/CharacterInDialog.h"
#include "framework/characters/model/CharacterIndex.h"
#include "framework/characters/model/Mindsets.h"
#include "framework/characters/rig/CharacterSetup.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/events/bus/EventBus.h"

namespace Praxim {
namespace {

// Each list keeps registration order and holds at least one entry, because Unregister erases the
// key along with its last character.
struct TrackerInternal {
    std::map<std::string, std::vector<Ref<Character>>> characters;
};

TrackerInternal& Registry() {
    return Engine::Current().State<TrackerInternal>();
}

// A second character of the same archetype is still added, after the first, and only a warning is
// logged. Lookups without a filter therefore keep finding the earlier one.
void Register(Character& character) {
    const std::string archetype = character.Archetype();
    if (archetype.empty()) {
        Logger::Warning("Characters must have archetypes to register");
        return;
    }
    auto& lists = Registry().characters;
    const auto found = lists.find(archetype);
    if (found == lists.end()) {
        lists.emplace(archetype, std::vector<Ref<Character>>{&character});
        return;
    }
    found->second.emplace_back(&character);
    Logger::Warning(fmt::format("A character with Archetype '{}' already exists.", archetype), &character.Object());
}

// Looks the list up by the character's current archetype, so it must run before that name changes;
// otherwise the entry stays behind under the old key.
void Unregister(Character& character) {
    const std::string archetype = character.Archetype();
    if (archetype.empty()) return;
    auto& lists = Registry().characters;
    const auto found = lists.find(archetype);
    if (found == lists.end()) {
        Logger::Warning("Character " + archetype + " already removed", &character.Object());
        return;
    }
    // References that have become null are swept out in the same pass.
    std::erase_if(found->second, [&](const Ref<Character>& c) { return !c || c == &character; });
    if (found->second.empty()) lists.erase(found);
}

}  // namespace

void Model::Describe(TypeBuilder<Model>& type) {
    type.Base<Component>().Field("head", &Model::head).Field("tags", &Model::tags);
}

bool Model::HasTag(std::string_view tag) const {
    return std::ranges::find(tags, tag) != tags.end();
}

bool Model::AddTag(const std::string& tag) {
    if (HasTag(tag)) return false;
    tags.push_back(tag);
    return true;
}

// Erasing the first match is enough for tags that came in through AddTag, which refuses
// duplicates.
bool Model::RemoveTag(std::string_view tag) {
    const auto found = std::ranges::find(tags, tag);
    if (found == tags.end()) return false;
    tags.erase(found);
    return true;
}

void Character::Describe(TypeBuilder<Character>& type) {
    type.Base<Model>()
        .Field("archetypeName", &Character::archetypeName)
        .Field("mindsets", &Character::mindsets)
        .Field("icons", &Character::icons)
        .Field("debug", &Character::debug)
        .Field("canTalk", &Character::canTalk)
        .Field("CanMakeEyeContact", &Character::CanMakeEyeContact);
}

Ref<Character> Character::Create(const std::string& archetype) {
    const Ref<SceneObject> object = SceneObject::Create(archetype);
    // Inactive while it is put together: registration happens on enabling, and with the archetype
    // still empty Register would only warn and leave the character out.
    object->SetActive(false);
    const Ref<Character> character = object->AddComponent<Character>();
    character->SetArchetype(archetype);
    object->SetActive(true);
    return character;
}

std::string Character::CharacterName() const {
    return Object().Name();
}

void Character::OnCreated() {
    setup = Object().GetOrAddComponent<CharacterSetup>();
    Object().GetOrAddComponent<CharacterInDialog>();
    CharacterFace::Fit(Object());
    // Moods and icons that are already set are kept; the search through the children, inactive
    // ones included, only fills gaps.
    if (!mindsets) mindsets = GetComponentInChildren<Praxim::Mindsets>(Inactive::Include);
    if (!icons) icons = GetComponentInChildren<CharacterIcons>(Inactive::Include);
}

void Character::OnFirstFrame() {
    // Whoever spawned the character has given it its archetype by now.
    WearOutfit();
}

// The archetype is matched against the Name of an index entry, not its Archetype field. With the
// outfit "Top_Red Vest", the children Top_Red and Vest are shown, Top_Blue and Cap are hidden, and
// a child named Body is left alone.
void Character::WearOutfit() {
    const std::vector<std::string> outfit = CharacterIndex::GetOutfitFor(archetypeName);
    if (outfit.empty()) return;
    for (const Ref<SceneObject>& part : Object().Children()) {
        if (CharacterIndex::IsOutfitPiece(part->Name()))
            part->SetActive(std::ranges::find(outfit, part->Name()) != outfit.end());
    }
}

void Character::OnEnabled() {
    Register(*this);
}

void Character::OnDisabled() {
    Unregister(*this);
}

// Either source is enough, so adding the tag from a dialog makes the character ready to talk
// without touching the flag.
bool Character::CanTalk() const {
    return canTalk || HasTag(NPCTags::WANT_TO_TALK);
}

// Switching off has to clear the tag as well as the flag, since CanTalk accepts either one. The
// tag check on switching on keeps repeated calls from logging again.
void Character::SetCanTalk(bool value) {
    canTalk = value;
    if (!value) {
        RemoveTag(NPCTags::WANT_TO_TALK);
    } else if (!HasTag(NPCTags::WANT_TO_TALK)) {
        if (debug) Logger::Info("SETTING CANTALK ON: " + Object().Name() + " [" + archetypeName + "]", this);
        AddTag(NPCTags::WANT_TO_TALK);
    }
}

// Without moods the tag is dropped silently.
void Character::ProcessTag(const std::string& tag) {
    if (mindsets) mindsets->ProcessDialogTag(tag);
}

void Character::RequestDialog() {
    EventBus::Publish<DialogRequested>(Ref<Character>(this));
}

// The character becomes ready to talk even when the name is empty or no dialog is found. In both
// cases an override set earlier stays in place; ClearDefaultDialog removes it.
void Character::SetDefaultDialog(const std::string& dialogName) {
    if (debug) {
        if (dialogName.empty()) {
            Logger::Warning("EnabledDialog: Argument string empty", this);
        } else {
            Logger::Info("EnableDialog(" + dialogName + ")", this);
        }
    }
    SetCanTalk(true);
    if (dialogName.empty()) return;
    if (std::shared_ptr<Dialog> dialog = Dialogs::GetDialog(dialogName)) DialogForOverride = std::move(dialog);
}

// Returns a copy ordered by archetype name, then by registration, so callers may enable or disable
// characters while they walk it.
std::vector<Ref<Character>> Character::Tracker::All() {
    std::vector<Ref<Character>> all;
    for (const auto& [archetype, list] : Registry().characters) all.insert(all.end(), list.begin(), list.end());
    return all;
}

std::map<std::string, std::vector<Ref<Character>>> Character::Tracker::Archetypes() {
    return Registry().characters;
}

// Gives the first registered character that passes the filter, or the first non-null one without a
// filter. The output is reset at the start, so a failed lookup never leaves an old value in it.
// The filter runs while the registry's own list is being walked, so it must not enable, disable or
// re-register characters.
bool Character::Tracker::TryGet(const std::string& archetype, Ref<Character>& character, const Filter& filter) {
    character = {};
    const auto& lists = Registry().characters;
    const auto found = lists.find(archetype);
    if (found == lists.end()) return false;
    for (const Ref<Character>& candidate : found->second) {
        if (!candidate) continue;
        if (!filter || filter(*candidate)) {
            character = candidate;
            break;
        }
    }
    if (filter && !character)
        Logger::Warning(
            fmt::format("Supplied filter did not match any active character with archetype '{}'", archetype));
    return static_cast<bool>(character);
}

// A miss without a filter is logged as an error here. With a filter, TryGet has already warned if
// the archetype has a list, and an archetype without one gives null with no message.
Ref<Character> Character::Tracker::Get(const std::string& archetype, const Filter& filter) {
    Ref<Character> character;
    if (!TryGet(archetype, character, filter) && !filter)
        Logger::Error(fmt::format("No characters of archetype '{}' are active", archetype));
    return character;
}

// The order matters: the entry is removed under the old name, then added under the new one. A
// character that is not active and enabled has no entry to move, and OnEnabled will register it
// under the new name.
void Character::Util::SetArchetype(Character& character, const std::string& archetype) {
    if (character.Object().ActiveInHierarchy() && character.Enabled()) {
        Unregister(character);
        character.SetArchetype(archetype);
        Register(character);
    } else {
        character.SetArchetype(archetype);
    }
}

}  // namespace Praxim
