#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class Transform;

/// Places characters in a scene: instantiates its character templates at spawn points, the active transforms below
/// the factory's object, and tells of each spawn on the bus.
class CharacterFactory final : public Highlander<CharacterFactory> {
public:
    static void Describe(TypeBuilder<CharacterFactory>& type);

    const std::vector<Ref<SceneObject>>& CharacterTemplates() const { return characterTemplates; }
    const std::vector<Ref<Transform>>& SpawnPoints() const { return spawnPoints; }

    /// At a spawn point chosen at random, turned as the world is. Throws `std::out_of_range` for an index outside
    /// the templates or when there is no spawn point.
    Ref<SceneObject> CreateCharacter(int templateIndex);
    Ref<SceneObject> CreateRandomCharacter();
    /// At the spawn transform, or at a random spawn point without one, turned as it is. A name that no template has
    /// is warned of and gives null.
    Ref<SceneObject> CreateCharacter(std::string_view templateName, Ref<Transform> spawn);
    /// At the transform's position, told of on the bus by nobody.
    Ref<SceneObject> CreateCharacter(int templateIndex, const Transform& at);
    Ref<SceneObject> CreateCharacter(int templateIndex, Vector3 position);

    /// A spawn point at random, never the last one twice in a row when there are more than two.
    int RandomizeSpawn();

    std::vector<Ref<SceneObject>> characterTemplates;

protected:
    void OnAwake() override;

private:
    const Ref<SceneObject>& Template(int index) const;
    Ref<SceneObject> Spawn(const Ref<SceneObject>& original, Vector3 position, Quaternion rotation);
    void Announce(const Ref<SceneObject>& instance);

    std::vector<Ref<Transform>> spawnPoints;
    int previousRandomIndex = -1;
};

/// Marks a place where characters come into the scene; its renderer is hidden when the scene starts.
class SpawnPoint final : public Component {
public:
    static void Describe(TypeBuilder<SpawnPoint>& type);

protected:
    void OnFirstFrame() override;
};

}  // namespace Praxim
