#pragma once

#include "engine/scene/SceneObject.h"

namespace Praxim {

/// Moves its object back and forth along its own x axis, between two boundary objects, at a steady speed.
class DropSpawnerController final : public Component {
public:
    static void Describe(TypeBuilder<DropSpawnerController>& type);

    /// The boundary that it is heading for.
    Ref<SceneObject> TargetBoundry() const;
    void ChangeDirection();
    /// Turns round once it has passed the boundary that it is heading for.
    void CheckBoundries();

private:
    void OnUpdate() override;
    bool MovingRight() const { return _direction.x > 0; }

    Ref<SceneObject> leftBoundry;
    Ref<SceneObject> rightBoundry;
    /// Canvas units a second.
    float speed = 100;
    Vector2 _direction{1, 0};
};

}  // namespace Praxim
