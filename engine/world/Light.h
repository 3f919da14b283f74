#pragma once

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

/// The sun: a light from far away that shines along its object's z axis, casting soft shadows, with the light that
/// comes from the sky and the ground everywhere. The world has one; when several are enabled, the first enabled lights.
class Light final : public Component {
public:
    static void Describe(TypeBuilder<Light>& type);

    /// The enabled light that lights the world, or null.
    static Ref<Light> Sun();

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Intensity() const { return intensity; }
    void SetIntensity(float value) { intensity = value; }
    /// 0 casts no shadows, 1 the darkest.
    float ShadowStrength() const { return shadowStrength; }
    void SetShadowStrength(float value) { shadowStrength = value; }
    Color SkyColor() const { return skyColor; }
    void SetSkyColor(Color value) { skyColor = value; }
    Color GroundColor() const { return groundColor; }
    void SetGroundColor(Color value) { groundColor = value; }

    /// Where its light travels: a unit vector.
    Vector3 Direction() const;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Color color{1, 0.97f, 0.92f};
    float intensity = 0.62f;
    float shadowStrength = 0.45f;
    Color skyColor{0.5f, 0.52f, 0.58f};
    Color groundColor{0.36f, 0.34f, 0.33f};
};

}  // namespace Praxim
