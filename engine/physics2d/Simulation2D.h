#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics2d/Colliders2D.h"

class b2Body;
class b2World;

namespace Praxim {

class PhysicsSpace2D;
class RigidBody2D;

/// The Box2D world of a `PhysicsSpace2D`. Components hold nothing of it: each step first makes it mirror the scene,
/// so that they can be changed, moved and destroyed at any time.
class Simulation2D {
public:
    explicit Simulation2D(PhysicsSpace2D& space);
    ~Simulation2D();

    void Step(float seconds);

private:
    struct Actor;
    struct Part;
    class Contacts;

    void FindActors();
    void Collect(SceneObject& object, Actor* body, std::vector<std::unique_ptr<Actor>>& former);
    void MirrorWalls();
    void Mirror(Actor& actor);
    void MirrorMotion(Actor& actor);
    void WriteBack(Actor& actor);
    Matrix4 ToSpace(const SceneObject& object) const;

    Ref<PhysicsSpace2D> space;
    std::unique_ptr<Contacts> contacts;
    std::unique_ptr<b2World> world;
    std::unique_ptr<Actor> walls;
    std::vector<std::unique_ptr<Actor>> actors;
    std::optional<uint64_t> seenStructure;
};

}  // namespace Praxim
