/*
 * Holds the list of consumers in the current Engine's state, in the order added and with no
 * identifier twice.
 */
#include "framework/services/resources/ResourceConsumers.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "framework/services/resources/ResourceException.h"

namespace Praxim::ResourceConsumers {
namespace {

std::vector<ResourceConsumer>& Consumers() {
    return Engine::Current().State<std::vector<ResourceConsumer>>();
}

/// Whether the class's namespace, what its full name has before the last "::" or ".", says it is of the older kind.
bool IsInLegacyNamespace(std::string_view name) {
    // For "Game::Legacy::Wiki" the namespace is "Game::Legacy", which counts; "LegacyWiki" has
    // none, and does not. As npos is the largest size_t, std::max gives the right end only when
    // both separators are found.
    const size_t colons = name.rfind("::"), dot = name.rfind('.');
    const size_t end = colons == name.npos ? dot : dot == name.npos ? colons : std::max(colons, dot);
    const std::string space = Strings::ToLowerAscii(name.substr(0, end == name.npos ? 0 : end));
    return space.find("legacy") != space.npos;
}

}  // namespace

void Add(ResourceConsumer consumer) {
    if (IsInLegacyNamespace(consumer.Name)) consumer.IsActive = false;
    // The search comes before the push, so a throw leaves the list as it was. Deactivated
    // consumers are added too, and keep their identifier taken.
    const auto other = std::ranges::find(Consumers(), consumer.Guid, &ResourceConsumer::Guid);
    if (other != Consumers().end()) {
        throw DuplicateGuidException(
            fmt::format("Duplicate ResourceConsumerAttribute GUID argument detected. Same GUID used on {} and {}",
                        consumer.Name, other->Name));
    }
    Consumers().push_back(std::move(consumer));
}

const std::vector<ResourceConsumer>& ResourceConsumerInfos() {
    return Consumers();
}

}  // namespace Praxim::ResourceConsumers
