#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/characters/behaviour/AIState.h"

namespace Praxim {

class CursorAsset;

/// The cursors that kernel states have put on the cursor stack, oldest first, so that a state takes down only its
/// own and the one shown stays until the newest goes.
namespace AIMousePointer {

struct StateMousePointer {
    Ref<AIState> State;
    std::shared_ptr<CursorAsset> Cursor;
};

/// Shows the cursor on top of the stack for the state.
void PushMousePointer(AIState& state, std::shared_ptr<CursorAsset> cursor);
/// Takes the state's first entry of that cursor down, and that cursor's entry off the cursor stack; the other
/// parties' cursors stay.
void PopMousePointer(AIState& state, const std::shared_ptr<CursorAsset>& cursor);
std::shared_ptr<CursorAsset> GetMousePointer(std::string_view name);
/// Forgets the entries and leaves the cursor stack as it is.
void ClearStack();
const std::vector<StateMousePointer>& Stack();

}  // namespace AIMousePointer

/// A task about the cursor of the name `MousePointer`.
class AIMousePointerTask : public AITask {
public:
    void Read(KernelFields& fields) override;
    std::string MousePointer;
};

/// Puts the cursor on top of the cursor stack, or, when there is none of that name, clears the stack.
class AITaskChangeMousePointer final : public AIMousePointerTask {
public:
    Status Tick() override;
};
/// Shows the cursor for the owning state; one that does not exist is ignored.
class AITaskPushMousePointer final : public AIMousePointerTask {
public:
    Status Tick() override;
};
/// Takes the owning state's cursor down; one that does not exist is ignored.
class AITaskPopMousePointer final : public AIMousePointerTask {
public:
    Status Tick() override;
};

/// Puts the NPC on the scenario's minimap, with the map's own icon, when the scenario has a minimap.
class AITaskAddToMinimap final : public AITask {
public:
    Status Tick() override;
};
/// Takes the NPC off the minimap, when the scenario has one.
class AITaskRemoveFromMinimap final : public AITask {
public:
    Status Tick() override;
};

/// Shows or hides an icon of the board over the NPC's head.
class AITaskSetCharacterIcon final : public AITask {
public:
    void Enter() override;
    void Read(KernelFields& fields) override;
    std::string Icon;
    bool Show = false;
};

/// Scores at the NPC's head by a definition of the module, or by one of its own worth `Value` when the module has
/// none of that name.
class AITaskModifyScore final : public AITask {
public:
    Status Tick() override;
    void Read(KernelFields& fields) override;
    int Value = 0;
    std::string ScoreName;
    bool ShowCombatText = false;
};

/// A text that floats up from the NPC's head, in a colour by name ("grey", "blue", "red", "green", "white"; black
/// for any other).
class AITaskShowCombatText final : public AITask {
public:
    Status Tick() override;
    void Read(KernelFields& fields) override;
    std::string Text;
    std::string Color;
};

/// A notice for the learner, the text of a token.
class AITaskShowInfo final : public AITask {
public:
    Status Tick() override;
    void Read(KernelFields& fields) override;
    float Time = 0;
    std::string Text;
};

}  // namespace Praxim
