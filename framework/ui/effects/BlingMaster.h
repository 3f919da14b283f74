#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class ParticleSystem;

/// The prototypes that the template effects/Sparkles has.
enum class BlingParticleName { BlingDotsSmall, BlingDotsMedium, BlingDotsLarge };

enum class EmitType { UseFromParticle, BoxEdge, BoxVolume, BoxShell, EllipsisEdge, EllipsisShell };

/// One playing sparkle. Its settings chain, and throw once it has been destroyed.
class BlingParticle {
public:
    explicit BlingParticle(Ref<ParticleSystem> system);

    const Ref<ParticleSystem>& System() const { return system; }
    bool AutoKill() const { return autoKill; }

    BlingParticle& SetEmitType(EmitType emitType);
    BlingParticle& SetPosition(Vector3 position);
    /// With `autoScale`, makes the emitter as large as the rectangle less the offset.
    BlingParticle& SetScale(const RectTransform& rect, bool autoScale, float offset);
    BlingParticle& Play();
    BlingParticle& SetAutoKill(bool value);
    BlingParticle& SetColorOverLifetime(Color color);
    BlingParticle& SetColorOverLifetime(Gradient gradient);
    /// From the one colour to the other over four fifths of a particle's life, and then away.
    BlingParticle& SetEasyColorOverLifetimeGradient(Color startColor, Color primaryColor);
    BlingParticle& SetStartColor(Color color);
    BlingParticle& SetStartSize(float size);

    /// False once it has had two particles and has fewer again, or has ended.
    bool ParticlesPlaying();
    bool ShouldDestroy() { return autoKill && !ParticlesPlaying(); }

private:
    Ref<ParticleSystem> system;
    bool autoKill = true;
    bool hasStarted = false;
};

/// Lays clones of the particle systems below it over rectangles, and destroys them when they have played.
class BlingMaster final : public Highlander<BlingMaster> {
public:
    /// Null when there is no such prototype.
    std::shared_ptr<BlingParticle> PlayParticleAndFitToUiRect(const RectTransform& rect, std::string_view particleName,
                                                              bool autoScale, EmitType shapeToSet, float offset = 0);
    Ref<ParticleSystem> GetParticlePrototype(std::string_view particleName) const;
    static Vector3 GetPivotAdjustedCenter(const RectTransform& rect);

private:
    void OnStart() override;
    void OnUpdate() override;

    std::vector<Ref<ParticleSystem>> particlePrototypes;
    std::vector<std::shared_ptr<BlingParticle>> liveParticles;
};

namespace BlingExtensions {

std::shared_ptr<BlingParticle> BlingMe(const RectTransform& rect, BlingParticleName particleName, EmitType emitType);
std::shared_ptr<BlingParticle> BlingMe(const RectTransform& rect, std::string_view particleName, bool autoScale,
                                       EmitType emitType);

}  // namespace BlingExtensions

/// Lays a golden sparkle over its own rectangle.
class BlingMeTester final : public Component {
public:
    static void Describe(TypeBuilder<BlingMeTester>& type);

    void BlingMe();

private:
    EmitType emitType = EmitType::BoxEdge;
};

}  // namespace Praxim
