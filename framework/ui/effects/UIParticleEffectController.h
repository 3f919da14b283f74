#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class ParticleSystem;

/// Plays particle effects over the screen. Points are screen pixels, and a rectangle stands for its middle.
/// The template effects/Particles is one, with the application's effects.
class UIParticleEffectController final : public Highlander<UIParticleEffectController> {
public:
    static void Describe(TypeBuilder<UIParticleEffectController>& type);

    /// Moves the predefined systems with that object name there, and restarts them at the end of the frame.
    void SpawnPredefinedAt(std::string_view psName, Vector2 screenPoint);

    /// Sends clones of an object with a graphic from one place to another, fading in and out.
    void SpawnFromTo(Vector2 from, Vector2 to, const Ref<SceneObject>& particle, int numParticles, float time);
    void SpawnFromTo(Vector2 from, Vector2 to);
    void SpawnFromTo(const RectTransform& from, const RectTransform& to, const Ref<SceneObject>& particle,
                     int numParticles, float time);
    void SpawnFromTo(const RectTransform& from, const RectTransform& to);

    /// Scatters fifteen clones, by the radius but no more than 50 units along each axis.
    void SpawnExplosion(const Ref<SceneObject>& particle, Vector2 at, float radius);
    void SpawnExplosion(const Ref<SceneObject>& particle, const RectTransform& at, float radius);

    /// A flight between the `origin` and `targetDestination` fields.
    void Test() { SpawnFromTo(*origin, *targetDestination); }

    /// Nothing while its rectangle is scaled to nothing.
    std::optional<Vector2> ScreenPointToLocalRectPoint(Vector2 screenPoint) const;

private:
    bool IsUsable(const Ref<SceneObject>& particle) const;
    void Fly(const Ref<SceneObject>& particle, Vector2 localFrom, Vector2 localTo, float time);

    Ref<SceneObject> particleTemplate;
    int defaultNumParticles = 5;
    float defaultTime = 0.5f;
    float defaultRandomOffset = 16;
    std::vector<Ref<ParticleSystem>> predefinedParticles;
    Ref<RectTransform> origin, targetDestination;
};

}  // namespace Praxim
