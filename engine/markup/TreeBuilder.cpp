/*
 * Builds the dormant objects of a file and of the templates it uses, and records the setting of
 * values as closures for later. The structure comes first: objects, ids and components are made
 * while the elements are walked, with one scope for each use of a file. Finishing then runs the
 * closures in the order they were recorded, by which time each id and component exists. The
 * closures hold references to elements, scopes and objects, so the files and this builder must
 * outlive them.
 */
#include "engine/markup/TreeBuilder.h"

#include <fmt/format.h>

#include "engine/markup/ValueReader.h"
#include "engine/scene/Engine.h"

namespace Praxim {
namespace {

bool IsStructural(std::string_view attribute) {
    return attribute == "id" || attribute == "template" || attribute == "slot" || attribute == "if" ||
           attribute == "unless";
}

}  // namespace

TreeBuilder::~TreeBuilder() {
    // After `Finish` the list is empty and nothing is destroyed. If either stage throws, the roots
    // are still here and go with the builder.
    for (const Ref<SceneObject>& root : roots) {
        if (root) root->DestroyImmediate();
    }
}

const std::vector<Ref<SceneObject>>& TreeBuilder::BuildStructure() {
    if (file.root.name != "Scene") {
        BuildFile(file, nullptr, nullptr, nullptr);
        return roots;
    }
    // Scopes refer to one another and closures refer to them. A deque keeps its elements in place
    // when more are added at the end, where a vector would move them.
    MarkupScope& scope = scopes.emplace_back(file, nullptr);
    for (const MarkupElement& child : file.root.children) {
        if (child.name != "Object") child.Fail("A scene holds only objects.");
        if (scope.Includes(child)) BuildObject(child, scope, nullptr);
    }
    return roots;
}

std::vector<Ref<SceneObject>> TreeBuilder::Finish() {
    // A template's own values are recorded before those of the element that uses it, so the user's
    // value is set last and wins.
    for (const auto& assign : assignments) assign();
    // Rectangles are refreshed once, after the last value that could change them.
    for (const Ref<SceneObject>& root : roots) root->RefreshRects();
    return std::exchange(roots, {});
}

TreeBuilder::Named TreeBuilder::BuildFile(const MarkupFile& used, const MarkupElement* use, const MarkupScope* user,
                                          SceneObject* parent) {
    // Checked before the new scope is made, along the whole chain of users, so a template that
    // leads back to itself through others also ends here instead of recursing without end.
    if (user && user->IsWithin(used)) use->Fail(fmt::format("{} includes itself.", used.name));
    MarkupScope& scope = scopes.emplace_back(used, user);
    const MarkupElement* object = &used.root;
    if (used.root.name == "Template") {
        if (used.root.children.size() != 1) used.root.Fail("A template holds one object.");
        object = &used.root.children.front();
        for (const auto& [name, fallback] : used.root.attributes) {
            const std::string* given = use ? use->Attribute(name) : nullptr;
            const std::optional<MarkupText> value = given ? user->Expand(*use, *given) : std::nullopt;
            // With `size="10"` on the template, a use without `size`, or with a lone parameter
            // that is empty, gets 10. A use with `size=""` gets the empty text, not the default. A
            // default is taken as written, with no parameters filled in.
            scope.parameters[name] = value.value_or(MarkupText{fallback, &scope, &used.root});
        }
    }
    if (object->name != "Object") object->Fail("An Object, a Template or a Scene should stand here.");

    const Named root = BuildObject(*object, scope, parent);
    // An object that neither an id nor a name attribute has renamed takes the file's name:
    // "ui/Button.xml" gives "Button".
    if (root.object->Name() == "Object") root.object->SetName(std::filesystem::path(used.name).stem());
    // A template that only dresses another one passes that one's slot on.
    if (!scope.slot) scope.slot = root.inner ? root.inner->slot : root.object;
    return {root.object, &scope};
}

TreeBuilder::Named TreeBuilder::BuildObject(const MarkupElement& element, MarkupScope& scope, SceneObject* parent) {
    Named built;
    if (const std::string* name = element.Attribute("template")) {
        element.Blame([&] {
            const std::string used = scope.Expand(element, *name).value_or(MarkupText()).text;
            if (const MarkupFile* file = MarkupFile::TryLoad(used)) {
                built = BuildFile(*file, &element, &scope, parent);
            } else if (const Ref<SceneObject> foreign =
                           Engine::Current().State<Shorthands>().FindForeignTemplate(used)) {
                // The source's tree is cloned and stays as it was. `inner` stays null, so no path
                // of ids leads into the clone.
                built.object = foreign->CloneDormant().Get();
                if (!parent) roots.emplace_back(built.object);
                built.object->SetParent(parent);
            } else {
                // No source knows the name. Loading it is a way to throw the usual exception, to
                // which `Blame` adds the place.
                MarkupFile::Load(used);
            }
        });
    } else {
        built.object = SceneObject::CreateDormant("Object").Get();
        // A root is recorded at once, so that a fault further on still finds it in the list to
        // destroy.
        if (!parent) roots.emplace_back(built.object);
        built.object->SetParent(parent);
        built.object->GetRectTransform().SetPlacement(RectPlacement::Stretched());
    }

    if (const std::string* id = element.Attribute("id")) {
        // The id is entered together with the inside of its template, which paths and overrides
        // need. It also serves as the name until a `name` attribute replaces it.
        if (!scope.ids.emplace(*id, built).second) element.Fail(fmt::format("The id '{}' is taken.", *id));
        built.object->SetName(*id);
    }
    // The mere presence of the attribute counts, not its value. When the object comes from a
    // template, that template's slot is passed on.
    if (element.Attribute("slot")) scope.slot = built.inner ? built.inner->slot : built.object;
    Fill(built, element, scope, built.inner != nullptr);
    return built;
}

void TreeBuilder::Fill(Named target, const MarkupElement& element, MarkupScope& scope, bool merging) {
    SceneObject& object = *target.object;
    for (const MarkupAttribute& attribute : element.attributes) {
        // Values for parameters went to the template already. An `Override` may also target an
        // object with an inside, but its attributes are never parameters, hence the test for
        // `template`.
        const bool isParameter =
            element.Attribute("template") && target.inner && target.inner->parameters.contains(attribute.name);
        if (isParameter || IsStructural(attribute.name)) continue;
        const std::optional<MarkupText> value = scope.Expand(element, attribute.value);
        if (!value) continue;
        // Names come first, for the errors and the shorthands that speak of objects by name.
        if (attribute.name == "name") object.SetName(value->text);
        // The value is a local and is copied; the object and the attribute are only referred to.
        assignments.emplace_back([&object, &attribute, value] { SetAttribute(object, attribute.name, *value); });
    }

    // Counted before any child adds a component, so that two elements of a class the template
    // lacks add two components. A new object offers only its first component for reuse.
    const size_t mergeable = merging ? object.ComponentList().size() : 1;
    for (const MarkupElement& child : element.children) {
        if (!scope.Includes(child)) continue;
        if (child.name == "Object") {
            BuildObject(child, scope, target.inner ? target.inner->slot : &object);
        } else if (child.name == "Override") {
            const std::string* id = child.Attribute("id");
            if (!target.inner || !id) child.Fail("An Override has an id, and stands in an object with a template.");
            // The target is looked up inside the template, but values expand in the scope of the
            // file that holds the override.
            child.Blame([&] { Fill(target.inner->Find(*id), child, scope, true); });
        } else {
            child.Blame([&] { AddComponent(object, child, scope, mergeable); });
        }
    }
    if (!element.text.empty()) element.Fail("An object holds no text.");
}

void TreeBuilder::AddComponent(SceneObject& object, const MarkupElement& element, const MarkupScope& scope,
                               size_t mergeable) {
    const Type* type = element.name == "RectTransform" ? &TypeOf<RectTransform>() : Type::Find(element.name);
    if (!type) element.Fail(fmt::format("There is no class '{}'. Is it registered?", element.name));

    const auto existing = std::span(object.ComponentList()).first(mergeable);
    const auto same = std::ranges::find_if(existing, [&](const auto& each) { return each->GetType() == *type; });
    Component* component = same == existing.end() ? object.AddComponent(*type).Get() : same->get();
    // The component exists from here on and can be referred to, while its fields wait for
    // `Finish`.
    assignments.emplace_back(
        [component, &element, &scope] { ValueReader(component).ReadRecord(Instance::Of(*component), element, scope); });
}

void TreeBuilder::SetAttribute(SceneObject& object, std::string_view name, const MarkupText& value) {
    // The object's own members come before those of its RectTransform, and registered attributes
    // come last, so a handler never hides a member.
    for (SceneElement* owner : std::initializer_list<SceneElement*>{&object, &object.GetRectTransform()}) {
        if (owner->GetType().FindMember(name))
            return ValueReader(owner).ReadAttribute(Instance::Of(*owner), name, value);
    }
    const auto& handlers = Engine::Current().State<Shorthands>().objectAttributes;
    const auto handler = handlers.find(name);
    if (handler == handlers.end()) value.element->Fail(fmt::format("There is no attribute or parameter '{}'.", name));
    value.element->Blame([&] { handler->second(object, value.text); });
}

}  // namespace Praxim
