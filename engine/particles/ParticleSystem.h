#pragma once

#include <memory>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/particles/Emission.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Graphic.h"

namespace Praxim {

/// What a particle looks like when it has no sprite.
enum class ParticleForm { Dot, Strip, Star, Sparkle };

/// Whether an operation also reaches the particle systems below this one.
enum class ChildSystems { Include, Skip };

/// Emits particles and draws them in its place in the canvas. They live in its object's space, so that they move and
/// scale with it; its colour multiplies theirs. Disabling it stops and clears it.
class ParticleSystem final : public Graphic {
public:
    static void Describe(TypeBuilder<ParticleSystem>& type);

    ParticleSystem() { SetTakesHits(false); }

    /// Starts emitting from the beginning, unless it is emitting already.
    void Play(ChildSystems childSystems = ChildSystems::Include);
    /// The particles that are out live on.
    void Stop(ChildSystems childSystems = ChildSystems::Include);
    void Clear(ChildSystems childSystems = ChildSystems::Include);
    void Emit(int count);

    bool IsEmitting() const { return emitting; }
    /// Whether it emits or still has particles.
    bool IsAlive(ChildSystems childSystems = ChildSystems::Include) const;
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    std::shared_ptr<const Texture> MainTexture() const override;

    /// How long one round of emission lasts.
    float Duration = 1;
    bool Loop = false;
    bool PlayOnEnable = true;
    /// Destroys its object once it has played and neither it nor any system below is alive.
    bool DestroyWhenDone = false;
    /// Particles a second, besides the bursts.
    float Rate = 0;
    std::vector<ParticleBurst> Bursts;
    int MaxParticles = 1000;
    EmitterShape Shape;

    // Drawn for each particle at its birth. Angles are degrees.
    FloatRange Lifetime{1};
    FloatRange Speed{300};
    FloatRange Size{24};
    FloatRange Rotation;
    FloatRange Spin;
    /// To pick from; white when there are none.
    std::vector<Color> Colors;

    Vector2 Gravity;
    /// How fast particles lose their speed: by a factor of e in 1 / `Drag` seconds.
    float Drag = 0;
    /// These multiply, from 0 at birth to 1 at death.
    Gradient ColorOverLife;
    Curve SizeOverLife = Curve::Linear(0, 1, 1, 1);

    std::shared_ptr<Sprite> Picture;
    ParticleForm Form = ParticleForm::Dot;
    BlendMode Blend = BlendMode::Normal;

private:
    struct Particle {
        Vector2 position, velocity;
        float size, radians, spin;
        Color color;
        float lifetime;
        float age = 0;
    };

    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;
    void FillMesh(Mesh& mesh) override;

    std::vector<Ref<ParticleSystem>> Reached(ChildSystems childSystems) const;
    void Move(float deltaTime);
    void EmitOver(float deltaTime);

    std::vector<Particle> particles;
    bool emitting = false;
    bool played = false;
    float roundTime = 0;
    /// The fraction of a particle that the rate still owes.
    float owed = 0;
};

}  // namespace Praxim
