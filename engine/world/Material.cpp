/*
 * Keeps a shader name, a set of keywords and a map from property names to values, and counts
 * changes to them so that a reader can tell when its view is out of date. The setters of
 * properties go through `Slot`, which makes the entry and moves the revision on, while the getters
 * go through `Find`, which adds nothing. Markup aliases use the same setters as code does.
 */
#include "engine/world/Material.h"

#include "engine/render/Texture.h"

namespace Praxim {

bool Shaders::IsSupported(std::string_view name) {
    return name == Lit || name == LitSimple || name == Transparent || name == UnlitVertexColor || name == Particle ||
           name == Glow || name == Outline;
}

void Material::Describe(TypeBuilder<Material>& type) {
    type.Field("name", &Material::name)
        .Alias("shader", [](Material& material, std::string value) { material.SetShaderName(value); })
        .Alias("color", &Material::SetMainColor)
        .Alias("texture", [](Material& material, std::shared_ptr<Texture> value) { material.SetMainTexture(value); })
        .Alias("emission",
               [](Material& material, Color value) {
                   material.SetColor("_EmissionColor", value);
                   material.EnableKeyword("_EMISSION");
               })
        .Alias("tint", [](Material& material, Color value) { material.SetColor("_TintColor", value); })
        .Alias("outlineColor", [](Material& material, Color value) { material.SetColor("_OutlineColor", value); });
}

// The counters are atomic, so materials made on several threads still get different ids. White is
// stored as a real property, so a new material already has "_Color" and stands at revision 2.
Material::Material(std::string_view shader) : instanceId(++lastInstanceId), shader(shader) {
    ++liveCount;
    SetColor("_Color", Color::White());
}

// A copy has an id of its own and counts its revisions from 1 again, so a revision means something
// only together with the id. Textures are shared with the original, not duplicated.
Material::Material(const Material& other)
    : instanceId(++lastInstanceId),
      name(other.name),
      shader(other.shader),
      properties(other.properties),
      keywords(other.keywords) {
    ++liveCount;
}

// Takes over the contents but keeps its own id, and moves its own revision on instead of taking
// the other's, which might equal a number that a reader has already seen.
Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    name = other.name;
    shader = other.shader;
    properties = other.properties;
    keywords = other.keywords;
    ++revision;
    return *this;
}

Material::~Material() {
    --liveCount;
}

void Material::SetShaderName(std::string_view value) {
    if (shader == value) return;
    shader = value;
    ++revision;
}

Material::Value* Material::Find(std::string_view property) {
    const auto found = properties.find(property);
    return found == properties.end() ? nullptr : &found->second;
}

const Material::Value* Material::Find(std::string_view property) const {
    const auto found = properties.find(property);
    return found == properties.end() ? nullptr : &found->second;
}

// Counts a change even when the caller then writes the value that was there. Map entries stay in
// place, so the reference outlives later insertions.
Material::Value& Material::Slot(std::string_view property) {
    ++revision;
    if (Value* value = Find(property)) return *value;
    return properties.emplace(std::string(property), Value{}).first->second;
}

bool Material::HasProperty(std::string_view property) const {
    return Find(property) != nullptr;
}

// A property that holds only a number or a texture counts as having no colour, and gives the clear
// colour as a missing one does.
Color Material::GetColor(std::string_view property) const {
    const Value* value = Find(property);
    return value && value->color ? *value->color : Color::Clear();
}

void Material::SetColor(std::string_view property, Color value) {
    Slot(property).color = value;
}

float Material::GetFloat(std::string_view property) const {
    const Value* value = Find(property);
    return value && value->number ? *value->number : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) {
    Slot(property).number = value;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    const Value* value = Find(property);
    return value ? value->texture : nullptr;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> value) {
    Value& slot = Slot(property);
    slot.texture = std::move(value);
    slot.hasTexture = true;
}

void Material::EnableKeyword(std::string_view keyword) {
    // `second` is true only for a newly inserted keyword, so enabling one again leaves the
    // revision alone.
    if (keywords.emplace(keyword).second) ++revision;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords.contains(keyword);
}

}  // namespace Praxim
