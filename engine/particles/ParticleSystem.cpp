/*
 * Emits particles, moves them and writes them into a mesh. A late update first moves and ages the
 * living particles, then emits new ones, and the mesh is marked dirty along the way; FillMesh
 * draws whatever is in the list. Play and Stop only switch emission, so particles already born
 * live out their time after a stop. Between frames, roundTime holds the position within the
 * current round and owed the fraction of a particle that the rate has yet to deliver.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"

namespace Praxim {
namespace {

/// Clockwise, within a circle of diameter 1.
std::vector<Vector2> StarOutline(int points, float innerRadius) {
    // Tips and notches alternate, starting with a tip at the top: five points give ten corners, 36
    // degrees apart.
    std::vector<Vector2> outline;
    for (int i = 0; i < 2 * points; ++i) {
        const float angle = std::numbers::pi_v<float> * i / points;
        outline.push_back(Vector2(std::sin(angle), std::cos(angle)) * (i % 2 == 0 ? 0.5f : innerRadius));
    }
    return outline;
}

/// From the bottom left corner, clockwise.
std::vector<Vector2> BoxOutline(Vector2 size) {
    const Vector2 half = size / 2.0f;
    return {-half, {-half.x, half.y}, half, {half.x, -half.y}};
}

std::vector<Vector2> OutlineOf(ParticleForm form) {
    switch (form) {
        case ParticleForm::Strip: return BoxOutline({1, 0.5f});
        case ParticleForm::Star: return StarOutline(5, 0.24f);
        case ParticleForm::Sparkle: return StarOutline(4, 0.14f);
        // An empty outline makes FillMesh draw circles.
        default: return {};
    }
}

}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    using Self = ParticleSystem;
    // The alias "burst" replaces the whole list with one burst at time 0.
    type.Base<Graphic>()
        .Field("duration", &Self::Duration)
        .Field("loop", &Self::Loop)
        .Field("playOnEnable", &Self::PlayOnEnable)
        .Field("destroyWhenDone", &Self::DestroyWhenDone)
        .Field("rate", &Self::Rate)
        .Field("bursts", &Self::Bursts)
        .Alias("burst", [](Self& system, int count) { system.Bursts = {{0, count}}; })
        .Field("maxParticles", &Self::MaxParticles)
        .Field("shape", &Self::Shape)
        .Field("lifetime", &Self::Lifetime)
        .Field("speed", &Self::Speed)
        .Field("size", &Self::Size)
        .Field("rotation", &Self::Rotation)
        .Field("spin", &Self::Spin)
        .Field("colors", &Self::Colors)
        .Field("gravity", &Self::Gravity)
        .Field("drag", &Self::Drag)
        .Field("colorOverLife", &Self::ColorOverLife)
        .Field("sizeOverLife", &Self::SizeOverLife)
        .Field("sprite", &Self::Picture)
        .Field("form", &Self::Form)
        .Field("blend", &Self::Blend)
        .Method("Play", [](Self& system) { system.Play(); })
        .Method("Stop", [](Self& system) { system.Stop(); })
        .Method("Clear", [](Self& system) { system.Clear(); })
        .Method("Emit", &Self::Emit);
}

std::vector<Ref<ParticleSystem>> ParticleSystem::Reached(ChildSystems childSystems) const {
    return childSystems == ChildSystems::Include ? GetComponentsInChildren<ParticleSystem>()
                                                 : GetComponents<ParticleSystem>();
}

void ParticleSystem::Play(ChildSystems childSystems) {
    for (const auto& system : Reached(childSystems)) {
        // A system that already emits keeps its place in the round; only one that had stopped
        // starts again from 0.
        if (std::exchange(system->emitting, true)) continue;
        // Lets OnLateUpdate tell a system that has finished from one that has not begun, which it
        // must not destroy.
        system->played = true;
        system->roundTime = system->owed = 0;
    }
}

void ParticleSystem::Stop(ChildSystems childSystems) {
    for (const auto& system : Reached(childSystems)) system->emitting = false;
}

void ParticleSystem::Clear(ChildSystems childSystems) {
    for (const auto& system : Reached(childSystems)) {
        system->particles.clear();
        system->MarkMeshDirty();
    }
}

bool ParticleSystem::IsAlive(ChildSystems childSystems) const {
    return std::ranges::any_of(Reached(childSystems), [](const auto& system) {
        // Emission counts only while the system is enabled; living particles count either way.
        return (system->emitting && system->Enabled()) || !system->particles.empty();
    });
}

void ParticleSystem::Emit(int count) {
    auto& random = Engine::Current().State<Random>();
    // What exceeds the limit is dropped, not put off: with 95 of 100 particles alive, Emit(10)
    // adds 5.
    for (; count > 0 && ParticleCount() < MaxParticles; --count) {
        const auto [position, direction] = Shape.Draw(random);
        particles.push_back(
            {.position = position,
             .velocity = direction * Speed.Draw(random),
             .size = Size.Draw(random),
             .radians = glm::radians(Rotation.Draw(random)),
             .spin = glm::radians(Spin.Draw(random)),
             .color = Colors.empty() ? Color::White() : Colors[random.Range(0, static_cast<int>(Colors.size()))],
             .lifetime = Lifetime.Draw(random)});
        MarkMeshDirty();
    }
}

std::shared_ptr<const Texture> ParticleSystem::MainTexture() const {
    return Picture ? Picture->GetTexture() : nullptr;
}

void ParticleSystem::OnEnabled() {
    Graphic::OnEnabled();
    if (PlayOnEnable) Play(ChildSystems::Skip);
}

void ParticleSystem::OnDisabled() {
    // Play passes over a system that still emits, so without this one enabled again would go on in
    // the middle of its old round.
    emitting = false;
    particles.clear();
    Graphic::OnDisabled();
}

void ParticleSystem::OnLateUpdate() {
    if (const float deltaTime = Time::DeltaTime(); deltaTime > 0) {
        // Moving comes before emitting, so a newborn particle is first drawn where it was born and
        // does not age in the frame of its birth.
        if (!particles.empty()) Move(deltaTime);
        if (emitting) EmitOver(deltaTime);
    }
    // The system's own list is tested first, which spares the search in IsAlive as long as
    // particles live.
    if (DestroyWhenDone && played && particles.empty() && !IsAlive()) Object().Destroy();
}

void ParticleSystem::Move(float deltaTime) {
    // The exponential makes drag independent of the frame rate: two steps of half the length
    // multiply to the same factor as one whole step.
    const float kept = std::exp(-Drag * deltaTime);
    for (Particle& particle : particles) {
        particle.age += deltaTime;
        particle.velocity = (particle.velocity + Gravity * deltaTime) * kept;
        particle.position += particle.velocity * deltaTime;
        particle.radians += particle.spin * deltaTime;
    }
    // The negated form also removes a particle whose lifetime is not a number, which would
    // otherwise stay for good.
    std::erase_if(particles, [](const Particle& particle) { return !(particle.age < particle.lifetime); });
    MarkMeshDirty();
}

void ParticleSystem::EmitOver(float deltaTime) {
    // A round is never shorter than a frame, so that one of no length still has its bursts and comes to an end.
    const float round = std::max(static_cast<float>(Time::FrameSeconds), Duration);
    // A frame can reach into further rounds. With a round of 1 second, a roundTime of 0.9 and a
    // frame of 0.3, the first pass covers 0.9 to 1 and leaves 0.2 for the next round; without Loop
    // that rest is discarded.
    while (emitting && deltaTime > 0) {
        const float from = roundTime;
        const bool ends = from + deltaTime >= round;
        const float to = ends ? round : from + deltaTime;
        deltaTime = ends ? from + deltaTime - round : 0;
        roundTime = ends ? 0 : to;
        emitting = Loop || !ends;

        for (const ParticleBurst& burst : Bursts) {
            // The start counts and the end does not, so a burst on the border of two frames fires
            // once. The last stretch of a round also takes bursts set beyond it: with a duration
            // of 1, a burst at 5 fires as the round ends.
            if (burst.Time >= from && (burst.Time < to || ends)) Emit(burst.Count);
        }
        owed += Rate * (to - from);
        Emit(RoundToInt(std::floor(owed)));
        // The fraction carries over: at a rate of 10 and a frame of 0.16 seconds, owed reaches
        // 1.6, emits one and keeps 0.6; the next frame reaches 2.2 and emits two.
        owed -= std::floor(owed);
    }
}

void ParticleSystem::FillMesh(Mesh& mesh) {
    mesh.UseTexture(MainTexture(), Blend);
    // The longer side of a picture is scaled to 1, so 64 by 32 becomes 1 by 0.5 and a particle's
    // size is the length of its longer side.
    const auto outline =
        Picture ? BoxOutline(Picture->Size() / std::max(Picture->Size().x, Picture->Size().y)) : OutlineOf(Form);
    const Rect uv = Picture ? Picture->Uv() : WholeTexture;
    // These corners come in the same order as the picture's outline, so one index fits both. They
    // lie around zero and are added to the centre of the texture area.
    const auto uvCorners = BoxOutline(uv.Size());
    std::vector<int> rim(outline.size());

    for (const Particle& particle : particles) {
        const float life = InverseLerp(0, particle.lifetime, particle.age);
        const float size = particle.size * SizeOverLife.Evaluate(life);
        const Color color = GetColor() * particle.color * ColorOverLife.Evaluate(life);
        // Leaves out what is no larger than a pixel or fully transparent; the negated form also
        // drops a size that is not a number.
        if (!(size > PixelSize() && color.a > 0)) continue;
        if (outline.empty()) {
            Shapes::AddCircle(mesh, particle.position, size / 2, {.Color = color, .Pixel = PixelSize(), .Area = {}});
            continue;
        }

        const Vector2 right = Vector2(std::cos(particle.radians), std::sin(particle.radians)) * size;
        // A quarter turn counterclockwise from right and just as long, so the two together rotate
        // and scale the outline in one step.
        const Vector2 up(-right.y, right.x);
        const int center = mesh.AddVertex({particle.position, color, uv.Center()});
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vector2 corner = particle.position + right * outline[i].x + up * outline[i].y;
            rim[i] = mesh.AddVertex({corner, color, Picture ? uv.Center() + uvCorners[i] : Vector2()});
        }
        // A fan around the centre, which suits the stars too, since their corners are all in
        // straight view of it. The modulo closes the ring from the last corner to the first.
        for (size_t i = 0; i < rim.size(); ++i) mesh.AddTriangle(center, rim[i], rim[(i + 1) % rim.size()]);
        if (!Picture) Shapes::Feather(mesh, rim, PixelSize());
    }
}

}  // namespace Praxim
