/*
 * Puts characters into the scene as copies of templates. Waking gathers the transforms below the
 * factory as spawn points; each way of creating a character then settles on a template and a place
 * and leaves the copying to Spawn. Calls that draw a random point rely on that list and share the
 * last drawn index. Creation by index at a given position or transform skips the announcement on
 * the bus.
 */
#include "framework/characters/appearance/CharacterFactory.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/world/Renderers.h"
#include "framework/characters/behaviour/NpcEvent.h"
#include "framework/characters/model/Character.h"
#include "framework/events/bus/EventBus.h"

namespace Praxim {

void CharacterFactory::Describe(TypeBuilder<CharacterFactory>& type) {
    type.Base<ObservableBehaviour>()
        .Field("characterTemplates", &CharacterFactory::characterTemplates)
        .Method("CreateRandomCharacter", &CharacterFactory::CreateRandomCharacter);
}

// The points are switched off, yet spawning still reads their position and rotation.
void CharacterFactory::OnAwake() {
    spawnPoints.clear();
    std::vector<Ref<Transform>> below = GetComponentsInChildren<Transform>();
    for (const Ref<Transform>& point : below) {
        if (point == &GetTransform()) continue;
        spawnPoints.push_back(point);
    }
    for (const Ref<Transform>& point : spawnPoints) point->Object().SetActive(false);
}

const Ref<SceneObject>& CharacterFactory::Template(int index) const {
    if (index < 0 || index >= std::ssize(characterTemplates))
        throw std::out_of_range(
            fmt::format("There is no character template {} of {}.", index, characterTemplates.size()));
    return characterTemplates[index];
}

int CharacterFactory::RandomizeSpawn() {
    const int count = static_cast<int>(spawnPoints.size());
    if (count == 0) throw std::out_of_range("The character factory has no spawn points.");
    Random& random = Engine::Current().State<Random>();
    // Redraws a repeat only from three points up: with indexes 0 to 2 and a last index of 1,
    // another 1 is thrown back and 0 or 2 is kept. The initial -1 matches no index, so the first
    // draw stands.
    int index = random.Range(0, count);
    while (count > 2 && index == previousRandomIndex) index = random.Range(0, count);
    previousRandomIndex = index;
    return index;
}

Ref<SceneObject> CharacterFactory::Spawn(const Ref<SceneObject>& original, Vector3 position, Quaternion rotation) {
    if (!original) return nullptr;
    const Ref<SceneObject> instance = Instantiate(original);
    if (!instance) return nullptr;
    // Placed before it is activated, so that whatever runs on activation already finds it in its
    // final place.
    instance->GetTransform().SetPosition(position);
    instance->GetTransform().SetRotation(rotation);
    // Templates wait inactive in the scene; the copy comes to life.
    instance->SetActive(true);
    return instance;
}

void CharacterFactory::Announce(const Ref<SceneObject>& instance) {
    EventBus::Publish<NpcEvent::CharacterSpawned>(instance->GetComponent<Character>());
}

Ref<SceneObject> CharacterFactory::CreateCharacter(int templateIndex) {
    // Looked up first, so that a bad index throws before a spawn point is drawn and remembered.
    const Ref<SceneObject>& original = Template(templateIndex);
    const Vector3 at = spawnPoints.at(RandomizeSpawn())->Position();
    const Ref<SceneObject> instance = Spawn(original, at, Quaternion(1, 0, 0, 0));
    if (instance) Announce(instance);
    return instance;
}

Ref<SceneObject> CharacterFactory::CreateRandomCharacter() {
    // Without templates, any index drawn fails the check in Template and throws.
    return CreateCharacter(Engine::Current().State<Random>().Range(0, static_cast<int>(characterTemplates.size())));
}

// The first template with exactly this name wins, and null entries are passed over. A template
// that is found but gives no copy ends in the same warning and null as an unknown name.
Ref<SceneObject> CharacterFactory::CreateCharacter(std::string_view templateName, Ref<Transform> spawn) {
    const auto found = std::ranges::find_if(characterTemplates, [&](const Ref<SceneObject>& original) {
        return original && original->Name() == templateName;
    });
    Ref<SceneObject> instance;
    if (found != characterTemplates.end()) {
        if (!spawn) spawn = spawnPoints.at(RandomizeSpawn());
        instance = Spawn(*found, spawn->Position(), spawn->Rotation());
    }
    if (!instance) {
        Logger::Warning(fmt::format("Trying to spawn non existent character: {}", templateName), this);
        return nullptr;
    }
    Announce(instance);
    return instance;
}

Ref<SceneObject> CharacterFactory::CreateCharacter(int templateIndex, const Transform& at) {
    return CreateCharacter(templateIndex, at.Position());
}

Ref<SceneObject> CharacterFactory::CreateCharacter(int templateIndex, Vector3 position) {
    return Spawn(Template(templateIndex), position, Quaternion(1, 0, 0, 0));
}

void SpawnPoint::Describe(TypeBuilder<SpawnPoint>& type) {
    type.Base<Component>();
}

// The factory takes transforms as spawn points with or without this component.
void SpawnPoint::OnFirstFrame() {
    if (const Ref<WorldRenderer> renderer = GetComponent<WorldRenderer>()) renderer->SetEnabled(false);
}

}  // namespace Praxim
