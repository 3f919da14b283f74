#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/markup/Markup.h"
#include "engine/markup/MarkupScope.h"

namespace Praxim {

class EngineEventBase;
struct PersistentListener;

/// What the framework has added to the markup in this run.
struct Shorthands {
    Strings::Map<ActionOf<SceneObject&, std::string_view>> objectAttributes;
    std::vector<Delegate<bool(const BracedAttribute&)>> braces;
    struct TemplateSource {
        std::vector<std::string> extensions;
        Delegate<Ref<SceneObject>(std::string_view)> make;
    };
    std::vector<TemplateSource> templateSources;

    /// The dormant tree of a template that is not markup, or null.
    Ref<SceneObject> FindForeignTemplate(std::string_view name) const;
};

/// Writes attributes and elements into the fields of one object, component or settings asset.
class ValueReader {
public:
    /// A settings asset has no element, and so can hold no references into a scene.
    explicit ValueReader(SceneElement* element) : element(element) {}

    /// The member that markup means by a name, which may begin with a small letter where the member's does not.
    static const Member* FindMember(const Type& type, std::string_view name);

    void ReadRecord(Instance record, const MarkupElement& source, const MarkupScope& scope) const;
    /// The name may lead into records: "preset.duration".
    void ReadAttribute(Instance record, std::string_view name, const MarkupText& value) const;

private:
    bool TryShorthand(Instance record, const Member& member, const MarkupText& value) const;
    void ReadText(Instance target, std::string_view text, const MarkupScope& scope) const;
    void ReadElement(Instance target, const MarkupElement& source, const MarkupScope& scope) const;
    void ReadItems(Instance target, const MarkupElement& source, const MarkupScope& scope) const;
    void ReadReference(Instance target, std::string_view text, const MarkupScope& scope) const;
    PersistentListener ReadListener(const EngineEventBase& event, std::string_view text,
                                    const MarkupScope& scope) const;
    Value ReadArgument(const Type& type, std::string_view text, const MarkupScope& scope) const;
    /// The first object or component that is accepted among those that "id", "id:Class" or "" can mean, or null.
    SceneElement* Search(std::string_view reference, const MarkupScope& scope,
                         FunctionRef<bool(SceneElement&)> accept) const;

    SceneElement* element;
};

}  // namespace Praxim
