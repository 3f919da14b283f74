#pragma once

#include "engine/scene/Component.h"

namespace Praxim {

enum class NavigationAreaKind {
    /// Floor that agents walk on, where it is not too steep.
    Walkable,
    /// What they walk round: racks, walls, furniture.
    Obstacle,
};

/// Puts the mesh of the `MeshFilter` on its object into the navigation mesh, as floor or as an obstacle, while it is
/// enabled. The navigation mesh is baked anew when one comes or goes.
class NavigationArea final : public Component {
public:
    static void Describe(TypeBuilder<NavigationArea>& type);

    NavigationAreaKind Kind() const { return kind; }
    void SetKind(NavigationAreaKind value);

private:
    void OnEnabled() override;
    void OnDisabled() override;

    NavigationAreaKind kind = NavigationAreaKind::Walkable;
};

/// The scene's settings for its navigation mesh, on any object of it; without one, the defaults of
/// `NavMeshBuildSettings`.
class NavigationSettings final : public Component {
public:
    static void Describe(TypeBuilder<NavigationSettings>& type);

    float AgentRadius = 0.3f;
    float AgentHeight = 1.8f;
    float AgentClimb = 0.35f;
    /// In degrees.
    float MaxSlope = 45;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Praxim
