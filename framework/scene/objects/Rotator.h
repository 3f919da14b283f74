#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Praxim {

/// Turns its object steadily about its own axes, such as a spinner.
class Rotator final : public Component {
public:
    static void Describe(TypeBuilder<Rotator>& type);

    /// Turns a second about each axis.
    Vector3 Rotation{};

private:
    void OnUpdate() override;
};

}  // namespace Praxim
