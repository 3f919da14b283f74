#include "framework/services/data/ResourceReference.h"

#include <fmt/format.h>

namespace Praxim {
namespace {

template <class Reference>
void DescribeAsId(TypeBuilder<Reference>& type) {
    type.TextForm([](std::string_view id) { return Reference(std::string(id)); },
                  [](const Reference& reference) { return reference.ResourceId(); });
}

}  // namespace

void ResourceReference::SetResourceId(std::string id) {
    if (!resourceId.empty()) throw InvalidOperationException("This property can only be set once.");
    resourceId = std::move(id);
}

void ColorReference::Describe(TypeBuilder<ColorReference>& type) {
    DescribeAsId(type);
}

Color ColorReference::Value() const {
    std::string_view argb = ResourceId();
    if (argb.starts_with('#')) argb.remove_prefix(1);
    if (argb.size() < 2) return Color::Black();
    return Color::FromHtml(fmt::format("#{}{}", argb.substr(2), argb.substr(0, 2))).value_or(Color::Black());
}

void ScoringDefinitionReference::Describe(TypeBuilder<ScoringDefinitionReference>& type) {
    DescribeAsId(type);
}

std::optional<ScoringDefinition> ScoringDefinitionReference::Value() const {
    const std::optional<ScoringDefinition> found = ScoringDefinition::TryGetByResourceId(ResourceId());
    return found ? found : ScoringDefinition::TryGet(ResourceId());
}

}  // namespace Praxim
