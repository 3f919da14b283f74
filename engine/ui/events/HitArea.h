#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace Praxim {

/// Takes hits and draws nothing.
class HitArea final : public Graphic {
public:
    /// Gives an object one unless it has a graphic.
    static void Ensure(SceneObject& object) {
        if (!object.GetComponent<Graphic>()) object.AddComponent<HitArea>();
    }

private:
    void FillMesh(Mesh&) override {}
};

}  // namespace Praxim
