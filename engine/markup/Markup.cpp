#include "engine/markup/Markup.h"

#include <set>

#include "engine/markup/TreeBuilder.h"
#include "engine/markup/ValueReader.h"
#include "engine/scene/Engine.h"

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

    const MarkupFile& file = MarkupFile::Load(name);
    if (file.root.name == "Scene") file.root.Fail("A scene cannot serve as a template.");
    TreeBuilder builder(file);
    // Known before its values are read, so that templates can refer to themselves and to each other.
    templates[std::string(name)] = builder.BuildStructure().front();
    return builder.Finish().front();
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
