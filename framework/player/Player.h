#pragma once

#include <memory>

#include "framework/characters/behaviour/PropertyBag.h"
#include "framework/characters/model/Character.h"

namespace Praxim {

/// The learner-controlled player of a 3D scenario: the one point through which the rest of the system reaches it.
class Player final : public Model {
public:
    static void Describe(TypeBuilder<Player>& type);

    /// The last player whose object became active, or null.
    static Ref<Player> Instance();
    /// Whether the current player is still alive.
    static bool Exists() { return static_cast<bool>(Instance()); }

    /// The properties of the scope `Player` that behaviour kernels read and change.
    PropertyBag& Properties() { return *properties; }

    /// Whether the player may interact with NPCs now, and whether the player is in a dialog.
    bool CanInteract = true;
    bool IsTalking = false;

protected:
    void OnCreated() override;

private:
    std::unique_ptr<PropertyBag> properties = std::make_unique<PropertyBag>();
};

}  // namespace Praxim
