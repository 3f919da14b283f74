/*
 * Keeps a Box2D world in line with the objects below a space. Each step first finds the actors if
 * the tree has changed, then mirrors walls, poses, shapes and settings into Box2D, runs the world,
 * and writes the results back to the transforms and bodies. Each actor remembers the pose and
 * velocities last exchanged, so that only a change made by hand overrides Box2D's own state.
 * Touches are collected while the world runs and announced at the very end, when observers may
 * change things.
 */
#include "engine/physics2d/Simulation2D.h"

#include <algorithm>
#include <list>

#include <box2d/box2d.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics2d/PhysicsSpace2D.h"
#include "engine/physics2d/RigidBody2D.h"

namespace Praxim {
namespace {

/// Box2D is tuned for things between a tenth of a metre and ten metres.
constexpr float UnitsPerMetre = 100;
constexpr float LongestStep = 1 / 50.0f;
constexpr int VelocityIterations = 8, PositionIterations = 3;
/// So thick that a body which starts outside, or is squeezed, is pushed back in and not through.
constexpr float WallThickness = 2000;
/// Below this speed things settle instead of bouncing.
constexpr float SlowestBounce = 40;

/// Box2D aborts the program on a number that is not finite, or whose square is not.
float Usable(float value) {
    // NaN becomes 0 and infinity becomes the limit, whose square of 1e12 still fits a float.
    constexpr float Limit = 1e6f;
    return std::isnan(value) ? 0 : std::clamp(value, -Limit, Limit);
}

b2Vec2 ToMetres(Vector2 units) {
    return {Usable(units.x) / UnitsPerMetre, Usable(units.y) / UnitsPerMetre};
}

Vector2 ToUnits(b2Vec2 metres) {
    return Vector2(metres.x, metres.y) * UnitsPerMetre;
}

struct Pose {
    Pose() = default;
    explicit Pose(const Matrix4& matrix) : position(matrix[3]), radians(Usable(std::atan2(matrix[0].y, matrix[0].x))) {}

    // Exact comparison works because both sides come from the same calculation on the same
    // transforms.
    bool operator==(const Pose&) const = default;

    Vector2 position;
    float radians = 0;
};

Matrix4 ToAncestor(const SceneObject& object, const SceneObject& ancestor) {
    Matrix4 matrix;
    // Stops short of the ancestor, so its own transform is left out; an ancestor that is not above
    // the object means going up to the root.
    for (const SceneObject* step = &object; step && step != &ancestor; step = step->ParentOrNull()) {
        matrix = step->GetTransform().LocalToParent() * matrix;
    }
    return matrix;
}

Vector2 ScaleOf(const Matrix4& matrix) {
    // The lengths of the axes carry no sign, so a scale of -2 counts as 2.
    return {glm::length(Vector2(matrix[0])), glm::length(Vector2(matrix[1]))};
}

/// Built up from the body's object, so that the body's own motion leaves no rounding errors that look like a change.
RoundedBox ShapeOn(const SceneObject& body, Vector2 bodyScale, const Collider2D& collider) {
    // The body's scale is applied last, which puts the shape in the space's units but along the
    // body's own axes, as fixtures need.
    const Matrix4 toBody = glm::scale(Matrix4(), Vector3(bodyScale, 1)) * ToAncestor(collider.Object(), body);
    RoundedBox shape = collider.ShapeAt(ScaleOf(toBody));
    shape.Center = toBody * Vector4(collider.GetRectTransform().GetRect().Center() + collider.Offset, 0, 1);
    shape.Radians = Pose(toBody).radians;
    return shape;
}

void SetShape(b2Shape& target, const RoundedBox& box) {
    const float radius = Usable(box.Radius) / UnitsPerMetre;
    target.m_radius = std::max(radius, b2_polygonRadius);
    if (target.GetType() == b2Shape::e_circle) {
        static_cast<b2CircleShape&>(target).m_p = ToMetres(box.Center);
    } else {
        // A capsule's box has a half size of 0 on at least one axis, which would make a polygon
        // without area, so each half size gets a minimum.
        const b2Vec2 half = b2Max(ToMetres(box.HalfSize), {b2_linearSlop, b2_linearSlop});
        static_cast<b2PolygonShape&>(target).SetAsBox(half.x, half.y, ToMetres(box.Center), box.Radians);
    }
}

}  // namespace

/// A collider or a wall, and the fixture that stands for it.
struct Simulation2D::Part {
    // `Shape` stores the part's address in the fixture, so the part must stay put for as long as
    // the fixture exists.
    static const Part& Of(b2Fixture& fixture) { return *reinterpret_cast<const Part*>(fixture.GetUserData().pointer); }

    /// Changes the fixture in place where it can, since a new one would touch its neighbours anew.
    void Shape(b2Body& body, const RoundedBox& wanted) {
        // The fixture is tested too because `Remove` leaves the old `shape` behind, and an equal
        // one must still be built anew.
        if (fixture && wanted == shape) return;
        const bool round = wanted.HalfSize == Vector2();
        // A fixture cannot switch between circle and polygon, so a change of kind needs a new one.
        if (fixture && round != (fixture->GetType() == b2Shape::e_circle)) Remove();
        shape = wanted;
        if (fixture) {
            SetShape(*fixture->GetShape(), shape);
            // Setting the transform it already has makes Box2D update the fixture's bounds, which
            // editing the shape directly does not.
            body.SetTransform(body.GetPosition(), body.GetAngle());
            reshaped = true;
            return;
        }
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2Shape& made = round ? static_cast<b2Shape&>(circle) : polygon;
        SetShape(made, shape);
        b2FixtureDef definition;
        // Box2D copies the shape, so these locals may go out of scope. The density stays 0, as
        // `MirrorMotion` sets the mass itself.
        definition.shape = &made;
        definition.restitutionThreshold = SlowestBounce / UnitsPerMetre;
        definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
        fixture = body.CreateFixture(&definition);
        reshaped = true;
    }

    void Remove() {
        if (!fixture) return;
        fixture->GetBody()->DestroyFixture(fixture);
        fixture = nullptr;
    }

    Ref<Collider2D> collider;
    // Whom to tell of touches: the actor's object, not the collider's. Empty for a wall.
    Ref<SceneObject> actorObject;
    b2Fixture* fixture = nullptr;
    RoundedBox shape;
    // Stays set until `Step` takes it and wakes the bodies.
    bool reshaped = false;
    // Cleared before the tree is searched and set again for each collider met; `Mirror` drops the
    // parts still without it.
    bool found = true;
};

/// An object with a rigid body, or with fixed colliders, and the body that stands for it.
struct Simulation2D::Actor {
    explicit Actor(b2World& world) {
        const b2BodyDef definition;
        body = world.CreateBody(&definition);
    }
    Actor(const Actor&) = delete;
    // Takes the fixtures along, and needs the world to be still there.
    ~Actor() { body->GetWorld()->DestroyBody(body); }

    Ref<SceneObject> object;
    // Empty for a fixed obstacle.
    Ref<RigidBody2D> rigidBody;
    b2Body* body;
    /// Fixtures point at these, so they must not move.
    std::list<Part> parts;
    // As they were after the last step; a difference is a change made by hand.
    Pose pose;
    Vector2 velocity;
    float angularVelocity = 0;
};

/// Notes the touches of a step, to tell of them once the world can be changed again.
class Simulation2D::Contacts final : public b2ContactListener {
public:
    void Announce() {
        // The list is taken out first, so that nothing an observer sets off can alter it during
        // the loop. An earlier observer may have destroyed a later object, hence the check.
        for (const auto& [object, collision] : std::exchange(touches, {})) {
            if (!object) continue;
            for (const auto& observer : object->GetComponents<ICollisionObserver>()) {
                const auto component = observer.As<Component>();
                if (!component || !component->IsActiveAndEnabled()) continue;
                Guarded([&] { observer->OnCollision(collision); }, component.Get());
            }
        }
    }

private:
    // Box2D calls this in the middle of a step, when the world is locked, so it only takes notes.
    void BeginContact(b2Contact* contact) override {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const Part &a = Part::Of(*contact->GetFixtureA()), &b = Part::Of(*contact->GetFixtureB());
        const Vector2 point = ToUnits(manifold.points[0]), towardsB(manifold.normal.x, manifold.normal.y);
        // Box2D's normal points from A to B. With A to the left of B it is (1, 0), so A is told
        // (-1, 0) and B (1, 0), each pointing away from the other.
        touches.emplace_back(a.actorObject, Collision2D{b.collider, point, -towardsB});
        touches.emplace_back(b.actorObject, Collision2D{a.collider, point, towardsB});
    }

    std::vector<std::pair<Ref<SceneObject>, Collision2D>> touches;
};

Simulation2D::Simulation2D(PhysicsSpace2D& space)
    : space(space),
      contacts(std::make_unique<Contacts>()),
      world(std::make_unique<b2World>(ToMetres(space.Gravity))),
      walls(std::make_unique<Actor>(*world)) {
    world->SetContactListener(contacts.get());
    // One for each side in `MirrorWalls`.
    walls->parts.resize(4);
}

// Defined here, where the nested types are complete.
Simulation2D::~Simulation2D() = default;

void Simulation2D::Step(float seconds) {
    FindActors();
    MirrorWalls();
    for (const auto& actor : actors) Mirror(*actor);

    // Box2D lets a body sleep on when what it rests on changes, or gravity does.
    bool disturbed = !(world->GetGravity() == ToMetres(space->Gravity));
    world->SetGravity(ToMetres(space->Gravity));
    // `|=` evaluates its right side even when `disturbed` is already true, so every flag is
    // cleared.
    for (Part& part : walls->parts) disturbed |= std::exchange(part.reshaped, false);
    for (const auto& actor : actors) {
        for (Part& part : actor->parts) disturbed |= std::exchange(part.reshaped, false);
    }
    if (disturbed) {
        for (const auto& actor : actors) actor->body->SetAwake(true);
    }

    // A frame of 0.05 seconds is 2.5 of the longest steps, so it runs as 3 equal ones.
    const int steps = RoundToInt(std::ceil(seconds / LongestStep));
    for (int step = 0; step < steps; ++step) world->Step(seconds / steps, VelocityIterations, PositionIterations);
    // Parents come before their children in `actors`, so a nested body is placed against its
    // parent's new transform.
    for (const auto& actor : actors) WriteBack(*actor);
    contacts->Announce();
}

void Simulation2D::FindActors() {
    const uint64_t structure = space->Object().StructureRevision();
    // Stores the new revision and skips the search when it is the one seen last.
    if (std::exchange(seenStructure, structure) == structure) return;

    // `Collect` moves the actors it meets again back out; those left over are destroyed with their
    // bodies on return.
    auto former = std::exchange(actors, {});
    for (const auto& actor : former) {
        for (Part& part : actor->parts) part.found = false;
    }
    for (const auto& child : space->Object().ChildList()) Collect(*child, nullptr, former);
}

// `body` is the actor of the nearest rigid body above, or null. With one, colliders join it;
// without one, each object that has colliders becomes a fixed actor of its own.
void Simulation2D::Collect(SceneObject& object, Actor* body, std::vector<std::unique_ptr<Actor>>& former) {
    if (!object.ActiveInHierarchy()) return;
    const auto rigidBody = object.GetComponent<RigidBody2D>();
    const auto colliders = object.GetComponents<Collider2D>();

    Actor* actor = body;
    if (rigidBody || (!body && !colliders.empty())) {
        // Reusing the actor keeps its Box2D body, with its motion and contacts. Entries already
        // moved out are null.
        const auto known = std::ranges::find_if(former, [&](const auto& old) { return old && old->object == &object; });
        actor = actors.emplace_back(known != former.end() ? std::move(*known) : std::make_unique<Actor>(*world)).get();
        actor->object = object;
        actor->rigidBody = rigidBody;
    }
    for (const auto& collider : colliders) {
        const auto known = std::ranges::find(actor->parts, collider, &Part::collider);
        Part& part = known != actor->parts.end() ? *known : actor->parts.emplace_back();
        part.collider = collider;
        part.actorObject = actor->object;
        part.found = true;
    }

    // A nested space simulates what is below it, while its own object still belongs to this one.
    if (object.GetComponent<PhysicsSpace2D>()) return;
    // A fixed actor is not handed down: only a rigid body gathers the colliders below it.
    for (const auto& child : object.ChildList()) Collect(*child, rigidBody ? actor : body, former);
}

Matrix4 Simulation2D::ToSpace(const SceneObject& object) const {
    return ToAncestor(object, space->Object());
}

void Simulation2D::MirrorWalls() {
    const Rect& rect = space->GetRectTransform().GetRect();
    constexpr Vector2 Sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const Vector2* side = Sides; Part & wall : walls->parts) {
        const Vector2 outwards = *side++;
        if (!space->Walls || rect.IsEmpty()) {
            wall.Remove();
            continue;
        }
        const Vector2 halfSize =
            glm::mix(rect.Size() / 2.0f + WallThickness, Vector2(WallThickness / 2), glm::abs(outwards));
        // For a rectangle of 400 by 200 around 0, the right wall has its centre at x = 1200 and a
        // half width of 1000, so its inner face is at 200, on the edge. Its half height of 2100
        // reaches past the corners.
        wall.Shape(*walls->body, {rect.Center() + outwards * (rect.Size() + WallThickness) / 2.0f, halfSize});
    }
}

void Simulation2D::Mirror(Actor& actor) {
    const auto& rigidBody = actor.rigidBody;
    actor.body->SetEnabled(!rigidBody || (rigidBody->Simulated && rigidBody->Enabled()));
    const Pose pose(ToSpace(*actor.object));
    const Pose before = std::exchange(actor.pose, pose);
    const bool moved = before != pose;
    // Only what was changed by hand: a turn leaves the body where its own motion took it.
    if (moved) {
        actor.body->SetTransform(before.position == pose.position ? actor.body->GetPosition() : ToMetres(pose.position),
                                 pose.radians);
    }

    // The object's own scale is read directly rather than measured from its turned axes, where
    // rounding would make the shapes seem to change as it spins.
    const Vector2 scale =
        ScaleOf(ToSpace(*actor.object->Parent())) * Vector2(actor.object->GetTransform().LocalScale());
    for (Part& part : actor.parts) {
        // A disabled collider loses its fixture but keeps its part, ready to be enabled again.
        if (!part.found || !part.collider->Enabled()) {
            part.Remove();
            continue;
        }
        const Collider2D& collider = *part.collider;
        part.Shape(*actor.body, ShapeOn(*actor.object, scale, collider));
        part.reshaped |= moved;
        part.fixture->SetRestitution(Clamp01(Usable(collider.Bounciness)));
        part.fixture->SetFriction(std::max(0.0f, Usable(collider.Friction)));
    }
    // Must follow the loop, which removed their fixtures; a fixture would otherwise point at a
    // part that is gone.
    actor.parts.remove_if([](const Part& part) { return !part.found; });

    // Comes before `MirrorMotion`, because a change of type resets the mass and Box2D takes mass
    // data only for a dynamic body.
    actor.body->SetType(!rigidBody                                   ? b2_staticBody
                        : rigidBody->BodyType == BodyType2D::Dynamic ? b2_dynamicBody
                                                                     : b2_kinematicBody);
    if (moved) actor.body->SetAwake(true);
    if (rigidBody) MirrorMotion(actor);
}

void Simulation2D::MirrorMotion(Actor& actor) {
    const RigidBody2D& rigidBody = *actor.rigidBody;
    b2Body& body = *actor.body;
    // Comes before the mass is set, since a change here makes Box2D recalculate it from the
    // fixtures.
    body.SetFixedRotation(rigidBody.FreezeRotation);
    body.SetGravityScale(Usable(rigidBody.GravityScale));
    body.SetLinearDamping(std::max(0.0f, Usable(rigidBody.Drag)));
    body.SetAngularDamping(std::max(0.0f, Usable(rigidBody.AngularDrag)));

    // It turns as a disc of its reach would.
    float reach = 0.1f;
    for (const Part& part : actor.parts) {
        // A lone centred box with half sizes of 50 by 50 units reaches 0.71 metres, which for a
        // mass of 1 gives an inertia of 0.25.
        reach = std::max(
            reach,
            ToMetres(glm::abs(part.shape.Center) + part.shape.HalfSize + Vector2(part.shape.Radius, 0)).Length());
    }
    const float mass = Usable(rigidBody.UsableMass());
    // The centre of mass is the object's origin, wherever its colliders lie.
    const b2MassData massData{mass, {0, 0}, mass * reach * reach / 2};
    body.SetMassData(&massData);

    // Sent only when changed by hand, since setting a speed other than 0 wakes a sleeping body.
    if (rigidBody.Velocity != actor.velocity) body.SetLinearVelocity(ToMetres(rigidBody.Velocity));
    if (rigidBody.AngularVelocity != actor.angularVelocity && !rigidBody.FreezeRotation) {
        body.SetAngularVelocity(glm::radians(Usable(rigidBody.AngularVelocity)));
    }
    actor.velocity = rigidBody.Velocity;
    actor.angularVelocity = rigidBody.AngularVelocity;
}

void Simulation2D::WriteBack(Actor& actor) {
    const b2Body& body = *actor.body;
    if (!actor.rigidBody || !actor.object->Parent() || !body.IsEnabled()) return;
    RigidBody2D& rigidBody = *actor.rigidBody;
    // Both copies get the same value, so the next `MirrorMotion` sees a difference only if someone
    // else changed it.
    rigidBody.Velocity = actor.velocity = ToUnits(body.GetLinearVelocity());
    rigidBody.AngularVelocity = actor.angularVelocity = glm::degrees(body.GetAngularVelocity());
    // Comes after the velocities, so that a body which fell asleep reports its rest; its transform
    // needs no update.
    if (!body.IsAwake()) return;

    const Matrix4 above = ToSpace(*actor.object->Parent());
    const glm::mat2 axes(above);
    // A parent scaled to nothing has no inverse, so the object stays where it is.
    if (std::abs(glm::determinant(axes)) < 1e-12f) return;
    Transform& transform = actor.object->GetTransform();
    // Undoes the parent's transform: with the parent at (100, 0) and a scale of 2, a body at (300,
    // 0) gets the local position (100, 0).
    const Vector2 local = glm::inverse(axes) * (ToUnits(body.GetPosition()) - Vector2(above[3]));
    transform.SetLocalPosition({local, transform.LocalPosition().z});
    if (!rigidBody.FreezeRotation)
        transform.SetLocalEulerAngles({0, 0, glm::degrees(body.GetAngle() - Pose(above).radians)});
    // Calculated from the transform and not taken from Box2D, so that it has the same rounding as
    // the pose `Mirror` will compare it with.
    actor.pose = Pose(ToSpace(*actor.object));
}

}  // namespace Praxim
