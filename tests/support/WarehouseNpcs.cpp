/*
 * Lays waypoints over the warehouse floor and puts together the NPCs that walk there. `Build`
 * makes the floor first, then the nodes as children of one container, and `Add` assembles a
 * character at a point. Several nodes may share an alias, so an alias can stand for more than one
 * place.
 */
#include "tests/support/WarehouseNpcs.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/characters/behaviour/AIAgent.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/Mindsets.h"
#include "framework/characters/navigation/NavigationNode.h"
#include "tests/support/Warehouse.h"

namespace Praxim::WarehouseNpcs {
namespace {

// The alias names both the scene object and its node. The template argument picks another kind of
// node, as the dock's line does.
template <class Node = NavigationNode>
void AddNode(SceneObject& container, const char* alias, Vector3 at, float yaw = 0, int maxVisitors = 0) {
    const Ref<SceneObject> object = SceneObject::Create(alias, &container);
    object->GetTransform().SetPosition(at);
    object->GetTransform().SetEulerAngles({0, yaw, 0});
    object->AddComponent<Node>([&](Node& node) {
        node.alias = alias;
        node.maxVisitors = maxVisitors;
    });
}

}  // namespace

void Build() {
    Warehouse::Build();
    const Ref<SceneObject> nodes = SceneObject::Create("NavigationNodes");
    // The points are listed in order round the floor. Those at z = 12 and 12.5 clear the outermost
    // racks, whose far sides reach 10.5 + 0.6 = 11.1.
    for (const Vector3& at : {Vector3(-18, 0, -12), Vector3(-18, 0, 12), Vector3(0, 0, 12.5f), Vector3(18, 0, 12),
                              Vector3(18, 0, -12), Vector3(0, 0, -12.5f)})
        AddNode(*nodes, "patrol", at);
    // There is one point in each of the six aisles, level with the middle of a rack: row -3 lies
    // at z = -10.5, and half the row spacing, 1.75, gives -8.75. These coordinates must follow any
    // change to the racks in `Warehouse::Build`.
    for (const Vector3& at : {Vector3(-11, 0, -8.75f), Vector3(1, 0, -5.25f), Vector3(13, 0, -1.75f),
                              Vector3(-11, 0, 1.75f), Vector3(1, 0, 5.25f), Vector3(13, 0, 8.75f)})
        AddNode(*nodes, "rack", at, 180, 1);
    AddNode(*nodes, "break_room", {-18, 0, 0}, 90, 2);
    AddNode(*nodes, "dock_gate", {17, 0, 13.5f});
    // The line runs back from the bay towards the gate's side.
    AddNode<QueueNavigationNode>(*nodes, "dock_queue", {10, 0, 13.5f}, 90);
    AddNode(*nodes, "dock_exit", {19, 0, -14});
    AddNode(*nodes, "office_door", {-18, 0, -14});
    // Two nodes of one alias, 1.5 apart and with a `maxVisitors` of 1 each, make two separate
    // places to wait.
    AddNode(*nodes, "office_wait", {-16, 0, -13.5f}, 0, 1);
    AddNode(*nodes, "office_wait", {-14.5f, 0, -13.5f}, 0, 1);
    nodes->AddComponent<NavigationNodes>();
}

Ref<AIAgent> Add(const std::string& kernel, Vector3 at, const std::string& name) {
    // Without a name the object is called after its kernel, so two such NPCs of one kernel share a
    // name and a search by name cannot tell them apart.
    const Ref<SceneObject> object = SceneObject::Create(name.empty() ? kernel : name);
    object->GetTransform().SetPosition(at);
    object->AddComponent<NavMeshAgent>();
    object->AddComponent<Mindsets>([](Mindsets& moods) { moods.mindsets = {"mood"}; });
    object->AddComponent<Character>([&](Character& character) { character.SetArchetype(kernel); });
    // The kernel serves twice, as the character's archetype above and as the brain's name here.
    return object->AddComponent<AIAgent>([&](AIAgent& agent) { agent.brainName = kernel; });
}

}  // namespace Praxim::WarehouseNpcs
