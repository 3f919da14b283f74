#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/reflection/TypeBuilder.h"
#include "framework/services/content/Versions.h"

namespace Praxim {

struct MinigameContainerIndex {
    static void Describe(TypeBuilder<MinigameContainerIndex>& type);

    /// The content server's name of the container's document.
    std::string ContainerResourceId;
    /// For people.
    std::string ContainerName;
};

/// A picture, sound or video that the questions use, so that all of it can be fetched for offline play.
struct MinigameResource {
    static void Describe(TypeBuilder<MinigameResource>& type);

    std::string VersionName;
    VersionType Type = VersionType::None;
};

/// The resource "CompetenceIndex": the module's minigame containers and the media they use.
struct MinigameIndex {
    static void Describe(TypeBuilder<MinigameIndex>& type);

    std::vector<MinigameContainerIndex> Containers;
    std::vector<MinigameResource> Resources;
};

/// One container's document as downloaded; no text when the content cache found none.
struct SerializedMinigameContainer {
    std::string ResourceId;
    std::optional<std::string> SerializedContainer;
};

}  // namespace Praxim
