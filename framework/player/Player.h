#pragma once

#include "engine/scene/Component.h"

namespace Praxim {

/// The learner-controlled player of a 3D scenario: the one point through which the rest of the system reaches it.
class Player final : public Component {
public:
    static void Describe(TypeBuilder<Player>& type);

    /// The last player whose object became active, or null.
    static Ref<Player> Instance();
    /// Whether the current player is still alive.
    static bool Exists() { return static_cast<bool>(Instance()); }

protected:
    void OnCreated() override;
};

}  // namespace Praxim
