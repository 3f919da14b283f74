/*
 * Sends copies of a UI graphic flying from one place to another, or outwards from a centre, and
 * restarts ready-made particle systems by name. Places given as rects are reduced to their
 * middles, and points are turned into this object's local space, because the copies are made as
 * its children. Every copy then goes through Fly, which moves it, fades it in and out and destroys
 * it. The ready-made systems are not copied: they are moved to the place and played again.
 */
#include "framework/ui/effects/UIParticleEffectController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "framework/foundation/execution/Execute.h"

namespace Praxim {

namespace {

// Each particle waits a random time up to this before it moves, so that a swarm does not travel as
// one lump.
constexpr float LongestDelay = 0.2f;
constexpr float FadeInSeconds = 0.3f;
constexpr float FadeOutSeconds = 0.2f;
constexpr int ExplosionParticles = 15;
// The limit holds for each axis by itself, in local units.
constexpr float ExplosionReach = 50;

Vector2 MiddleOf(const RectTransform& rect) {
    return rect.WorldRect().Center();
}

}  // namespace

void UIParticleEffectController::Describe(TypeBuilder<UIParticleEffectController>& type) {
    using Self = UIParticleEffectController;
    type.Base<ObservableBehaviour>()
        .Field("particleTemplate", &Self::particleTemplate)
        .Field("defaultNumParticles", &Self::defaultNumParticles)
        .Field("defaultTime", &Self::defaultTime)
        .Field("defaultRandomOffset", &Self::defaultRandomOffset)
        .Field("predefinedParticles", &Self::predefinedParticles)
        .Field("origin", &Self::origin)
        .Field("targetDestination", &Self::targetDestination)
        .Method("SpawnPredefinedAt", [](Self& self, std::string_view name,
                                        const RectTransform& at) { self.SpawnPredefinedAt(name, MiddleOf(at)); })
        .Method("Test", &Self::Test);
}

// The screen point is used as a world point with z 0, so the canvas must be one where screen and
// world coordinates agree. MiddleOf relies on the same thing when its world middle is passed on as
// a screen point.
std::optional<Vector2> UIParticleEffectController::ScreenPointToLocalRectPoint(Vector2 screenPoint) const {
    const Vector3 scale = GetTransform().WorldScale();
    // An object flattened to nothing on either axis has no inverse to map with; the spawning
    // methods then make no particles.
    if (scale.x == 0 || scale.y == 0) return std::nullopt;
    return GetTransform().InverseTransformPoint({screenPoint, 0});
}

void UIParticleEffectController::SpawnPredefinedAt(std::string_view psName, Vector2 screenPoint) {
    for (const Ref<ParticleSystem>& system : predefinedParticles) {
        // The search goes on after a match, so all systems of that name are restarted. An unknown
        // name does nothing.
        if (!system || system->Object().Name() != psName) continue;
        system->GetTransform().SetPosition({screenPoint, 0});
        // A system that is still playing has to be emptied and stopped first, or Play would carry
        // on with the old run instead of starting over.
        const auto restart = [system] {
            system->Clear();
            system->Stop();
            system->Play();
        };
        // The system is moved at once, but restarted only at the end of the frame.
        Execute::OnEndOfFrame({system, restart});
    }
}

void UIParticleEffectController::SpawnFromTo(Vector2 from, Vector2 to, const Ref<SceneObject>& particle,
                                             int numParticles, float time) {
    const auto localFrom = ScreenPointToLocalRectPoint(from);
    const auto localTo = ScreenPointToLocalRectPoint(to);
    // The template is checked first, so a bad one is logged even when the points cannot be mapped.
    // A count of 0 or less spawns nothing.
    if (!IsUsable(particle) || !localFrom || !localTo) return;
    for (int i = 0; i < numParticles; ++i) Fly(particle, *localFrom, *localTo, time);
}

void UIParticleEffectController::SpawnFromTo(Vector2 from, Vector2 to) {
    SpawnFromTo(from, to, particleTemplate, defaultNumParticles, defaultTime);
}

void UIParticleEffectController::SpawnFromTo(const RectTransform& from, const RectTransform& to,
                                             const Ref<SceneObject>& particle, int numParticles, float time) {
    SpawnFromTo(MiddleOf(from), MiddleOf(to), particle, numParticles, time);
}

void UIParticleEffectController::SpawnFromTo(const RectTransform& from, const RectTransform& to) {
    SpawnFromTo(MiddleOf(from), MiddleOf(to));
}

void UIParticleEffectController::SpawnExplosion(const Ref<SceneObject>& particle, Vector2 at, float radius) {
    const auto center = ScreenPointToLocalRectPoint(at);
    if (!IsUsable(particle) || !center) return;

    Random& random = Engine::Current().State<Random>();
    // Draws one axis at a time: a distance up to `radius`, cut off at ExplosionReach, then a sign
    // by an even chance. With a radius of 80, a draw of 70 becomes 50. As both axes are drawn
    // separately the particles fill a square, and one in a corner flies about 71 units.
    const auto draw = [&] {
        const float distance = std::min(ExplosionReach, random.Range(0.0f, radius));
        return random.Value() > 0.5f ? -distance : distance;
    };
    for (int i = 0; i < ExplosionParticles; ++i) {
        const Vector2 way{draw(), draw()};
        // The flight times differ a little, so that the particles do not all arrive together.
        Fly(particle, *center, *center + way, random.Range(0.3f, 0.4f));
    }
}

void UIParticleEffectController::SpawnExplosion(const Ref<SceneObject>& particle, const RectTransform& at,
                                                float radius) {
    SpawnExplosion(particle, MiddleOf(at), radius);
}

// The graphic must sit on the template itself; one on a child does not count.
bool UIParticleEffectController::IsUsable(const Ref<SceneObject>& particle) const {
    if (particle && particle->GetComponent<Graphic>()) return true;
    Logger::Error("The particle template is null, or has no graphic", this);
    return false;
}

void UIParticleEffectController::Fly(const Ref<SceneObject>& particle, Vector2 localFrom, Vector2 localTo, float time) {
    Random& random = Engine::Current().State<Random>();
    const auto offset = [&] { return random.Range(-defaultRandomOffset, defaultRandomOffset); };

    const Ref<SceneObject> clone = Instantiate(particle, Object());
    clone->SetActive(true);
    // Only the start is scattered, by up to `defaultRandomOffset` on each axis. All particles of a
    // flight end at exactly the same point.
    clone->GetTransform().SetLocalPosition({localFrom + Vector2{offset(), offset()}, 0});
    // A group fades it, which leaves the colour to the style sheet.
    CanvasGroup& group = *clone->GetOrAddComponent<CanvasGroup>();
    // Invisible from the start, so that it does not flash up before the fade-in begins.
    group.SetAlpha(0);
    // Keeps the flying copies from catching clicks meant for what lies under them.
    group.SetBlocksRaycasts(false);

    // With a time of 1 and a delay of 0.1, the copy is fully visible at 0.3, fades from 0.8 to 1
    // and stops moving at 1.1. It is destroyed only when the longest part is over, here the move.
    // For times below FadeOutSeconds the fade-out starts at 0, since the difference would be
    // negative.
    Tweens::NewSequence(clone)
        .Insert(random.Range(0.0f, LongestDelay), Tweens::LocalMove(clone->GetTransform(), {localTo, 0}, time))
        .Insert(0, Tweens::Fade(group, 1, FadeInSeconds))
        .Insert(std::max(time - FadeOutSeconds, 0.0f), Tweens::Fade(group, 0, FadeOutSeconds))
        .OnComplete({clone, [clone] { clone->Destroy(); }});
}

}  // namespace Praxim
