#pragma once

#include "engine/core/Ref.h"
#include "framework/dialog/requirements/Requirement.h"

namespace Praxim {

class Character;

/// The NPC whose tags and moods the requirement functions "tag", "tagneq" and "mood" read.
class NpcRequirementsHelper {
public:
    /// Where the NPC comes from when none is stored: the dialog runtime's current NPC, which it installs.
    using NpcSource = Ref<Character> (*)();

    /// Registers "tag", "tagneq" and "mood".
    static void Init(Requirement::Functions& registry);
    /// The stored character while it lives, else the source's.
    static Ref<Character> CurrentNpc();
    /// Storing one while none is stored registers the functions on the default registry again.
    static void SetCurrentNpc(Ref<Character> character);
    static void SetNpcSource(NpcSource source);

    static bool Tag(std::string_view tag);
    static bool TagNeq(std::string_view tag);
    /// "negative", "neutral" or "positive", of the NPC's mood named "mood".
    static bool Mood(std::string_view moodClass);
};

}  // namespace Praxim
