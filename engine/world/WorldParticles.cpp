/*
 * Simulates particles in world space and turns them into quads that face the camera. `Play` opens
 * a round with its burst; `OnUpdate` then moves and ages what is out, drops the dead and births
 * what the rate owes. Births go through `Emit`, which holds to `MaxParticles`. `Gather` builds the
 * mesh anew for the camera it is given, so `DrawnMesh` gives the one gathered last.
 */
#include "engine/world/WorldParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"

namespace Praxim {
namespace {

/// A unit vector at most `degrees` off +z.
Vector3 InCone(Random& random, float degrees) {
    const float cosine = std::cos(glm::radians(std::clamp(degrees, 0.0f, 180.0f)));
    // Equal spans of z cut equal areas from a sphere, so an even draw of z spreads directions
    // evenly. For 60 degrees z runs from 0.5 to 1, for 180 from -1 to 1.
    const float z = random.Range(cosine, 1.0f);
    const float around = random.Range(0.0f, glm::two_pi<float>());
    const float across = std::sqrt(std::max(0.0f, 1 - z * z));
    return {across * std::cos(around), across * std::sin(around), z};
}

}  // namespace

void WorldParticleSystem::Describe(TypeBuilder<WorldParticleSystem>& type) {
    using Self = WorldParticleSystem;
    type.Base<WorldRenderer>()
        .Field("duration", &Self::Duration)
        .Field("loop", &Self::Loop)
        .Field("playOnEnable", &Self::PlayOnEnable)
        .Field("rate", &Self::Rate)
        .Field("burst", &Self::Burst)
        .Field("maxParticles", &Self::MaxParticles)
        .Field("startLifetime", &Self::StartLifetime)
        .Field("startSpeed", &Self::StartSpeed)
        .Field("startSize", &Self::StartSize)
        .Field("startColor", &Self::StartColor)
        .Field("gravity", &Self::Gravity)
        .Field("radius", &Self::Radius)
        .Field("coneAngle", &Self::ConeAngle)
        .Field("colorOverLife", &Self::ColorOverLife)
        .Field("sizeOverLife", &Self::SizeOverLife);
}

WorldParticleSystem::WorldParticleSystem() {
    // `WorldSystem` fits the shadow map around the renderers that cast shadows, so drifting
    // particles do not stretch it.
    SetCastsShadows(false);
}

std::vector<Ref<WorldParticleSystem>> WorldParticleSystem::Reached(ChildSystems childSystems) const {
    return childSystems == ChildSystems::Include ? GetComponentsInChildren<WorldParticleSystem>()
                                                 : GetComponents<WorldParticleSystem>();
}

void WorldParticleSystem::Play(ChildSystems childSystems) {
    for (const auto& system : Reached(childSystems)) {
        // Sets the flag and reads its old value at once: a system already emitting keeps its round
        // and gets no second burst.
        if (std::exchange(system->emitting, true)) continue;
        system->roundTime = system->owed = 0;
        system->Emit(system->Burst);
    }
}

void WorldParticleSystem::Stop(ChildSystems childSystems) {
    for (const auto& system : Reached(childSystems)) system->emitting = false;
}

void WorldParticleSystem::Clear(ChildSystems childSystems) {
    for (const auto& system : Reached(childSystems)) system->particles.clear();
}

bool WorldParticleSystem::IsAlive(ChildSystems childSystems) const {
    return std::ranges::any_of(Reached(childSystems), [](const auto& system) {
        // A disabled system's emitting flag does not count, but particles still out do.
        return (system->emitting && system->IsActiveAndEnabled()) || !system->particles.empty();
    });
}

int WorldParticleSystem::ParticleCount(ChildSystems childSystems) const {
    int count = 0;
    for (const auto& system : Reached(childSystems)) count += static_cast<int>(system->particles.size());
    return count;
}

void WorldParticleSystem::Emit(int count) {
    Random& random = Engine::Current().State<Random>();
    const Transform& transform = GetTransform();
    // What exceeds the cap is dropped, not owed: with 990 out of 1000, a call for 20 adds 10.
    for (; count > 0 && std::ssize(particles) < MaxParticles; --count) {
        const Vector3 direction = transform.TransformVector(InCone(random, ConeAngle));
        // Volume grows with the cube of the radius, so the cube root fills the sphere evenly; a
        // draw of 0.125 lands at half the radius.
        const Vector3 offset = Radius > 0 ? InCone(random, 180) * Radius * std::cbrt(random.Value()) : Vector3();
        // The direction is normalized after the transform, so the object's scale does not change
        // the speed. The least lifetime keeps `Gather` from dividing by zero.
        particles.push_back({.position = transform.TransformPoint(offset),
                             .velocity = glm::normalize(direction) * StartSpeed.Draw(random) * StartSpeedMultiplier,
                             .size = StartSize.Draw(random) * StartSizeMultiplier,
                             .color = StartColor,
                             .lifetime = std::max(StartLifetime.Draw(random) * StartLifetimeMultiplier, 1e-3f)});
    }
}

void WorldParticleSystem::OnEnabled() {
    WorldRenderer::OnEnabled();
    // Children are skipped because each has its own `PlayOnEnable` to go by.
    if (PlayOnEnable) Play(ChildSystems::Skip);
}

void WorldParticleSystem::OnDisabled() {
    WorldRenderer::OnDisabled();
    // With the flag down, the next `Play` starts a fresh round.
    emitting = false;
    particles.clear();
}

void WorldParticleSystem::OnUpdate() {
    const float deltaTime = Time::DeltaTime();
    if (deltaTime <= 0) return;
    for (Particle& particle : particles) {
        particle.age += deltaTime;
        particle.velocity += Gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    // Before the births, so that the dead make room under the cap; newborns first move in the next
    // update.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!emitting) return;
    roundTime += deltaTime;
    owed += Rate * deltaTime;
    // The fraction carries over: at 10 a second and 0.016 seconds a frame, 0.16 is owed each time,
    // and the seventh frame births one and keeps 0.12.
    const int due = static_cast<int>(owed);
    owed -= static_cast<float>(due);
    Emit(due);
    if (roundTime >= Duration) {
        if (Loop) {
            // Keeps the overshoot, so rounds do not drift. A step across several rounds still
            // gives one burst: 12 seconds into rounds of 5 leaves 2.
            roundTime = std::fmod(roundTime, std::max(Duration, 1e-3f));
            Emit(Burst);
        } else {
            emitting = false;
        }
    }
}

Bounds WorldParticleSystem::WorldBounds() const {
    if (particles.empty()) return {GetTransform().Position(), {}};
    // Starts from a particle rather than the object, which the particles may have left far behind.
    Bounds bounds{particles.front().position, {}};
    float largest = 0;
    for (const Particle& particle : particles) {
        bounds.Encapsulate(particle.position);
        largest = std::max(largest, particle.size);
    }
    bounds.Extents += Vector3(largest / 2);
    return bounds;
}

Bounds WorldParticleSystem::LocalBounds() const {
    return WorldBounds().Transformed(GetTransform().WorldToLocal());
}

void WorldParticleSystem::Gather(const Camera& camera, std::vector<WorldDraw>& draws) {
    if (particles.empty()) return;
    const Quaternion facing = camera.GetTransform().Rotation();
    // Half a unit each, so corners at -1 and 1 make a quad exactly `size` wide.
    const Vector3 right = facing * Vector3(0.5f, 0, 0), up = facing * Vector3(0, 0.5f, 0);
    std::vector<Vector3> positions;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    positions.reserve(particles.size() * 4);
    for (const Particle& particle : particles) {
        const float life = particle.age / particle.lifetime;
        const float size = particle.size * SizeOverLife.Evaluate(life);
        const Color color = particle.color * ColorOverLife.Evaluate(life);
        const auto first = static_cast<uint32_t>(positions.size());
        for (const Vector2& corner : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)}) {
            positions.push_back(particle.position + (right * corner.x + up * corner.y) * size);
            uv.emplace_back(corner * 0.5f + 0.5f);
            colors.push_back(color);
        }
        // Two triangles share the diagonal; the third quad, starting at 8, gives 8, 9, 10 and 8,
        // 10, 11.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    // A new mesh each time, since draws gathered for another camera still hold the one before.
    mesh = std::make_shared<Mesh3D>();
    mesh->SetName(Object().Name());
    mesh->SetVertices(std::move(positions));
    mesh->SetUv(std::move(uv));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(indices));

    // The vertices are already in the world, so no model matrix is set.
    WorldDraw draw{.Mesh = mesh, .CastsShadows = false};
    if (SharedMaterials().empty()) {
        // Kept between frames: a new material each time would change the view's signature and
        // force a redraw.
        if (!plain) plain = std::make_shared<Material>(Shaders::Particle);
        draw.Material = plain;
        draws.push_back(std::move(draw));
        return;
    }
    AddDraws(draw, draws);
}

}  // namespace Praxim
