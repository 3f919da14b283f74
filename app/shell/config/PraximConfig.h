#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/shell/config/PraximProjectConfig.h"
#include "engine/core/Promise.h"
#include "engine/scene/EngineEvent.h"

namespace Praxim {

class Engine;

/// Holds the run's project configuration and hands it to those who wait for it. Before it arrives, every feature is
/// off.
namespace PraximConfig {

/// Null until a document has been read.
std::shared_ptr<const PraximProjectConfig> Config();
/// Raised after every document.
EngineEvent<>& ConfigUpdated();

/// Takes in the resource "PraximProjectConfig".
Promise HandleConfigReady(const std::string& document);
/// Replaces the configuration, and resolves whoever waits. Throws `JsonException`, and changes nothing, for a bad
/// document.
void InitConfig(std::string_view document);
/// The same for a configuration read otherwise, such as a module's older one.
void InitConfig(PraximProjectConfig config);
/// Resolved at once when there is a configuration, else when the first arrives.
PromiseOf<std::shared_ptr<const PraximProjectConfig>> GetConfig();

bool HasFeature(Feature feature);
bool HasFeature(std::string_view name);

}  // namespace PraximConfig

/// Takes the project configuration in at the moment before sign-in, and lets it decide what the framework asks of the
/// application. A module without the document may ship the older configuration among the packaged resources instead.
void RegisterProjectConfiguration(Engine& engine);

}  // namespace Praxim
