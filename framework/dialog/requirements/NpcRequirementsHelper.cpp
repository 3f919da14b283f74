#include "framework/dialog/requirements/NpcRequirementsHelper.h"

#include "engine/scene/Engine.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/Mindsets.h"

namespace Praxim {
namespace {

struct NpcContext {
    Ref<Character> stored;
    bool hasStored = false;
    NpcRequirementsHelper::NpcSource source = nullptr;
};

NpcContext& Context() {
    return Engine::Current().State<NpcContext>();
}

}  // namespace

void NpcRequirementsHelper::Init(Requirement::Functions& registry) {
    registry.AddFunction("tag", &NpcRequirementsHelper::Tag);
    registry.AddFunction("tagneq", &NpcRequirementsHelper::TagNeq);
    registry.AddFunction("mood", &NpcRequirementsHelper::Mood);
}

Ref<Character> NpcRequirementsHelper::CurrentNpc() {
    const NpcContext& context = Context();
    if (context.hasStored && context.stored) return context.stored;
    return context.source ? context.source() : Ref<Character>();
}

void NpcRequirementsHelper::SetCurrentNpc(Ref<Character> character) {
    NpcContext& context = Context();
    if (!character) {
        context.stored = nullptr;
        context.hasStored = false;
        return;
    }
    if (!context.hasStored) Init(Requirement::Functions::Default());
    context.stored = std::move(character);
    context.hasStored = true;
}

void NpcRequirementsHelper::SetNpcSource(NpcSource source) {
    Context().source = source;
}

bool NpcRequirementsHelper::Tag(std::string_view tag) {
    const Ref<Character> npc = CurrentNpc();
    return npc && npc->HasTag(tag);
}

bool NpcRequirementsHelper::TagNeq(std::string_view tag) {
    return !Tag(tag);
}

bool NpcRequirementsHelper::Mood(std::string_view moodClass) {
    const Ref<Character> npc = CurrentNpc();
    if (!npc || !npc->GetMindsets()) return false;
    const int wanted = moodClass == Mindset::NEGATIVE   ? 0
                       : moodClass == Mindset::NEUTRAL  ? 1
                       : moodClass == Mindset::POSITIVE ? 2
                                                        : -1;
    return npc->GetMindsets()->IsMindset(Mindset::MOOD, wanted);
}

}  // namespace Praxim
