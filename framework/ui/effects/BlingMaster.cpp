#include "framework/ui/effects/BlingMaster.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "framework/foundation/color/NamedColors.h"

namespace Praxim {

BlingParticle::BlingParticle(Ref<ParticleSystem> system) : system(std::move(system)) {
    // A diameter of one, for the shape's scale to stretch.
    this->system->Shape.Radius = 0.5f;
    this->system->Shape.Angle = 1;
}

BlingParticle& BlingParticle::SetEmitType(EmitType emitType) {
    EmitterKind& kind = system->Shape.Kind;
    switch (emitType) {
        case EmitType::UseFromParticle: break;
        case EmitType::BoxEdge: kind = EmitterKind::BoxEdge; break;
        case EmitType::BoxVolume:
        case EmitType::BoxShell: kind = EmitterKind::Box; break;
        case EmitType::EllipsisEdge: kind = EmitterKind::Circle; break;
        case EmitType::EllipsisShell: kind = EmitterKind::Disc; break;
    }
    return *this;
}

BlingParticle& BlingParticle::SetPosition(Vector3 position) {
    system->GetTransform().SetPosition(position);
    return *this;
}

BlingParticle& BlingParticle::SetScale(const RectTransform& rect, bool autoScale, float offset) {
    if (autoScale) system->Shape.Scale = rect.Size() - offset;
    return *this;
}

BlingParticle& BlingParticle::Play() {
    system->Play();
    return *this;
}

BlingParticle& BlingParticle::SetAutoKill(bool value) {
    autoKill = value;
    return *this;
}

BlingParticle& BlingParticle::SetColorOverLifetime(Color color) {
    return SetColorOverLifetime(Gradient::Between(color, color));
}

BlingParticle& BlingParticle::SetColorOverLifetime(Gradient gradient) {
    system->ColorOverLife = std::move(gradient);
    return *this;
}

BlingParticle& BlingParticle::SetEasyColorOverLifetimeGradient(Color startColor, Color primaryColor) {
    return SetColorOverLifetime(
        Gradient{.ColorKeys = {{startColor, 0}, {primaryColor, 0.8f}}, .AlphaKeys = {{1, 0}, {1, 0.8f}, {0, 1}}});
}

BlingParticle& BlingParticle::SetStartColor(Color color) {
    system->Colors = {color};
    return *this;
}

BlingParticle& BlingParticle::SetStartSize(float size) {
    system->Size = size;
    return *this;
}

bool BlingParticle::ParticlesPlaying() {
    if (!system || !system->IsAlive()) return false;
    if (system->ParticleCount() < 2) return !hasStarted;
    hasStarted = true;
    return true;
}

void BlingMaster::OnStart() {
    particlePrototypes = GetComponentsInChildren<ParticleSystem>(Inactive::Include);
    for (const Ref<ParticleSystem>& prototype : particlePrototypes) {
        prototype->Object().SetActive(true);
        prototype->Stop();
        prototype->Clear();
    }
}

void BlingMaster::OnUpdate() {
    std::erase_if(liveParticles, [](const std::shared_ptr<BlingParticle>& sparkle) {
        if (!sparkle->System()) return true;
        if (!sparkle->ShouldDestroy()) return false;
        sparkle->System()->Object().Destroy();
        return true;
    });
}

std::shared_ptr<BlingParticle> BlingMaster::PlayParticleAndFitToUiRect(const RectTransform& rect,
                                                                       std::string_view particleName, bool autoScale,
                                                                       EmitType shapeToSet, float offset) {
    if (particlePrototypes.empty()) return nullptr;
    const Ref<ParticleSystem> prototype = GetParticlePrototype(particleName);
    if (!prototype) {
        Logger::Error(Format("Particle {0}not found. Named particle should be a child of the BlingMaster's transform",
                             particleName));
        return nullptr;
    }
    const auto sparkle = std::make_shared<BlingParticle>(Instantiate(prototype, Object()));
    sparkle->SetEmitType(shapeToSet).SetPosition(GetPivotAdjustedCenter(rect)).SetScale(rect, autoScale, offset).Play();
    return liveParticles.emplace_back(sparkle);
}

Ref<ParticleSystem> BlingMaster::GetParticlePrototype(std::string_view particleName) const {
    for (const Ref<ParticleSystem>& prototype : particlePrototypes) {
        if (prototype && prototype->Object().Name() == particleName) return prototype;
    }
    Logger::Error(Format("Particle {0} not found", particleName));
    return nullptr;
}

Vector3 BlingMaster::GetPivotAdjustedCenter(const RectTransform& rect) {
    return rect.TransformPoint({rect.GetRect().Center(), 0});
}

namespace BlingExtensions {

std::shared_ptr<BlingParticle> BlingMe(const RectTransform& rect, BlingParticleName particleName, EmitType emitType) {
    return BlingMe(rect, Value(particleName).ToString(), true, emitType);
}

std::shared_ptr<BlingParticle> BlingMe(const RectTransform& rect, std::string_view particleName, bool autoScale,
                                       EmitType emitType) {
    return BlingMaster::Instance().PlayParticleAndFitToUiRect(rect, particleName, autoScale, emitType);
}

}  // namespace BlingExtensions

void BlingMeTester::Describe(TypeBuilder<BlingMeTester>& type) {
    type.Base<Component>().Field("type", &BlingMeTester::emitType).Method("BlingMe", &BlingMeTester::BlingMe);
}

void BlingMeTester::BlingMe() {
    if (const auto sparkle =
            BlingExtensions::BlingMe(GetRectTransform(), BlingParticleName::BlingDotsMedium, emitType)) {
        sparkle->SetEasyColorOverLifetimeGradient(C::White, C::Gold).SetStartSize(40);
    }
}

}  // namespace Praxim
