#pragma once

#include <string>
#include <vector>

#include "framework/services/resources/ResourceDependency.h"

namespace Praxim {

/// A class that lives on downloaded resources.
struct ResourceConsumer {
    std::string Name;
    /// Fixed, and its own.
    std::string Guid;
    std::vector<ResourceDependency> Dependencies;
    /// Off for a class of a namespace whose name holds "Legacy", in any case.
    bool IsActive = true;
};

/// The consumers that `ResourceProvider` serves. Each is added by its folder's registration:
///
///     ResourceConsumers::Add({"Wiki", "0b7c...", {{"Wiki", AccessMoment::OnLoggedIn, &Wiki::Initialize}}});
namespace ResourceConsumers {

/// Adds it unless its identifier is taken, which throws `DuplicateGuidException`.
void Add(ResourceConsumer consumer);

/// In the order added.
const std::vector<ResourceConsumer>& ResourceConsumerInfos();

}  // namespace ResourceConsumers
}  // namespace Praxim
