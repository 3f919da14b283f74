#include "framework/services/resources/ResourceConsumers.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/Engine.h"
#include "framework/services/resources/ResourceException.h"

namespace Praxim::ResourceConsumers {
namespace {

std::vector<ResourceConsumer>& Consumers() {
    return Engine::Current().State<std::vector<ResourceConsumer>>();
}

}  // namespace

void Add(ResourceConsumer consumer) {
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
