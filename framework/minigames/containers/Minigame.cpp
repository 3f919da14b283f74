#include "framework/minigames/containers/Minigame.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "engine/core/Unicode.h"
#include "engine/scene/Background.h"
#include "engine/scene/Engine.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/minigames/model/MinigameException.h"
#include "framework/services/config/App.h"
#include "framework/services/content/VersionHandler.h"
#include "framework/services/content/VersionedResource.h"

namespace Praxim {
namespace {

using ContainerPromise = PromiseOf<std::shared_ptr<MinigameContainer>>;

struct Registry {
    std::vector<std::shared_ptr<MinigameContainer>> containers;
    std::vector<SerializedMinigameContainer> serialized;
    std::optional<MinigameIndex> index;
    /// Reads on worker threads, by resource id, which later lookups of the same container share.
    std::map<std::string, ContainerPromise, std::less<>> reading;
    /// Counts the indexes, so that what arrives for an earlier one is dropped.
    int generation = 0;
    /// Resolves once the current index's texts are all in, or when another index takes its place.
    Promise downloaded;
    int received = 0;
};

Registry& TheRegistry() {
    return Engine::Current().State<Registry>();
}

std::shared_ptr<MinigameContainer> FindLoaded(std::string_view resourceId) {
    const auto& containers = TheRegistry().containers;
    const auto found = std::ranges::find(containers, resourceId, &MinigameContainer::ResourceId);
    return found == containers.end() ? nullptr : *found;
}

const SerializedMinigameContainer* FindSerialized(std::string_view resourceId) {
    const auto& serialized = TheRegistry().serialized;
    const auto found = std::ranges::find(serialized, resourceId, &SerializedMinigameContainer::ResourceId);
    return found == serialized.end() ? nullptr : &*found;
}

/// Returns whether it was the last of the current index's containers.
bool Received(int generation, const std::string& resourceId, const std::optional<std::string>& text) {
    Registry& registry = TheRegistry();
    if (generation != registry.generation || !registry.index) return false;
    if (!text) {
        Log::Write("Minigame", fmt::format("The minigame container '{}' was not found.", resourceId), LogKind::Warning);
    }
    registry.serialized.push_back({resourceId, text});
    if (++registry.received != std::ssize(registry.index->Containers)) return false;

    // Nobody waits for this one: it reads the last container ahead of its first use.
    Minigame::Containers::GetMinigameContainer(resourceId).Catch([](const Error&) {}).Done();
    return true;
}

Routine Download(Promise promise, bool lazy, int generation) {
    const std::vector<MinigameContainerIndex> entries = TheRegistry().index->Containers;
    for (const MinigameContainerIndex& entry : entries) {
        if (generation != TheRegistry().generation) co_return;
        VersionedText::Get(entry.ContainerResourceId, Detached([generation, id = entry.ContainerResourceId,
                                                                promise](const std::optional<std::string>& text) {
                               if (Received(generation, id, text) && promise.IsPending()) promise.Resolve();
                           }));
        if (lazy) co_await NextFrame();
    }
}

void Forget(std::string_view resourceId) {
    VersionHandler::Instance().RemoveFromCache(resourceId);
}

ContainerPromise ReadInBackground(std::string text, std::string resourceId) {
    ContainerPromise promise;
    auto read = std::make_shared<std::shared_ptr<MinigameContainer>>();
    const int generation = TheRegistry().generation;
    RunInBackground(
        [read, text = std::move(text)] {
            *read = MinigameContainer::Deserialize(text, MinigameContainer::ElementTable::Standard);
        },
        Detached([read, promise, resourceId, generation](const Error& error) {
            Registry& registry = TheRegistry();
            if (generation == registry.generation) registry.reading.erase(resourceId);
            if (error || !*read) {
                Log::Write("Minigame",
                           fmt::format("Failed deserializing the container '{}', which is dropped from the cache: {}",
                                       resourceId, error ? error.Message() : "it has no elements"),
                           LogKind::Error);
                Forget(resourceId);
                promise.Reject(MinigameException("Failed to deserialize container"));
                return;
            }
            if (generation == registry.generation) registry.containers.push_back(*read);
            promise.Resolve(*read);
        }));
    return promise;
}

}  // namespace

Promise Minigame::Initialize(const std::string& indexText) {
    App::LogAt(DebugLevel::Info, Log::Class("Minigame", "Competence downloaded! Parsing containers competence data"));
    Promise promise;
    ParseMinigames(promise, indexText, true);
    return promise;
}

void Minigame::ParseMinigames(Promise promise, const std::string& indexText, bool lazy) {
    std::optional<MinigameIndex> index = XmlConverter::Deserialize<MinigameIndex>(indexText);
    Registry& registry = TheRegistry();
    if (registry.downloaded.IsPending()) registry.downloaded.Resolve();
    registry.index = std::move(index);
    registry.containers.clear();
    registry.serialized.clear();
    registry.reading.clear();
    registry.received = 0;
    ++registry.generation;

    if (registry.index && !registry.index->Containers.empty()) {
        registry.downloaded = promise;
        Execute::Routine(Download(promise, lazy, registry.generation));
        return;
    }
    if (registry.index) Log::Write("Minigame", "No minigame containers.", LogKind::Warning);
    promise.Resolve();
}

std::vector<MinigameResource> Minigame::Resources() {
    const std::optional<MinigameIndex>& index = TheRegistry().index;
    return index ? index->Resources : std::vector<MinigameResource>();
}

const std::vector<SerializedMinigameContainer>& Minigame::SerializedContainers() {
    return TheRegistry().serialized;
}

void Minigame::AddContainer(std::shared_ptr<MinigameContainer> container) {
    if (!container) throw ArgumentNullException("container");
    for (const auto& element : container->Elements()) MinigameElementBase::SetContainer(*element, container);
    TheRegistry().containers.push_back(std::move(container));
}

const Xml::Choices& Minigame::MinigameContainerElementOverrides() {
    return MinigameContainer::ExtendedElementTable();
}

const std::vector<std::shared_ptr<MinigameContainer>>& Minigame::Containers::All() {
    return TheRegistry().containers;
}

std::shared_ptr<MinigameContainer> Minigame::Containers::GetByUniqueName(std::string_view uniqueName) {
    const std::string key = Unicode::FoldCase(uniqueName);
    for (const auto& container : TheRegistry().containers) {
        if (Unicode::FoldCase(container->UniqueName) == key) return container;
    }
    return nullptr;
}

std::shared_ptr<MinigameContainer> Minigame::Containers::DeserializeMinigameContainer(std::string_view text) {
    return MinigameContainer::Deserialize(text, MinigameContainer::ElementTable::Extended);
}

std::shared_ptr<MinigameContainer> Minigame::Containers::GetById(std::string_view resourceId) {
    if (std::shared_ptr<MinigameContainer> loaded = FindLoaded(resourceId)) return loaded;
    const SerializedMinigameContainer* serialized = FindSerialized(resourceId);
    if (!serialized || !serialized->SerializedContainer || serialized->SerializedContainer->empty()) return nullptr;
    try {
        std::shared_ptr<MinigameContainer> container = DeserializeMinigameContainer(*serialized->SerializedContainer);
        TheRegistry().containers.push_back(container);
        return container;
    } catch (...) {
        Log::Write("Minigame", fmt::format("Broken file, removeing -> {}", Error::Current().ToString()),
                   LogKind::Error);
        Forget(resourceId);
        return nullptr;
    }
}

PromiseOf<std::shared_ptr<MinigameContainer>> Minigame::Containers::GetMinigameContainer(std::string_view resourceId) {
    if (std::shared_ptr<MinigameContainer> loaded = FindLoaded(resourceId)) return ContainerPromise::Resolved(loaded);
    Registry& registry = TheRegistry();
    if (const auto reading = registry.reading.find(resourceId); reading != registry.reading.end()) {
        return reading->second;
    }
    const SerializedMinigameContainer* serialized = FindSerialized(resourceId);
    if (!serialized || !serialized->SerializedContainer) {
        return ContainerPromise::Rejected(MinigameException("Could not find serialized container"));
    }
    if (serialized->SerializedContainer->empty()) {
        return ContainerPromise::Rejected(MinigameException("Deserialized container is empty"));
    }
    ContainerPromise promise = ReadInBackground(*serialized->SerializedContainer, std::string(resourceId));
    if (promise.IsPending()) registry.reading.emplace(resourceId, promise);
    return promise;
}

std::vector<std::shared_ptr<MinigameElementBase>> Minigame::Elements::All() {
    std::vector<std::shared_ptr<MinigameElementBase>> all;
    for (const auto& container : TheRegistry().containers) {
        std::ranges::copy(container->Elements(), std::back_inserter(all));
    }
    return all;
}

std::shared_ptr<MinigameElementBase> Minigame::Elements::GetByResourceId(std::string_view resourceId) {
    return GetByResourceId<MinigameElementBase>(resourceId);
}

bool Minigame::Elements::IsUniqueName(const MinigameElementBase& element, std::string_view uniqueName) {
    return Unicode::FoldCase(element.UniqueName) == Unicode::FoldCase(uniqueName);
}

std::shared_ptr<MinigameElementBase> Minigame::Elements::GetByUniqueName(std::string_view uniqueName) {
    return GetByUniqueName<MinigameElementBase>(uniqueName);
}

void MinigameContainerIndex::Describe(TypeBuilder<MinigameContainerIndex>& type) {
    type.Field("ContainerResourceId", &MinigameContainerIndex::ContainerResourceId)
        .Field("ContainerName", &MinigameContainerIndex::ContainerName);
}

void MinigameResource::Describe(TypeBuilder<MinigameResource>& type) {
    type.Field("VersionName", &MinigameResource::VersionName).Field("Type", &MinigameResource::Type);
}

void MinigameIndex::Describe(TypeBuilder<MinigameIndex>& type) {
    type.Field("Containers", &MinigameIndex::Containers).Field("Resources", &MinigameIndex::Resources);
}

}  // namespace Praxim
