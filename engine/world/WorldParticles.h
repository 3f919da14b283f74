#pragma once

#include <memory>
#include <vector>

#include "engine/particles/Emission.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/world/Renderers.h"

namespace Praxim {

/// Particles in the world: they are born where its object is, spread in a cone along its z axis, and then fly on
/// their own, in world space, facing whichever camera looks at them. It draws them itself, with its first material
/// (one of the Particle shader, whose "_TintColor" tints them all; a plain one when it has none). Scaled time moves
/// them, so a time scale of 0 stops them.
class WorldParticleSystem final : public WorldRenderer {
public:
    static void Describe(TypeBuilder<WorldParticleSystem>& type);

    WorldParticleSystem();

    /// Starts emitting from the beginning, unless it is emitting already.
    void Play(ChildSystems childSystems = ChildSystems::Include);
    /// The particles that are out live on.
    void Stop(ChildSystems childSystems = ChildSystems::Include);
    void Clear(ChildSystems childSystems = ChildSystems::Include);
    void Emit(int count);
    bool IsEmitting() const { return emitting; }
    /// Whether it emits or still has particles.
    bool IsAlive(ChildSystems childSystems = ChildSystems::Include) const;
    int ParticleCount(ChildSystems childSystems = ChildSystems::Skip) const;

    /// Seconds of one round of emission.
    float Duration = 5;
    bool Loop = true;
    bool PlayOnEnable = true;
    /// Particles a second.
    float Rate = 10;
    /// Emitted at the start of each round.
    int Burst = 0;
    int MaxParticles = 1000;
    // Drawn for each particle at its birth, then multiplied by the multipliers.
    FloatRange StartLifetime{5};
    FloatRange StartSpeed{5};
    FloatRange StartSize{1};
    float StartLifetimeMultiplier = 1, StartSpeedMultiplier = 1, StartSizeMultiplier = 1;
    Color StartColor = Color::White();
    /// Metres a second squared.
    Vector3 Gravity;
    /// The radius of the sphere that particles are born in.
    float Radius = 0;
    /// Degrees off the object's z axis that they may leave at; 180 sends them every way.
    float ConeAngle = 25;
    /// Multiplies the colour, from 0 at birth to 1 at death.
    Gradient ColorOverLife;
    Curve SizeOverLife = Curve::Linear(0, 1, 1, 1);

    const Mesh3D* DrawnMesh() const override { return mesh.get(); }
    Bounds WorldBounds() const override;
    Bounds LocalBounds() const override;
    void Gather(const Camera& camera, std::vector<WorldDraw>& draws) override;

private:
    struct Particle {
        Vector3 position, velocity;
        float size;
        Color color;
        float lifetime, age = 0;
    };

    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    std::shared_ptr<const Mesh3D> MeshToDraw() const override { return mesh; }
    std::vector<Ref<WorldParticleSystem>> Reached(ChildSystems childSystems) const;

    std::vector<Particle> particles;
    std::shared_ptr<Mesh3D> mesh;
    std::shared_ptr<Material> plain;
    bool emitting = false;
    float roundTime = 0, owed = 0;
};

}  // namespace Praxim
