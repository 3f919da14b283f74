#include "engine/model/ModelModule.h"

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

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
    /// The models being read ahead, each with whoever waits for its reading to end.
    std::map<std::string, std::vector<Action>, std::less<>> reading;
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

/// Reads a model ahead unless it is known or on its way; `read` runs once it is there, or could not be read.
void Preload(std::string name, const Action& read) {
    ModelTemplates& templates = Engine::Current().State<ModelTemplates>();
    if (const auto reading = templates.reading.find(name); reading != templates.reading.end()) {
        reading->second.push_back(read);
        return;
    }
    const std::optional<fs::path> file = templates.byName.contains(name) ? std::nullopt : FindModelFile(name);
    if (!file) {
        read();
        return;
    }
    templates.reading[name].push_back(read);
    const auto data = std::make_shared<std::optional<ModelData>>();
    RunInBackground([data, file = *file] { data->emplace(ImportedModel::ReadFile(file)); },
                    {&templates, [&templates, data, name, file = *file](const Error& error) {
                         const auto reading = templates.reading.find(name);
                         const std::vector<Action> waiting = std::move(reading->second);
                         templates.reading.erase(reading);
                         // Needed before it was read, it was read then; a fault is the scene's to report.
                         if (!error && *data && !templates.byName.contains(name)) {
                             templates.byName.emplace(
                                 name, std::make_shared<ImportedModel>(ImportedModel::NameOf(file), std::move(**data)));
                         }
                         for (const Action& each : waiting) each();
                     }});
}

}  // namespace

void RegisterModels(Engine&) {
    RegisterTypes<ModelClips>();
    Resources::AddLoader<ImportedModel>({".glb"}, &ImportedModel::Load);
    Markup::AddTemplateSource({".glb"}, &FindModelTemplate);
    Resources::AddUnusedAssetsRelease(Detached([] { Engine::Current().State<ModelTemplates>().byName.clear(); }));
}

void PreloadModelsOf(std::string_view scene, Action done) {
    static const std::string extension = ".xml";
    const std::optional<fs::path> file = Resources::FindFile(scene, {&extension, 1});
    const std::optional<std::string> text = file ? Files::TryRead(*file) : std::nullopt;
    // The templates that it names by a plain name; parameters and bindings are not known before it loads.
    std::vector<std::string> names;
    if (text) {
        static const std::regex named(R"re(\btemplate="([^"$@{}]+)")re");
        for (auto match = std::sregex_iterator(text->begin(), text->end(), named); match != std::sregex_iterator();
             ++match) {
            names.push_back((*match)[1].str());
        }
    }
    // Counts the readings still to end, the one of this call included, so that `done` runs once, after the last.
    const auto left = std::make_shared<size_t>(names.size() + 1);
    const Action read = Detached([left, done] {
        if (--*left == 0) done();
    });
    for (std::string& name : names) Preload(std::move(name), read);
    read();
}

}  // namespace Praxim
