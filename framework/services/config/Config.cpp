/*
 * Fills the configuration from XML text by matching element names at any depth, so the nesting of
 * the document does not matter.
 */
#include "framework/services/config/Config.h"

#include <string_view>

#include <pugixml.hpp>

#include "engine/scene/Engine.h"
#include "framework/foundation/serialization/XmlDocument.h"

namespace Praxim {

Config& Config::Instance() {
    return Engine::Current().State<Config>();
}

void Config::SetConfigResource(std::string text) {
    configResource = std::move(text);
    // Empty text is stored but not parsed, so values from an earlier document remain.
    if (!configResource.empty()) LoadConfig();
}

void Config::LoadConfig() {
    pugi::xml_document document;
    ParseXml(configResource, document);
    Loaded = true;
    // Visits text nodes, so an element without text leaves its setting as it was.
    for (const pugi::xpath_node& found : document.select_nodes("//text()")) {
        const std::string_view name = found.parent().name();
        const std::string_view text = found.node().value();
        if (name == "SceneName") SceneName = text;
        if (name == "RequiredFinishedSchedule") RequiredFinishedSchedule = text;
        if (name == "SurveyLink") SurveyLink = text;
        if (name == "AlternativeSurveyLink") AlternativeSurveyLink = text;
        // Only the exact text "true" switches a flag on; "True" or "1" switches it off.
        if (name == "SupportsRecovery") SupportsRecovery = text == "true";
        if (name == "SupportsFullscreen") SupportsFullscreen = text == "true";
        if (name == "ForceFullscreen") ForceFullscreen = text == "true";
    }
}

}  // namespace Praxim
