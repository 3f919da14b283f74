/*
 * Keeps the list of dialog characters that exist in the current engine, so that dialogs can find
 * them by archetype. The list lives in the engine's state, and each access first drops references
 * that have become null, so lookups can dereference what remains.
 */
#include "framework/dialog/runtime/DialogCharacter.h"

#include <algorithm>

#include "engine/scene/Engine.h"

namespace Praxim {
namespace {

struct Registered {
    std::vector<Ref<DialogCharacter>> characters;
};

std::vector<Ref<DialogCharacter>>& Characters() {
    std::vector<Ref<DialogCharacter>>& all = Engine::Current().State<Registered>().characters;
    // This can shift the list, so a loop over All() must not call TryGet, Register or Unregister.
    std::erase_if(all, [](const Ref<DialogCharacter>& each) { return !each; });
    return all;
}

}  // namespace

const std::vector<Ref<DialogCharacter>>& DialogCharacter::All() {
    return Characters();
}

Ref<DialogCharacter> DialogCharacter::TryGet(std::string_view archetype) {
    for (const Ref<DialogCharacter>& each : Characters()) {
        if (each->ArchetypeName() == archetype) return each;
    }
    return nullptr;
}

void DialogCharacter::Register() {
    std::vector<Ref<DialogCharacter>>& all = Characters();
    // Registering twice keeps one entry, at its first position.
    if (std::ranges::find(all, Ref<DialogCharacter>(this)) == all.end()) all.emplace_back(this);
}

void DialogCharacter::Unregister() {
    std::erase(Characters(), Ref<DialogCharacter>(this));
}

}  // namespace Praxim
