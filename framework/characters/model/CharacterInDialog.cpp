/*
 * Answers a dialog's questions about a character by forwarding them to the Character component on
 * the same object. It keeps no copy of that state: the owner is looked up on every call, so
 * changes show at once. Without an owner, queries give empty, false or null and changes do
 * nothing.
 */
#include "framework/characters/model/CharacterInDialog.h"

#include "engine/scene/Transform.h"
#include "framework/characters/face/CharacterAnimations.h"
#include "framework/characters/model/Mindsets.h"

namespace Praxim {

void CharacterInDialog::Describe(TypeBuilder<CharacterInDialog>& type) {
    type.Base<Component>();
}

// The null check comes before the conversion to the DialogCharacter base, so a character without
// this component also gives null.
Ref<DialogCharacter> CharacterInDialog::Of(const Ref<Character>& character) {
    if (!character) return nullptr;
    const Ref<CharacterInDialog> side = character->GetComponent<CharacterInDialog>();
    return side ? Ref<DialogCharacter>(side.Get()) : nullptr;
}

std::string CharacterInDialog::ArchetypeName() const {
    const Ref<Character> owner = Owner();
    return owner ? owner->Archetype() : std::string();
}

bool CharacterInDialog::HasTag(std::string_view tag) const {
    const Ref<Character> owner = Owner();
    return owner && owner->HasTag(tag);
}

void CharacterInDialog::AddTag(std::string_view tag) {
    if (const Ref<Character> owner = Owner()) owner->AddTag(std::string(tag));
}

void CharacterInDialog::RemoveTag(std::string_view tag) {
    if (const Ref<Character> owner = Owner()) owner->RemoveTag(tag);
}

void CharacterInDialog::ProcessTag(std::string_view tag) {
    if (const Ref<Character> owner = Owner()) owner->ProcessTag(std::string(tag));
}

// The character looks for its moods only once, when it is created, so its reference can be null.
// The fallback result is not stored, and the search repeats on each call until the character has
// one.
bool CharacterInDialog::IsMindset(std::string_view mindset, int mindsetClass) const {
    const Ref<Character> owner = Owner();
    Ref<Mindsets> moods = owner ? owner->GetMindsets() : nullptr;
    // Moods added after the character are found through its object.
    if (!moods) moods = GetComponentInChildren<Mindsets>(Inactive::Include);
    return moods && moods->IsMindset(mindset, mindsetClass);
}

// The pointer carries no ownership, so callers should ask again rather than keep it.
Transform* CharacterInDialog::Head() const {
    const Ref<Character> owner = Owner();
    const Ref<Transform> head = owner ? owner->Head() : nullptr;
    return head ? head.Get() : nullptr;
}

std::shared_ptr<Dialog> CharacterInDialog::DialogForOverride() const {
    const Ref<Character> owner = Owner();
    return owner ? owner->DialogForOverride : nullptr;
}

// CharacterAnimations takes precedence when both components are present; with neither, nothing
// plays.
void CharacterInDialog::PlayFacialAnimation(std::string_view name, float start, float duration, float blendTime) {
    if (const Ref<CharacterAnimations> face = GetComponent<CharacterAnimations>()) {
        face->PlayFacialAnimation(name, start, duration, blendTime);
    } else if (const Ref<CharacterFacialAnimation> simple = GetComponent<CharacterFacialAnimation>()) {
        // This simpler component takes no start offset, so the start argument is ignored here.
        simple->PlayFacialAnimation(name, duration, blendTime);
    }
}

}  // namespace Praxim
