/*
 * Keeps the run's project configuration in the engine's state and passes it on by direct query,
 * through promises and through an event. A document comes in from the resource system through
 * HandleConfigReady, an older configuration through the dependency event. Both routes end in the
 * InitConfig that takes a finished PraximProjectConfig: it replaces the shared pointer, resolves
 * the waiting promises and raises the event, in that order. RegisterProjectConfiguration opens
 * both routes, so it has to run before the resources are resolved.
 */
#include "app/shell/config/PraximConfig.h"

#include <algorithm>
#include <vector>

#include "app/shell/config/ConfigurationParser.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "framework/foundation/serialization/JsonAnnotations.h"
#include "framework/foundation/serialization/JsonConverter.h"
#include "framework/foundation/serialization/SerializationException.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "framework/services/resources/ResourceConsumers.h"
#include "framework/services/resources/ResourceProvider.h"

namespace Praxim {
namespace {

using ConfigPromise = PromiseOf<std::shared_ptr<const PraximProjectConfig>>;

// `waiting` grows only while `config` is null. The configuration is const and replaced as a whole,
// so whoever still holds an earlier pointer keeps a consistent older one.
struct Holder {
    std::shared_ptr<const PraximProjectConfig> config;
    std::vector<ConfigPromise> waiting;
    EngineEvent<> updated;
};

Holder& TheHolder() {
    return Engine::Current().State<Holder>();
}

constexpr auto DocumentName = "PraximProjectConfig";

/// A module that does not have the document is excused it, and its handler is never called. Without an older one
/// either, the application goes on without a configuration, as before.
void ReadOlderConfigurationInstead(const ResourceDependency& dependency) {
    // Other dependencies are passed over, and a configuration that is already there is not
    // overwritten by an older one.
    if (dependency.Name != DocumentName || TheHolder().config) return;
    const std::string texts = App::Info::ModuleName() + "/Texts/";
    // GetConfiguration logs an error when it finds neither file, so they are looked for first and
    // a module without them passes quietly.
    if (!Resources::FindFile(texts + "PraximConfiguration") && !Resources::FindFile(texts + "QuizConfig")) return;
    if (const auto older = ConfigurationParser::GetConfiguration()) PraximConfig::InitConfig(older->ToProjectConfig());
}

}  // namespace

void ProjectThemeElement::Describe(TypeBuilder<ProjectThemeElement>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Type", &ProjectThemeElement::Type)
        .Field("Color", &ProjectThemeElement::Color);
}

void ProjectTheme::Describe(TypeBuilder<ProjectTheme>& type) {
    type.Annotate(Json::SnakeCase{}).Field("Elements", &ProjectTheme::Elements);
}

// ToProjectConfig sets no NumHighscoreEntries, PortalUrl or PortalAppUrl, so with an older
// configuration these keep their defaults.
void PraximProjectConfig::Describe(TypeBuilder<PraximProjectConfig>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("LoginType", &PraximProjectConfig::LoginType)
        .Field("LogoOverride", &PraximProjectConfig::LogoOverride)
        .Field("ScoreSystem", &PraximProjectConfig::ScoreSystem)
        .Field("ComboMode", &PraximProjectConfig::ComboMode)
        .Field("OfflineMode", &PraximProjectConfig::OfflineMode)
        .Field("HasTimeBonus", &PraximProjectConfig::HasTimeBonus)
        .Field("NextQuestionTime", &PraximProjectConfig::NextQuestionTime)
        .Field("NumHighscoreEntries", &PraximProjectConfig::NumHighscoreEntries)
        .Field("LoopVideos", &PraximProjectConfig::LoopVideos)
        .Field("DefaultLanguage", &PraximProjectConfig::DefaultLanguage)
        .Field("Languages", &PraximProjectConfig::Languages)
        .Field("Features", &PraximProjectConfig::Features)
        .Field("NameDisplayFormat", &PraximProjectConfig::NameDisplayFormat)
        .Field("DefaultDialogBackground", &PraximProjectConfig::DefaultDialogBackground)
        .Field("Theme", &PraximProjectConfig::Theme)
        .Field("PortalUrl", &PraximProjectConfig::PortalUrl)
        .Field("PortalAppUrl", &PraximProjectConfig::PortalAppUrl);
}

// Turns the number into the enumerator's name and searches for that text: Feature::Wiki is on when
// the list holds "Wiki". Renaming an enumerator therefore changes which entry switches it on.
bool PraximProjectConfig::HasFeature(Feature feature) const {
    for (const Enumerator& enumerator : TypeOf<Feature>().Enumerators()) {
        if (enumerator.number == static_cast<int64_t>(feature)) return HasFeature(enumerator.name);
    }
    // Reached only for a number that no enumerator has.
    return false;
}

bool PraximProjectConfig::HasFeature(std::string_view name) const {
    return std::ranges::find(Features, name) != Features.end();
}

std::shared_ptr<const PraximProjectConfig> PraximConfig::Config() {
    return TheHolder().config;
}

EngineEvent<>& PraximConfig::ConfigUpdated() {
    return TheHolder().updated;
}

Promise PraximConfig::HandleConfigReady(const std::string& document) {
    InitConfig(document);
    return Promise::Resolved();
}

void PraximConfig::InitConfig(std::string_view document) {
    // The document is read into a local first, so a failure here or in the next line leaves the
    // holder untouched.
    std::optional<PraximProjectConfig> read = JsonConverter::Deserialize<PraximProjectConfig>(document);
    if (!read) throw JsonException("The project configuration is empty.");
    InitConfig(*std::move(read));
}

void PraximConfig::InitConfig(PraximProjectConfig config) {
    Holder& holder = TheHolder();
    holder.config = std::make_shared<const PraximProjectConfig>(std::move(config));
    // The new configuration is already stored, so a callback that asks for it gets this one. The
    // list is emptied before the loop, so such a callback cannot disturb the iteration and no
    // promise is resolved twice by a later document.
    for (const ConfigPromise& waiting : std::exchange(holder.waiting, {})) waiting.Resolve(holder.config);
    holder.updated.Invoke();
}

PromiseOf<std::shared_ptr<const PraximProjectConfig>> PraximConfig::GetConfig() {
    Holder& holder = TheHolder();
    if (holder.config) return ConfigPromise::Resolved(holder.config);
    // The list keeps one copy of the promise for InitConfig to resolve, and the caller gets
    // another.
    return holder.waiting.emplace_back();
}

bool PraximConfig::HasFeature(Feature feature) {
    const auto& config = TheHolder().config;
    return config && config->HasFeature(feature);
}

bool PraximConfig::HasFeature(std::string_view name) {
    const auto& config = TheHolder().config;
    return config && config->HasFeature(name);
}

void RegisterProjectConfiguration(Engine&) {
    ResourceConsumers::Add({"PraximConfig",
                            "5F0C2B7E-9A41-4D8C-B3E6-1A7D2C94E085",
                            {{DocumentName, AccessMoment::BeforeLogin, &PraximConfig::HandleConfigReady}}});
    ResourceProvider::DependencyResolved().Subscribe(&ReadOlderConfigurationInstead);
    // The lambda looks the feature up at each call, so it follows a configuration that arrives or
    // changes after registration.
    ScenarioData::SetIgnoreScenarioAccessHook([] { return PraximConfig::HasFeature(Feature::IgnoreScenarioAccess); });
}

}  // namespace Praxim
