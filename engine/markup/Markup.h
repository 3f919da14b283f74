#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace Praxim {

/// A fault in a scene, template or settings file. The message begins with the file and the line.
struct MarkupException : Exception {
    using Exception::Exception;
};

/// An attribute in braces, as a shorthand sees it. The whole tree exists by then, dormant, with all its components.
struct BracedAttribute {
    /// The object or the component that has the attribute.
    SceneElement& target;
    /// The target itself, or the record within it that has the member.
    Instance owner;
    const Member& member;
    /// What stands between the braces.
    std::string_view text;
    /// The object with an id of the file that the text stands in; throws when there is none.
    FunctionRef<SceneObject&(std::string_view id)> findObject;
};

/// Reads scenes, templates and settings assets from the resources. docs/scenes.md describes the files.
/// A fault in a file throws `MarkupException`, and a missing file `IoException`.
namespace Markup {

/// The dormant tree of a template, to `Instantiate`. It is read once, and lives as long as the engine.
Ref<SceneObject> LoadTemplate(std::string_view name);

/// The dormant roots of a scene; a template file gives one. `Scenes::Load` brings them to life.
std::vector<Ref<SceneObject>> ReadScene(std::string_view name);

/// Builds markup that is given as text, and places its roots under a parent or in the active scene. Returns the first.
Ref<SceneObject> Create(std::string_view markup, Ref<SceneObject> parent = nullptr);

/// The settings asset in a file whose root names its class; nothing when that is no kind of `base`.
std::optional<OwnedInstance> ReadAsset(std::string_view name, const Type& base);

/// The same, or null when there is no template of that name.
Ref<SceneObject> TryLoadTemplate(std::string_view name);

/// The names of the templates in a folder and below it, of markup and of every other source, sorted.
std::vector<std::string> ListTemplates(std::string_view folder);

/// The component of a class, or of one derived from it, on the root of the first template in a folder and below it
/// that has one, by the order of their names; null when none has.
Ref<Component> FindInTemplates(const Type& type, std::string_view folder);
template <std::derived_from<Component> T>
Ref<T> FindInTemplates(std::string_view folder) {
    return FindInTemplates(TypeOf<T>(), folder).template As<T>();
}

/// Lets templates come from files that are not markup, such as models, with one of some extensions. A source gives
/// the dormant tree of the template of that name, or null when it has none; markup files come first. What a scene
/// adds to such a template goes onto its root, and its objects have no ids.
void AddTemplateSource(std::vector<std::string> extensions, Delegate<Ref<SceneObject>(std::string_view name)> source);

/// Gives every object a new attribute. The handler gets the dormant object and the attribute's value: first a
/// template's own, then that of the element that uses the template. What it throws is reported with file and line.
void AddObjectAttribute(std::string name, ActionOf<SceneObject&, std::string_view> handler);

/// Gives a meaning to attribute values in braces. A handler returns whether it took the attribute; one that nobody
/// takes is an ordinary value.
void AddBraceShorthand(Delegate<bool(const BracedAttribute&)> handler);

}  // namespace Markup
}  // namespace Praxim
