#pragma once

#include "engine/core/Math.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class IPlayerController;
class Transform;

/// A light way to find the player: its transform, and whichever controller moves it. The tutorial and the settings
/// menu reach the player through it.
class PlayerEntity final : public Highlander<PlayerEntity> {
public:
    static void Describe(TypeBuilder<PlayerEntity>& type);

    /// The player's transform, or null; makes the instance when there is none.
    static Ref<Transform> Reference() { return Instance().playerReference; }
    /// The player's position; without a reference it logs an error and gives the origin.
    static Vector3 Position();
    /// The controller on the player's object, or null without a reference or controller.
    static IPlayerController* Controller();
    /// The reference that `Position` last read, or null before it has read one.
    static Ref<Transform> InstancePlayerReference();

    void SetReference(Ref<Transform> value) { playerReference = std::move(value); }
    /// Finds the player: on its own object, else in the first root object of its scene, else by the name "Player".
    void Reset();

private:
    Ref<Transform> playerReference;
};

}  // namespace Praxim
