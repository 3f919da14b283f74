#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/services/scoring/ScoringDefinition.h"

namespace Praxim {

/// Names something by an id, which documents and markup give as a plain text. A subclass has a `Value()` that looks it
/// up anew at every call, and a `Referent`, the class of what it finds.
class ResourceReference {
public:
    ResourceReference() = default;
    ResourceReference(std::string id) : resourceId(std::move(id)) {}

    const std::string& ResourceId() const { return resourceId; }
    /// Throws `InvalidOperationException` once it has an id.
    void SetResourceId(std::string id);
    bool operator==(const ResourceReference&) const = default;

    /// What the reference finds now.
    template <class Reference>
    static auto Resolve(const Reference& reference) {
        return reference.Value();
    }

protected:
    /// Points it elsewhere, whatever it named before.
    void SetReference(std::string id) { resourceId = std::move(id); }

private:
    std::string resourceId;
};

/// A colour written as AARRGGBB, with or without '#'.
struct ColorReference : ResourceReference {
    using Referent = Color;
    using ResourceReference::ResourceReference;
    static void Describe(TypeBuilder<ColorReference>& type);

    /// Opaque black for a text that is no colour.
    Color Value() const;
};

struct ScoringDefinitionReference : ResourceReference {
    using Referent = ScoringDefinition;
    using ResourceReference::ResourceReference;
    static void Describe(TypeBuilder<ScoringDefinitionReference>& type);

    /// The definition with that resource id, or else with that id.
    std::optional<ScoringDefinition> Value() const;
};

}  // namespace Praxim
