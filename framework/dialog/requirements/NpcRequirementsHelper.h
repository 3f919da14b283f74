#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "framework/dialog/requirements/Requirement.h"

namespace Praxim {

class DialogCharacter;

/// The requirement functions that ask an NPC: "tag" (it has the tag, exactly), "tagneq" (it has not, or there is no
/// NPC) and "mood" ("negative", "neutral" or "positive"). They ask the stored character while one is stored, else the
/// dialog's current NPC.
class NpcRequirementsHelper {
public:
    /// Registers the three functions in the registry; again only after they were removed from it.
    static void Init(Requirement::Functions& registry);

    static Ref<DialogCharacter> CurrentNpc();
    /// Null clears the stored character.
    static void SetCurrentNpc(Ref<DialogCharacter> character);

    /// "negative" 0, "neutral" 1, "positive" 2, anything else -1.
    static int MoodClass(std::string_view mood);
};

}  // namespace Praxim
