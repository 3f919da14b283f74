#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Praxim {

class Material;
class WorldRenderer;

/// One renderer dressed in the glow, with what it wore before.
class MaterialGlowData {
public:
    /// Dresses the renderer in the glow material, keeping its own main texture under it.
    MaterialGlowData(Ref<WorldRenderer> renderer, const std::shared_ptr<Material>& glowMaterial);

    /// Gives the renderer back its material and colour.
    void Deactivate() const;
    void UpdateColor(Color color) const;
    const Ref<WorldRenderer>& MeshRenderer() const { return meshRenderer; }

private:
    Ref<WorldRenderer> meshRenderer;
    std::shared_ptr<Material> originalMaterial;
    Color originalColor;
};

/// Makes an object and what is below it glow, such as a thing to pick up, by dressing every renderer in one material.
class GlowEffectScript final : public Component {
public:
    static void Describe(TypeBuilder<GlowEffectScript>& type);

    void Glow(bool glow);
    bool IsGlowing() const { return !glowDatas.empty(); }

private:
    void OnCreated() override;
    void OnFirstFrame() override;

    Color glowFromColor = Color::White();
    Color glowToColor = Color::White();
    std::shared_ptr<Material> glowMaterial;
    bool startAtAwake = false;
    Color updateGlowColor = Color::White();
    std::vector<MaterialGlowData> glowDatas;
};

/// Draws a line around a renderer's object by adding an outline material after its own.
class OutlineEffectScript final : public Component {
public:
    static void Describe(TypeBuilder<OutlineEffectScript>& type);

    void AddOutline();
    void RemoveOutline();

private:
    void OnFirstFrame() override;
    Ref<WorldRenderer> Renderer() const;

    std::shared_ptr<Material> outlineMaterial;
    Color outlineColor = Color::Black();
    Ref<WorldRenderer> proxyRenderer;
    std::string shaderName;
};

}  // namespace Praxim
