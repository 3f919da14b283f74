#include "engine/model/ModelModule.h"

#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "engine/markup/Markup.h"
#include "engine/model/ImportedModel.h"
#include "engine/platform/Files.h"
#include "engine/scene/Background.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"

namespace Praxim {
namespace {

namespace fs = std::filesystem;

/// The models that templates were made of, kept until the unused assets are unloaded, and those being read ahead.
struct ModelTemplates : Trackable {
    Strings::Map<std::shared_ptr<ImportedModel>> byName;
    std::set<std::string, std::less<>> reading;
};

std::optional<fs::path> FindModelFile(std::string_view name) {
    static const std::string extension = ".glb";
    return Resources::FindFile(name, {&extension, 1});
}

Ref<SceneObject> FindModelTemplate(std::string_view name) {
    auto& byName = Engine::Current().State<ModelTemplates>().byName;
    if (const auto known = byName.find(name); known != byName.end()) return known->second->Template();
    const std::shared_ptr<ImportedModel> model = Resources::TryLoad<ImportedModel>(name);
    if (!model) return nullptr;
    byName.emplace(name, model);
    return model->Template();
}

void Preload(std::string name) {
    ModelTemplates& templates = Engine::Current().State<ModelTemplates>();
    if (templates.byName.contains(name) || templates.reading.contains(name)) return;
    const std::optional<fs::path> file = FindModelFile(name);
    if (!file) return;
    templates.reading.insert(name);
    const auto read = std::make_shared<std::optional<ModelData>>();
    RunInBackground([read, file = *file] { read->emplace(ImportedModel::ReadFile(file)); },
                    {&templates, [&templates, read, name, file = *file](const Error& error) {
                         templates.reading.erase(name);
                         // Needed before it was read, it was read then; a fault is the scene's to report.
                         if (error || !*read || templates.byName.contains(name)) return;
                         templates.byName.emplace(
                             name, std::make_shared<ImportedModel>(ImportedModel::NameOf(file), std::move(**read)));
                     }});
}

}  // namespace

void RegisterModels(Engine&) {
    RegisterTypes<ModelClips>();
    Resources::AddLoader<ImportedModel>({".glb"}, &ImportedModel::Load);
    Markup::AddTemplateSource({".glb"}, &FindModelTemplate);
    Resources::AddUnusedAssetsRelease(Detached([] { Engine::Current().State<ModelTemplates>().byName.clear(); }));
}

void PreloadModelsOf(std::string_view scene) {
    static const std::string extension = ".xml";
    const std::optional<fs::path> file = Resources::FindFile(scene, {&extension, 1});
    const std::optional<std::string> text = file ? Files::TryRead(*file) : std::nullopt;
    if (!text) return;
    // The templates that it names by a plain name; parameters and bindings are not known before it loads.
    static const std::regex named(R"re(\btemplate="([^"$@{}]+)")re");
    for (auto match = std::sregex_iterator(text->begin(), text->end(), named); match != std::sregex_iterator();
         ++match) {
        Preload((*match)[1].str());
    }
}

}  // namespace Praxim
