#include "engine/markup/Markup.h"

#include <set>

#include <fmt/format.h>

#include "engine/markup/TreeBuilder.h"
#include "engine/markup/ValueReader.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"

namespace Praxim {
namespace {

struct Loaded {
    Strings::Map<Ref<SceneObject>> templates;
    std::set<const MarkupFile*> assetsInProgress;
};

std::vector<Ref<SceneObject>> Build(const MarkupFile& file) {
    TreeBuilder builder(file);
    builder.BuildStructure();
    return builder.Finish();
}

}  // namespace

Ref<SceneObject> Markup::LoadTemplate(std::string_view name) {
    auto& templates = Engine::Current().State<Loaded>().templates;
    if (const auto known = templates.find(name); known != templates.end() && known->second) return known->second;

    const MarkupFile* found = MarkupFile::TryLoad(name);
    if (!found) {
        if (Ref<SceneObject> foreign = Engine::Current().State<Shorthands>().FindForeignTemplate(name)) return foreign;
        throw IoException(fmt::format("There is no scene or template named '{}'.", name));
    }
    const MarkupFile& file = *found;
    if (file.root.name == "Scene") file.root.Fail("A scene cannot serve as a template.");
    TreeBuilder builder(file);
    // Known before its values are read, so that templates can refer to themselves and to each other.
    templates[std::string(name)] = builder.BuildStructure().front();
    return builder.Finish().front();
}

Ref<SceneObject> Markup::TryLoadTemplate(std::string_view name) {
    const auto& templates = Engine::Current().State<Loaded>().templates;
    if (const auto known = templates.find(name); known != templates.end() && known->second) return known->second;
    if (!MarkupFile::TryLoad(name) && !Engine::Current().State<Shorthands>().FindForeignTemplate(name)) return nullptr;
    return LoadTemplate(name);
}

std::vector<std::string> Markup::ListTemplates(std::string_view folder) {
    std::set<std::string> names;
    for (std::string& name : Resources::List(folder, ".xml")) {
        const std::string& root = MarkupFile::Load(name).root.name;
        if (root == "Template" || root == "Object") names.insert(std::move(name));
    }
    for (const auto& source : Engine::Current().State<Shorthands>().templateSources) {
        for (const std::string& extension : source.extensions) {
            std::ranges::move(Resources::List(folder, extension), std::inserter(names, names.end()));
        }
    }
    return {names.begin(), names.end()};
}

Ref<Component> Markup::FindInTemplates(const Type& type, std::string_view folder) {
    for (const std::string& name : ListTemplates(folder)) {
        const Ref<SceneObject> found = LoadTemplate(name);
        for (const auto& component : found->ComponentList()) {
            if (component->GetType().IsA(type)) return component.get();
        }
    }
    return nullptr;
}

void Markup::AddTemplateSource(std::vector<std::string> extensions,
                               Delegate<Ref<SceneObject>(std::string_view name)> source) {
    Engine::Current().State<Shorthands>().templateSources.push_back({std::move(extensions), std::move(source)});
}

Ref<SceneObject> Shorthands::FindForeignTemplate(std::string_view name) const {
    for (const auto& source : templateSources) {
        if (Ref<SceneObject> found = source.make(name)) return found;
    }
    return nullptr;
}

std::vector<Ref<SceneObject>> Markup::ReadScene(std::string_view name) {
    return Build(MarkupFile::Load(name));
}

Ref<SceneObject> Markup::Create(std::string_view markup, Ref<SceneObject> parent) {
    const std::vector<Ref<SceneObject>> roots = Build(*MarkupFile::Parse("Object", markup));
    for (const Ref<SceneObject>& root : roots) {
        if (root) root->Place(parent);
    }
    return roots.empty() ? nullptr : roots.front();
}

std::optional<OwnedInstance> Markup::ReadAsset(std::string_view name, const Type& base) {
    const MarkupFile& file = MarkupFile::Load(name);
    const std::string& className = file.root.name;
    if (className == "Scene" || className == "Template" || className == "Object") return std::nullopt;
    const Type* type = className == base.Name() ? &base : Type::Find(className);
    if (!type) file.root.Fail("There is no class '" + className + "'. Is it registered?");
    if (!type->IsA(base)) return std::nullopt;

    auto& inProgress = Engine::Current().State<Loaded>().assetsInProgress;
    if (!inProgress.insert(&file).second) file.root.Fail(file.name + " includes itself.");
    const std::shared_ptr<void> leave(nullptr, [&](void*) { inProgress.erase(&file); });

    std::optional<OwnedInstance> asset;
    file.root.Blame(
        [&] { ValueReader(nullptr).ReadRecord(*asset.emplace(*type), file.root, MarkupScope(file, nullptr)); });
    return asset;
}

void Markup::AddObjectAttribute(std::string name, ActionOf<SceneObject&, std::string_view> handler) {
    Engine::Current().State<Shorthands>().objectAttributes[std::move(name)] = std::move(handler);
}

void Markup::AddBraceShorthand(Delegate<bool(const BracedAttribute&)> handler) {
    Engine::Current().State<Shorthands>().braces.push_back(std::move(handler));
}

}  // namespace Praxim
