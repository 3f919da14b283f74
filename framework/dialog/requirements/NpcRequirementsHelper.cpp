/*
 * Answers the NPC questions of the requirement language through three predicates registered in a
 * Functions registry. Each call looks up CurrentNpc afresh, so a compiled requirement follows a
 * change of character without being compiled again. The stored character, the last registry and
 * the registered predicates are kept together in the current engine's state.
 */
#include "framework/dialog/requirements/NpcRequirementsHelper.h"

#include "engine/scene/Engine.h"
#include "framework/dialog/runtime/DialogCharacter.h"
#include "framework/dialog/runtime/DialogManager.h"

namespace Praxim {
namespace {

struct State : Trackable {
    Ref<DialogCharacter> stored;
    Ref<Requirement::Functions> registered;
    std::vector<std::pair<std::string, Requirement::Predicate>> functions;
};

State& Current() {
    return Engine::Current().State<State>();
}

// Without an NPC this is false, which "tagneq" turns into true.
bool HasTag(std::string_view tag) {
    const Ref<DialogCharacter> npc = NpcRequirementsHelper::CurrentNpc();
    return npc && npc->HasTag(tag);
}

}  // namespace

void NpcRequirementsHelper::Init(Requirement::Functions& registry) {
    State& state = Current();
    // Registering again would only stack copies that the first one hides, each with a warning.
    if (state.registered == &registry && !state.functions.empty()) {
        bool present = true;
        // One missing predicate is enough to have the three registered anew.
        for (const auto& [name, predicate] : state.functions) present = present && registry.Has(name, predicate);
        if (present) return;
    }
    state.functions = {
        {"tag", {&state, [](std::string_view tag) { return HasTag(tag); }}},
        {"tagneq", {&state, [](std::string_view tag) { return !HasTag(tag); }}},
        {"mood",
         {&state,
          [](std::string_view mood) {
              const Ref<DialogCharacter> npc = CurrentNpc();
              return npc && npc->IsMindset("mood", MoodClass(mood));
          }}},
    };
    for (const auto& [name, predicate] : state.functions) registry.AddFunction(name, predicate);
    state.registered = &registry;
}

Ref<DialogCharacter> NpcRequirementsHelper::CurrentNpc() {
    if (const Ref<DialogCharacter>& stored = Current().stored) return stored;
    return DialogManager::Exists() ? DialogManager::Instance().Parser().CurrentNpc : nullptr;
}

void NpcRequirementsHelper::SetCurrentNpc(Ref<DialogCharacter> character) {
    State& state = Current();
    // Tests `stored` before it is overwritten: the predicates are checked when a character is set
    // while none was stored, not when one replaces another.
    if (!state.stored && character) Init(Requirement::Functions::Default());
    state.stored = std::move(character);
}

int NpcRequirementsHelper::MoodClass(std::string_view mood) {
    // Matching is exact and requirement arguments keep their case, so "Negative" gives -1.
    if (mood == "negative") return 0;
    if (mood == "neutral") return 1;
    if (mood == "positive") return 2;
    return -1;
}

}  // namespace Praxim
