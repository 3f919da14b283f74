#pragma once

#include "framework/characters/model/Character.h"
#include "framework/dialog/runtime/DialogCharacter.h"

namespace Praxim {

/// What a character's dialogs see of it: its archetype, tags, moods and head. Every character carries one, added when
/// it is made, and is found by dialogs while it is enabled.
class CharacterInDialog final : public Component, public DialogCharacter {
public:
    static void Describe(TypeBuilder<CharacterInDialog>& type);

    /// The dialog side of a character, or null for none.
    static Ref<DialogCharacter> Of(const Ref<Character>& character);

    std::string ArchetypeName() const override;
    bool HasTag(std::string_view tag) const override;
    void AddTag(std::string_view tag) override;
    void RemoveTag(std::string_view tag) override;
    void ProcessTag(std::string_view tag) override;
    bool IsMindset(std::string_view mindset, int mindsetClass) const override;
    Transform* Head() const override;
    std::shared_ptr<Dialog> DialogForOverride() const override;
    /// On the character's facial animations, when its face has them.
    void PlayFacialAnimation(std::string_view name, float start, float duration, float blendTime) override;

protected:
    void OnEnabled() override { Register(); }
    void OnDisabled() override { Unregister(); }

private:
    Ref<Character> Owner() const { return GetComponent<Character>(); }
};

}  // namespace Praxim
