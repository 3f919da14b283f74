#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/events/bus/EventMessage.h"

namespace Praxim {

class CharacterIcons;
class CharacterSetup;
struct Dialog;
class Character;
class Mindsets;
class Transform;

/// Something that carries tags.
class ITagContainer {
public:
    virtual ~ITagContainer() = default;
    virtual const std::vector<std::string>& Tags() const = 0;
    virtual bool HasTag(std::string_view tag) const = 0;
    virtual bool AddTag(const std::string& tag) = 0;
    virtual bool RemoveTag(std::string_view tag) = 0;
    virtual void ClearTags() = 0;
};

/// A person in a 3D scene: a head and tags, compared exactly and never held twice.
class Model : public Component, public ITagContainer {
public:
    static void Describe(TypeBuilder<Model>& type);

    Ref<Transform> Head() const { return head; }
    void SetHead(Ref<Transform> value) { head = std::move(value); }

    const std::vector<std::string>& Tags() const override { return tags; }
    bool HasTag(std::string_view tag) const override;
    /// Whether it was added.
    bool AddTag(const std::string& tag) override;
    bool RemoveTag(std::string_view tag) override;
    void ClearTags() override { tags.clear(); }

private:
    Ref<Transform> head;
    std::vector<std::string> tags;
};

/// The tags that behaviour kernels, dialogs and missions share.
namespace NPCTags {
inline constexpr char HAD_SHOUT[] = "HadShout";
inline constexpr char HAD_TALK[] = "HadTalk";
inline constexpr char HAS_MENU[] = "hasmenu";
inline constexpr char HAS_TALKED[] = "has_talked";
inline constexpr char IS_DRUNK[] = "IsDrunk";
inline constexpr char LEAVING[] = "leaving";
inline constexpr char MOOD_UP[] = "mood_up";
inline constexpr char MOOD_UP2[] = "mood_up2";
inline constexpr char MOOD_DOWN[] = "mood_down";
inline constexpr char MOOD_DOWN2[] = "mood_down2";
inline constexpr char READY_TO_TALK[] = "ReadyToTalk";
inline constexpr char SAW_MESS[] = "SawMess";
inline constexpr char SEEKING_ATTENTION[] = "SeekingAttention";
inline constexpr char SITTING[] = "Sitting";
inline constexpr char TALKING[] = "Talking";
inline constexpr char WANT_TO_TALK[] = "WantToTalk";
inline constexpr char WANT_TO_TALK_GROUP[] = "WantToTalkGroup";
inline constexpr char WORKING[] = "Working";
inline constexpr char LOOKED_AT[] = "LookedAt";
inline constexpr char LEAVE_STORE[] = "leave_store";
}  // namespace NPCTags

/// Dialog meta tags.
namespace MetaTags {
inline constexpr char ADDITIONAL_SALE[] = "additional_sale";
inline constexpr char ASK_ONE_LAST_TIME[] = "ask_one_last_time";
inline constexpr char CLOSE_SALE[] = "close_sale";
inline constexpr char DIRTY[] = "dirty";
inline constexpr char GAME_OVER[] = "game_over";
inline constexpr char OPEN_SALE[] = "open_question";
inline constexpr char PERFECT[] = "perfect";
inline constexpr char SHARE_EXPERIENCE[] = "share_experience";
inline constexpr char TELEPORT[] = "teleport:";
}  // namespace MetaTags

/// What dialogs and behaviour kernels hold for an NPC.
class ICharacter {
public:
    virtual ~ICharacter() = default;
    virtual std::string CharacterName() const = 0;
    virtual std::string Archetype() const = 0;
    virtual Ref<Character> GetCharacter() const = 0;
};

/// An NPC: found by its archetype, a role name, in a registry of the enabled characters.
class Character final : public Model, public ICharacter {
public:
    struct CharacterEvent;
    struct DialogRequested;
    using Filter = std::function<bool(const Character&)>;

    /// The registry of enabled characters by archetype.
    struct Tracker {
        static std::vector<Ref<Character>> All();
        static std::map<std::string, std::vector<Ref<Character>>> Archetypes();
        static bool TryGet(const std::string& archetype, Ref<Character>& character, const Filter& filter = {});
        /// Logs an error when none is found without a filter.
        static Ref<Character> Get(const std::string& archetype, const Filter& filter = {});
    };

    struct Util {
        /// Registered again under the new archetype when it is active and enabled.
        static void SetArchetype(Character& character, const std::string& archetype);
    };

    static void Describe(TypeBuilder<Character>& type);
    /// A new object of that name with a character of that archetype, registered.
    static Ref<Character> Create(const std::string& archetype);

    std::string CharacterName() const override;
    std::string Archetype() const override { return archetypeName; }
    void SetArchetype(std::string value) { archetypeName = std::move(value); }
    Ref<Character> GetCharacter() const override { return const_cast<Character*>(this); }

    Ref<Praxim::Mindsets> GetMindsets() const { return mindsets; }
    /// The board of icons over its head, or null.
    Ref<CharacterIcons> Icons() const { return icons; }
    Ref<CharacterSetup> Setup() const { return setup; }

    bool CanTalk() const;
    void SetCanTalk(bool value);
    /// Hands a dialog tag to the character's moods.
    void ProcessTag(const std::string& tag);
    void RequestDialog();
    /// The dialog this character offers in place of the selector's choice, and it may be talked to.
    void SetDefaultDialog(const std::string& dialogName);
    void ClearDefaultDialog() { DialogForOverride = nullptr; }

    std::shared_ptr<Dialog> DialogForOverride;

    bool debug = true;
    bool CanMakeEyeContact = false;
    float HighLodLimit = 0, MediumLodLimit = 0, LowLodLimit = 0, StaticLodLimit = 0;

    /// Puts on the outfit that the character index gives its archetype: the pieces it names are shown and the
    /// model's other pieces hidden. Without an index, or an outfit there, the model stays as it is.
    void WearOutfit();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::string archetypeName;
    Ref<Praxim::Mindsets> mindsets;
    Ref<CharacterIcons> icons;
    bool canTalk = false;
    Ref<CharacterSetup> setup;
};

struct Character::CharacterEvent : EventBus::EventMessage {
    explicit CharacterEvent(Ref<Praxim::Character> character) : Character(std::move(character)) {}
    Ref<Praxim::Character> Character;
};

struct Character::DialogRequested final : CharacterEvent {
    using CharacterEvent::CharacterEvent;
};

}  // namespace Praxim
