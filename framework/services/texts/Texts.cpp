#include "framework/services/texts/Texts.h"

#include <vector>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "framework/foundation/serialization/XmlDocument.h"
#include "framework/services/config/App.h"
#include "framework/services/resources/ResourceConsumers.h"
#include "framework/services/resources/ResourceProvider.h"
#include "framework/services/texts/Localizer.h"

namespace Praxim::Texts {
namespace {

/// A document's texts, by lower-case language and case-folded token.
class Table : private pugi::xml_tree_walker {
public:
    Table() = default;
    explicit Table(std::string_view text) {
        pugi::xml_document document;
        ParseXml(text, document);
        document.traverse(*this);
    }

    /// Whether the language is new to the table, which from then on knows it, if only as empty.
    bool AddLanguage(std::string_view language) {
        return languages.try_emplace(Strings::ToLowerAscii(language)).second;
    }

    std::optional<std::string> Find(std::string_view wanted, std::string_view language) const {
        const auto texts = languages.find(Strings::ToLowerAscii(language));
        if (texts == languages.end()) return std::nullopt;
        const auto text = texts->second.find(Unicode::FoldCase(wanted));
        return text == texts->second.end() ? std::nullopt : std::optional(text->second);
    }

private:
    bool for_each(pugi::xml_node& node) override {
        if (node.type() == pugi::node_element && node.name() == std::string_view("Text")) {
            token = Unicode::FoldCase(node.first_attribute().value());
        } else if (node.type() == pugi::node_pcdata) {
            languages[Strings::ToLowerAscii(node.parent().name())][token] = node.value();
        }
        return true;
    }

    Strings::Map<Strings::Map<std::string>> languages;
    /// Of the entry that is being read.
    std::string token;
};

struct Store {
    std::optional<Table> installed;
    /// The texts of the application's own screens, which ship with it.
    std::optional<Table> screens;
    std::optional<Table> packaged;
    /// Fixed at the start: a module that is picked later ships nothing of its own.
    std::string packagedName;
    Promise loaded;
};

Store& TheStore() {
    return Engine::Current().State<Store>();
}

const Table& ReadOnce(std::optional<Table>& table, const std::string& resource) {
    if (!table) {
        table.emplace();
        if (const auto text = Resources::TryReadText(resource)) Guarded([&] { table = Table(*text); });
    }
    return *table;
}

/// The module's texts as the application was packaged with them, for when it cannot download them.
const Table& Packaged() {
    Store& store = TheStore();
    return ReadOnce(store.packaged, store.packagedName);
}

const Table& Screens() {
    return ReadOnce(TheStore().screens, ScreensResourceName);
}

std::string OrCurrent(std::string_view language) {
    return language.empty() ? App::State::Language() : std::string(language);
}

void Install(Table table) {
    Store& store = TheStore();
    store.installed = std::move(table);
    if (store.loaded.IsPending()) store.loaded.Resolve();
    Localizer::RefreshLocalizedElements();
}

void UsePackagedIfMissing(const ResourceDependency& dependency) {
    if (dependency.Name == ResourceName && !IsReady()) Install(Packaged());
}

Promise Receive(const std::string& document) {
    InitializeTexts(document);
    return Promise::Resolved();
}

}  // namespace

std::string Get(std::string_view token, std::string_view language) {
    return TryGet(token, language).value_or(std::string(token));
}

std::optional<std::string> TryGet(std::string_view token, std::string_view language) {
    if (token.empty()) return std::nullopt;
    const std::string wanted = OrCurrent(language);
    if (std::optional<Table>& table = TheStore().installed) {
        if (table->AddLanguage(wanted)) Logger::Error("Language not found: " + wanted);
        if (std::optional<std::string> text = table->Find(token, wanted)) return text;
    }
    // Only the application's own texts stand in for the module's: a text packaged for some other module never does.
    std::optional<std::string> text = Screens().Find(token, wanted);
    return text ? text : Screens().Find(token, App::Config::FallbackLanguage());
}

PromiseOf<std::string> GetEventually(std::string_view token, std::string_view language) {
    if (token.empty()) return PromiseOf<std::string>::Rejected(TokenNotFoundException());
    return Loaded()
        .Then(Detached([token = std::string(token), language = std::string(language)] {
            if (std::optional<std::string> text = TryGet(token, language)) return *std::move(text);
            throw TokenNotFoundException(fmt::format("{} (language: {})", token, OrCurrent(language)));
        }))
        .WithName(std::string(token));
}

bool IsReady() {
    return TheStore().installed.has_value();
}

Promise Loaded() {
    return TheStore().loaded.WithoutValue();
}

void InitializeTexts(std::string_view document) {
    Table table(document);
    if (table.AddLanguage(App::State::Language())) Logger::Error("Couldn't parse texts!");
    Install(std::move(table));
}

void Register() {
    Engine::Current().BeforeFirstScene(
        [] { TheStore().packagedName = fmt::format("{}/Texts/{}", App::Info::ModuleName(), ResourceName); });
    ResourceConsumers::Add(
        {"Texts", "5d1f0c52-7a0e-4c8b-9b53-0e6a41c7d2f8", {{ResourceName, AccessMoment::BeforeLogin, &Receive}}});
    ResourceProvider::DependencyResolved().Subscribe(&UsePackagedIfMissing);
    ResourceProvider::DependencyFailed().Subscribe(&UsePackagedIfMissing);
}

}  // namespace Praxim::Texts
