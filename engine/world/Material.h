#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

class Texture;

/// The names of the shaders that the world's renderer knows.
namespace Shaders {
/// Lit by the sun and the ambient light, with a main colour and texture, emission and soft shadows.
inline constexpr std::string_view Lit = "Lit";
/// The same look for weaker devices: no specular light, no normal map, no shadow filtering.
inline constexpr std::string_view LitSimple = "Lit Simple";
/// Lit, and blended by the alpha of its colour and texture.
inline constexpr std::string_view Transparent = "Transparent";
/// The vertices' colours times "_Color", unlit.
inline constexpr std::string_view UnlitVertexColor = "Unlit Vertex Color";
/// Particles: the texture times the vertex colour times "_TintColor", added or blended.
inline constexpr std::string_view Particle = "Particle";
/// An additive halo in "_Color" around the mesh.
inline constexpr std::string_view Glow = "Glow";
/// The mesh's silhouette grown outwards in "_OutlineColor", drawn behind it.
inline constexpr std::string_view Outline = "Outline";

/// Whether the renderer draws a shader of that name; it draws any other as `Lit`.
bool IsSupported(std::string_view name);
}  // namespace Shaders

/// How a renderer draws one sub-mesh: a shader with named colours, numbers and textures, and switched keywords. A
/// material is an asset shared through a `shared_ptr`; a renderer's own copy is made by `WorldRenderer::Materials`.
class Material {
public:
    /// In markup: `shader`, `color`, `texture` (a picture's resource name), `emission` (which also switches "_EMISSION"
    /// on), `tint` ("_TintColor") and `outlineColor`.
    static void Describe(TypeBuilder<Material>& type);

    explicit Material(std::string_view shader = Shaders::Lit);
    Material(const Material& other);
    Material& operator=(const Material& other);
    ~Material();

    /// How many materials there are: what a test of a leak counts.
    static size_t LiveCount() { return liveCount; }

    /// Never reused, also not by copies.
    uint64_t InstanceId() const { return instanceId; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    const std::string& ShaderName() const { return shader; }
    void SetShaderName(std::string_view value);

    /// Whether it has a value of that name, of any kind.
    bool HasProperty(std::string_view property) const;

    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    /// "_Color".
    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color value) { SetColor("_Color", value); }

    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);

    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> value);
    /// "_MainTex".
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture("_MainTex", std::move(value)); }

    void EnableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& Keywords() const { return keywords; }

    /// Grows with every change.
    uint64_t Revision() const { return revision; }

private:
    struct Value {
        std::optional<Color> color;
        std::optional<float> number;
        std::shared_ptr<Texture> texture;
        bool hasTexture = false;
    };

    Value* Find(std::string_view property);
    const Value* Find(std::string_view property) const;
    Value& Slot(std::string_view property);

    static inline std::atomic<size_t> liveCount;
    static inline std::atomic<uint64_t> lastInstanceId;

    uint64_t instanceId;
    std::string name;
    std::string shader;
    std::map<std::string, Value, std::less<>> properties;
    std::set<std::string, std::less<>> keywords;
    uint64_t revision = 1;
};

}  // namespace Praxim
