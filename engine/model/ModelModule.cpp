#include "engine/model/ModelModule.h"

#include "engine/markup/Markup.h"
#include "engine/model/ImportedModel.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"

namespace Praxim {
namespace {

/// The models that templates were made of, kept until the unused assets are unloaded.
struct ModelTemplates {
    Strings::Map<std::shared_ptr<ImportedModel>> byName;
};

Ref<SceneObject> FindModelTemplate(std::string_view name) {
    auto& byName = Engine::Current().State<ModelTemplates>().byName;
    if (const auto known = byName.find(name); known != byName.end()) return known->second->Template();
    const std::shared_ptr<ImportedModel> model = Resources::TryLoad<ImportedModel>(name);
    if (!model) return nullptr;
    byName.emplace(name, model);
    return model->Template();
}

}  // namespace

void RegisterModels(Engine&) {
    RegisterTypes<ModelClips>();
    Resources::AddLoader<ImportedModel>({".glb"}, &ImportedModel::Load);
    Markup::AddTemplateSource({".glb"}, &FindModelTemplate);
    Resources::AddUnusedAssetsRelease(Detached([] { Engine::Current().State<ModelTemplates>().byName.clear(); }));
}

}  // namespace Praxim
