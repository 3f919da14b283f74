/*
 * Changes the materials that renderers wear and can put them back. The glow replaces them: each
 * MaterialGlowData makes the swap in its constructor and undoes it in Deactivate, so the list of
 * them is both the undo record and the answer to IsGlowing. The outline is added to the materials
 * already there and keeps no record; adding and removing both find it by its shader's name.
 */
#include "framework/ui/effects/GlowEffects.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/Renderers.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

// The renderer must not be null here, though the other methods allow for one that is.
MaterialGlowData::MaterialGlowData(Ref<WorldRenderer> renderer, const std::shared_ptr<Material>& glowMaterial)
    : meshRenderer(std::move(renderer)) {
    // Material and colour have to be read before the swap, since GetMaterial afterwards gives the
    // glow.
    originalMaterial = meshRenderer->GetMaterial();
    originalColor = originalMaterial ? originalMaterial->MainColor() : Color::White();
    meshRenderer->SetSharedMaterials({glowMaterial});
    const auto glow = meshRenderer->GetMaterial();
    if (glow && originalMaterial) glow->SetMainTexture(originalMaterial->MainTexture());
}

// A renderer that had no material gets null back, and then there is no colour to restore.
void MaterialGlowData::Deactivate() const {
    if (!meshRenderer) return;
    meshRenderer->SetMaterial(originalMaterial);
    if (originalMaterial) originalMaterial->SetMainColor(originalColor);
}

void MaterialGlowData::UpdateColor(Color color) const {
    if (const auto material = meshRenderer ? meshRenderer->GetMaterial() : nullptr) material->SetMainColor(color);
}

void GlowEffectScript::Describe(TypeBuilder<GlowEffectScript>& type) {
    type.Base<Component>()
        .Field("glowFromColor", &GlowEffectScript::glowFromColor)
        .Field("glowToColor", &GlowEffectScript::glowToColor)
        .Field("glowMaterial", &GlowEffectScript::glowMaterial)
        .Field("startAtAwake", &GlowEffectScript::startAtAwake)
        .Field("updateGlowColor", &GlowEffectScript::updateGlowColor)
        .Method("Glow", &GlowEffectScript::Glow);
}

void GlowEffectScript::OnCreated() {
    if (glowMaterial) {
        // The material is tinted at creation, ahead of the swap that `startAtAwake` asks for on
        // the first frame.
        glowMaterial->SetMainColor(glowFromColor);
    } else {
        Logger::Warning("Missing glowmaterial in: " + Object().Name(), this);
    }
    glowDatas.clear();
}

// Despite the field's name the glow starts on the first frame, not at creation, because OnCreated
// empties the list.
void GlowEffectScript::OnFirstFrame() {
    if (startAtAwake) Glow(true);
}

void GlowEffectScript::Glow(bool glow) {
    // Glowing again first gives back what the renderers wore, so that they keep their own materials for the end.
    for (const auto& data : glowDatas) data.Deactivate();
    // Cleared before the early return, so that Glow(false), and Glow(true) without a material,
    // both leave IsGlowing false.
    glowDatas.clear();
    if (!glow || !glowMaterial) return;
    // The renderers are gathered anew on each call. One added below the object later does not glow
    // until Glow(true) is called again.
    for (const auto& renderer : Object().GetComponentsInChildren<WorldRenderer>())
        glowDatas.emplace_back(renderer, glowMaterial);
}

void OutlineEffectScript::Describe(TypeBuilder<OutlineEffectScript>& type) {
    type.Base<Component>()
        .Field("outlineMaterial", &OutlineEffectScript::outlineMaterial)
        .Field("outlineColor", &OutlineEffectScript::outlineColor)
        .Field("proxyRenderer", &OutlineEffectScript::proxyRenderer)
        .Field("shaderName", &OutlineEffectScript::shaderName)
        .Method("AddOutline", &OutlineEffectScript::AddOutline)
        .Method("RemoveOutline", &OutlineEffectScript::RemoveOutline);
}

void OutlineEffectScript::OnFirstFrame() {
    if (outlineMaterial) outlineMaterial->SetColor("_OutlineColor", outlineColor);
}

Ref<WorldRenderer> OutlineEffectScript::Renderer() const {
    return proxyRenderer ? proxyRenderer : GetComponent<WorldRenderer>();
}

void OutlineEffectScript::AddOutline() {
    const auto renderer = Renderer();
    // A disabled renderer gets no outline. RemoveOutline does not ask for this, so an outline can
    // still be taken off a renderer that was disabled in the meantime.
    if (!renderer || !renderer->Enabled() || !outlineMaterial) return;
    const auto materials = renderer->SharedMaterials();
    const auto& shader = outlineMaterial->ShaderName();
    // Compared by shader name and not by pointer, so a second call adds nothing even if the
    // renderer holds another instance of the material. Empty slots are passed over.
    if (std::ranges::any_of(materials,
                            [&](const auto& material) { return material && material->ShaderName() == shader; })) {
        return;
    }
    std::vector<std::shared_ptr<Material>> list(materials.begin(), materials.end());
    // Added at the end, so that the renderer's own materials keep their slots.
    list.push_back(outlineMaterial);
    renderer->SetSharedMaterials(std::move(list));
}

void OutlineEffectScript::RemoveOutline() {
    const auto renderer = Renderer();
    if (!renderer || !outlineMaterial) return;
    const auto materials = renderer->SharedMaterials();
    std::vector<std::shared_ptr<Material>> list(materials.begin(), materials.end());
    const auto& shader = outlineMaterial->ShaderName();
    const auto outline =
        std::ranges::find_if(list, [&](const auto& material) { return material && material->ShaderName() == shader; });
    // Without a match the renderer's materials are left as they are and not written back.
    if (outline == list.end()) return;
    list.erase(outline);
    renderer->SetSharedMaterials(std::move(list));
}

}  // namespace Praxim
