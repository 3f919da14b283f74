#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Promise.h"
#include "framework/minigames/containers/MinigameIndex.h"
#include "framework/minigames/model/MinigameContainer.h"

/// The registry of the module's questions. The competence index arrives at sign-in; the registry then fetches the text
/// of every container it lists, one a frame, and reads a container when it is first asked for: at once by `GetById`,
/// or on a worker thread by `GetMinigameContainer`. Main thread only.
namespace Praxim::Minigame {

/// Takes in the resource "CompetenceIndex". Resolves once every container's text has arrived or been found missing.
Promise Initialize(const std::string& indexText);
/// Forgets what the last index brought, and fetches what this one lists, one a frame when lazy.
void ParseMinigames(Promise promise, const std::string& indexText, bool lazy);

/// The current index's media; none before an index has arrived.
std::vector<MinigameResource> Resources();
/// What has been downloaded, whether or not it has been read.
const std::vector<SerializedMinigameContainer>& SerializedContainers();

/// Adds a container made in code.
void AddContainer(std::shared_ptr<MinigameContainer> container);

/// The kinds of element that a read by resource id takes: every one that the code describes.
const Xml::Choices& MinigameContainerElementOverrides();

namespace Containers {

/// Those that have been read, in the order they were. The list grows as more are read.
const std::vector<std::shared_ptr<MinigameContainer>>& All();
/// In any case; null when none has been read.
std::shared_ptr<MinigameContainer> GetByUniqueName(std::string_view uniqueName);
/// Reads the container now if its text has arrived and it has not been read. Null when there is none or it is broken;
/// a broken one is logged and dropped from the content cache.
std::shared_ptr<MinigameContainer> GetById(std::string_view resourceId);
/// The same, read on a worker thread. Rejected with a `MinigameException`.
PromiseOf<std::shared_ptr<MinigameContainer>> GetMinigameContainer(std::string_view resourceId);
/// Throws `XmlException`.
std::shared_ptr<MinigameContainer> DeserializeMinigameContainer(std::string_view text);

}  // namespace Containers

namespace Elements {

/// Of the containers that have been read, in order.
std::vector<std::shared_ptr<MinigameElementBase>> All();

std::shared_ptr<MinigameElementBase> GetByResourceId(std::string_view resourceId);
/// In any case.
std::shared_ptr<MinigameElementBase> GetByUniqueName(std::string_view uniqueName);

template <std::derived_from<MinigameElementBase> T>
std::shared_ptr<T> GetByResourceId(std::string_view resourceId) {
    for (const auto& element : All()) {
        if (auto typed = std::dynamic_pointer_cast<T>(element); typed && typed->ResourceId == resourceId) return typed;
    }
    return nullptr;
}

bool IsUniqueName(const MinigameElementBase& element, std::string_view uniqueName);

template <std::derived_from<MinigameElementBase> T>
std::shared_ptr<T> GetByUniqueName(std::string_view uniqueName) {
    for (const auto& element : All()) {
        if (auto typed = std::dynamic_pointer_cast<T>(element); typed && IsUniqueName(*typed, uniqueName)) return typed;
    }
    return nullptr;
}

}  // namespace Elements
}  // namespace Praxim::Minigame
