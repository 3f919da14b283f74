/*
 * Keeps a Bullet collision world in line with the scene's colliders and answers rays, capsule
 * sweeps and bounds from it. Each enabled collider has an `Actor` that holds its Bullet object and
 * what it was last built from. Steps and questions first call `Sync`, which runs `Place` on the
 * actors if something changed; `Place` rebuilds, regroups or moves only what differs. A step then
 * compares the pairs that touch now with those of the step before and tells the handlers of the
 * difference. Nothing is simulated: Bullet only detects, and transforms are never written back.
 */
#include "engine/physics3d/PhysicsWorld3D.h"

// The system's library is built with doubles, and its headers must be told so.
#define BT_USE_DOUBLE_PRECISION
#include <algorithm>
#include <map>
#include <unordered_map>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>
#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/physics3d/Colliders.h"
#include "engine/physics3d/Contacts.h"
#include "engine/physics3d/RayShapes.h"
#include "engine/scene/Engine.h"
#include "engine/scene/World.h"

namespace Praxim {
namespace {

// Broadphase groups: two static colliders never meet.
constexpr int StaticGroup = 1, MovingGroup = 2;

/// Further than any scene reaches, and short enough for the library's arithmetic.
constexpr double LongestRay = 1e7;

btVector3 ToBullet(Vector3 value) {
    return {value.x, value.y, value.z};
}

Vector3 FromBullet(const btVector3& value) {
    return {static_cast<float>(value.x()), static_cast<float>(value.y()), static_cast<float>(value.z())};
}

btQuaternion ToBullet(Quaternion value) {
    return {value.x, value.y, value.z, value.w};
}

bool IsFinite(Vector3 value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

/// A collider as the library knows it.
struct Actor {
    // Can become empty while the actor still exists, so queries and steps test it before use.
    Ref<Collider> collider;
    btCollisionObject object;
    // These three are declared in the order in which they depend on each other: the shape may
    // point to the unscaled mesh, and that to the triangles. Members are destroyed in reverse, so
    // each goes before what it points to.
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> unscaledMesh;
    std::unique_ptr<btCollisionShape> shape;
    // The shape, scale and pose as of the last `Place`, kept to tell whether anything has changed.
    ColliderShape described;
    Vector3 scale{1};
    Matrix4 pose{0};
    // False until the first `Place`, so that taking up the starting pose does not count as a move
    // and make the collider kinematic.
    bool placed = false;
    // Whether it belongs to the moving group; `Place` brings it in line with the collider's
    // `IsKinematic`.
    bool moving = false;
    bool inWorld = false;
    bool reshape = true;
};

// The pointer is set in `Add`. It stays valid when the map of actors grows, because each actor has
// its own allocation.
Actor* ActorOf(const btCollisionObject* object) {
    return object ? static_cast<Actor*>(object->getUserPointer()) : nullptr;
}

/// Which colliders a question sees.
struct Filter {
    uint32_t layers = Physics::AllLayers;
    bool triggers = false;
    const Actor* skip = nullptr;

    bool Accepts(const btCollisionObject* object) const {
        const Actor* actor = ActorOf(object);
        if (!actor || actor == skip || !actor->collider) return false;
        if (!triggers && actor->collider->IsTrigger()) return false;
        // One bit for each layer: an object on layer 2 is refused by a mask whose bit 2 is clear.
        // The `& 31` keeps the shift within the mask's 32 bits.
        return (layers >> (actor->collider->Object().Layer() & 31) & 1) != 0;
    }
};

/// Offers every collider whose box the ray crosses. Spheres, boxes and capsules are met exactly, and faster than the
/// library's general test would; other shapes go to that test.
class RayCandidates final : public btBroadphaseRayCallback {
public:
    using Found = FunctionRef<void(const Actor&, double fraction, const btVector3& normal)>;

    RayCandidates(const btVector3& from, const btVector3& to, Filter filter, Found found)
        : from(from), to(to), filter(filter), found(found) {
        const btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            // The tree walk needs these three to test boxes: the inverse direction, the signs that
            // choose each box's near side, and the ray's length. An axis along which the ray does
            // not move gets a huge number in place of a division by zero.
            m_rayDirectionInverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (filter.Accepts(object)) Test(*object);
        // Candidates come in no order of distance, so the walk goes on after a hit; `Raycast`
        // picks the nearest itself, and `RaycastAll` needs them all.
        return true;
    }

private:
    void Test(const btCollisionObject& object) {
        const btCollisionShape* shape = object.getCollisionShape();
        const btTransform& pose = object.getWorldTransform();
        // The ray is taken into the collider's frame, where the shape is centered and unrotated.
        // The pose has no scale, so lengths stay the same and a fraction found here also holds in
        // the world.
        const Vector3 origin = FromBullet(pose.invXform(from));
        const Vector3 along = FromBullet(pose.getBasis().transpose() * (to - from));
        std::optional<RayShapes::Meeting> meeting;
        switch (shape->getShapeType()) {
            case SPHERE_SHAPE_PROXYTYPE:
                meeting = RayShapes::Sphere(origin, along,
                                            static_cast<float>(static_cast<const btSphereShape*>(shape)->getRadius()));
                break;
            case BOX_SHAPE_PROXYTYPE:
                meeting = RayShapes::Box(origin, along,
                                         FromBullet(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin()));
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto* capsule = static_cast<const btCapsuleShape*>(shape);
                meeting = RayShapes::Capsule(origin, along, static_cast<float>(capsule->getRadius()),
                                             static_cast<float>(capsule->getHalfHeight()), capsule->getUpAxis());
                break;
            }
            default: {
                // A fresh result for this one object, so that a nearer hit on another collider
                // does not hide it from `RaycastAll`. Its normal is already in the world's frame,
                // unlike those of the cases above.
                btCollisionWorld::ClosestRayResultCallback result(from, to);
                btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                                btTransform(btQuaternion::getIdentity(), to),
                                                const_cast<btCollisionObject*>(&object), shape, pose, result);
                if (result.hasHit()) found(*ActorOf(&object), result.m_closestHitFraction, result.m_hitNormalWorld);
                return;
            }
        }
        // Only rotated, not moved: a normal is a direction.
        if (meeting) found(*ActorOf(&object), meeting->Fraction, pose.getBasis() * ToBullet(meeting->Normal));
    }

    btVector3 from, to;
    Filter filter;
    Found found;
};

struct ClosestSweep final : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const btVector3& from, const btVector3& to, Filter filter)
        : ClosestConvexResultCallback(from, to), filter(filter), motion(to - from) {}
    // Replaces the library's test of groups and masks, so the filter alone decides what a sweep
    // meets.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    // A surface that the motion leaves behind, or only grazes, does not stop it: otherwise a capsule that touches a
    // wall could neither step away from it nor slide along it.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = result.m_hitNormalLocal;
        if (!normalInWorldSpace) normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
        // The normal points out of the surface, so moving into it gives a negative product. With
        // motion (1, 0, 0), a normal of (-1, 0, 0) gives -1 and counts, while one of about (-0.05,
        // 1, 0) gives -0.05, above the limit of -0.1, and is passed over. Returning the fraction
        // unchanged leaves the closest hit so far in place.
        if (normal.dot(motion) > -0.1 * normal.length() * motion.length()) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    Filter filter;
    btVector3 motion;
};

RaycastHit MakeHit(const Actor& actor, const btVector3& point, const btVector3& normal, double fraction,
                   double length) {
    RaycastHit hit;
    hit.Point = FromBullet(point);
    // A normal of no length cannot be normalized and is reported as zero.
    hit.Normal = normal.length2() > 0 ? FromBullet(normal.normalized()) : Vector3();
    // The fraction is of the whole line: 0.25 on a line of length 40 is a distance of 10.
    hit.Distance = static_cast<float>(fraction * length);
    hit.Collider = actor.collider;
    hit.Object = Ref<SceneObject>(actor.collider->Object());
    return hit;
}

/// Bullet sets room aside for 4,096 contact manifolds and as many collision algorithms before the first collider,
/// about 7 MB even for a 2D page with one collider; past its pools it allocates as it goes.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = 256;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return sizes;
}

}  // namespace

class PhysicsWorld3D::Native {
public:
    Native() : configuration(PoolSizes()), dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {
        // Each collider's box is brought up to date when it moves, and a resting one is not looked at again.
        world.setForceUpdateAllAabbs(false);
    }

    // The actors are declared after the world and so destroyed before it. Taking their objects out
    // first keeps the world from reaching into freed ones when its own turn comes.
    ~Native() {
        for (auto& [collider, actor] : actors) {
            if (actor->inWorld) world.removeCollisionObject(&actor->object);
        }
    }

    void Add(Collider& collider) {
        // Makes an empty entry if there is none; adding a collider a second time changes nothing.
        auto& actor = actors[&collider];
        if (actor) return;
        actor = std::make_unique<Actor>();
        actor->collider = Ref<Collider>(collider);
        actor->object.setUserPointer(actor.get());
        // Placed at once, without waiting for the next `Sync`, so the collider takes part from the
        // moment it is enabled.
        Place(*actor);
    }

    void Remove(Collider& collider) {
        const auto found = actors.find(&collider);
        if (found == actors.end()) return;
        // Held until the end of the function: the meetings below are found by its address.
        const std::unique_ptr<Actor> actor = std::move(found->second);
        actors.erase(found);
        if (actor->inWorld) world.removeCollisionObject(&actor->object);

        std::vector<Meeting> parted;
        // Dropped before anyone is told, since the keys hold the actor's address and must not
        // outlive it. The copies in `parted` refer to the colliders instead, and handlers may add
        // or remove others while they are read.
        for (auto meeting = meetings.begin(); meeting != meetings.end();) {
            if (meeting->first.first == actor.get() || meeting->first.second == actor.get()) {
                parted.push_back(meeting->second);
                meeting = meetings.erase(meeting);
            } else {
                ++meeting;
            }
        }
        // While the engine quits, the meetings are forgotten without a call to the handlers.
        if (Engine::Current().IsQuitting()) return;
        for (const Meeting& meeting : parted) Tell(meeting, false);
    }

    void Reshape(Collider& collider) {
        const auto found = actors.find(&collider);
        if (found == actors.end()) return;
        // Only marks it: several changes in a row cost one rebuild, at the next `Sync`.
        found->second->reshape = true;
        dirty = true;
    }

    /// Brings every collider to where its object is, unless nothing has changed since the last time.
    void Sync() {
        const uint64_t revision = World::Current().Revision();
        if (!dirty && revision == syncedRevision) return;
        // Cleared before the loop, because `Place` can make a collider kinematic, which sets
        // `dirty` again. That costs one more pass at the next `Sync`, in which unchanged actors
        // return early.
        dirty = false;
        syncedRevision = revision;
        for (auto& [collider, actor] : actors) Place(*actor);
    }

    // The order matters: the world is brought up to date, then contacts are gathered, then the
    // record is replaced, and only then do handlers run.
    void Step() {
        Sync();
        world.performDiscreteCollisionDetection();

        std::map<Key, Meeting> now;
        const int count = dispatcher.getNumManifolds();
        for (int index = 0; index < count; ++index) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(index);
            Actor* a = ActorOf(manifold.getBody0());
            Actor* b = ActorOf(manifold.getBody1());
            if (!a || !b || !a->collider || !b->collider) continue;
            const btManifoldPoint* deepest = nullptr;
            for (int point = 0; point < manifold.getNumContacts(); ++point) {
                const btManifoldPoint& contact = manifold.getContactPoint(point);
                // The library also keeps points of shapes that are close but still apart, with a
                // distance above 0; these do not count as touching. Of the others the lowest
                // distance is the deepest, so -0.02 wins over -0.01.
                if (contact.getDistance() <= 0 && (!deepest || contact.getDistance() < deepest->getDistance())) {
                    deepest = &contact;
                }
            }
            if (!deepest) continue;
            // Ordered by address, so that a pair has the same key in every step, whichever of the
            // two the library names first.
            if (b < a) std::swap(a, b);
            Meeting meeting{a->collider, b->collider, a->collider->IsTrigger() || b->collider->IsTrigger()};
            // The library's normal points from b to a; after a swap the other way.
            const bool swapped = a != ActorOf(manifold.getBody0());
            // Either way this is the point on the surface of `b`, and the normal points from `b`
            // to `a`.
            meeting.point = FromBullet(swapped ? deepest->getPositionWorldOnA() : deepest->getPositionWorldOnB());
            meeting.normal = FromBullet(swapped ? -deepest->m_normalWorldOnB : deepest->m_normalWorldOnB);
            now.emplace(Key{a, b}, meeting);
        }

        std::vector<Meeting> parted, met;
        for (const auto& [key, meeting] : meetings) {
            const auto still = now.find(key);
            // A pair that still touches but has turned from solid to trigger, or back, is in both
            // lists: it leaves as the old kind and enters as the new one.
            if (still == now.end() || still->second.trigger != meeting.trigger) parted.push_back(meeting);
        }
        for (const auto& [key, meeting] : now) {
            const auto before = meetings.find(key);
            if (before == meetings.end() || before->second.trigger != meeting.trigger) met.push_back(meeting);
        }
        // Replaced before the handlers run: one that disables a collider gets into `Remove`, which
        // edits `meetings`. The loops below read only their own lists.
        meetings = std::move(now);
        for (const Meeting& meeting : parted) Tell(meeting, false);
        for (const Meeting& meeting : met) Tell(meeting, true);
    }

    Filter QueryFilter(uint32_t layers, const Actor* skip = nullptr) const { return {layers, hitsTriggers, skip}; }

    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float distance, uint32_t layers) {
        std::optional<RaycastHit> nearest;
        Cast(origin, direction, distance, layers, [&](RaycastHit hit) {
            // Of two hits at the same distance the one found first stays.
            if (!nearest || hit.Distance < nearest->Distance) nearest = std::move(hit);
        });
        return nearest;
    }

    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float distance, uint32_t layers) {
        std::vector<RaycastHit> hits;
        Cast(origin, direction, distance, layers, [&](RaycastHit hit) { hits.push_back(std::move(hit)); });
        std::ranges::sort(hits, {}, &RaycastHit::Distance);
        return hits;
    }

    std::optional<SweepHit> SweepCapsule(const Collider& self, Vector3 from, Vector3 to, float radius, float height) {
        if (!IsFinite(from) || !IsFinite(to) || from == to) return std::nullopt;
        Sync();
        // The mover's own collider is skipped, as the capsule starts inside it and would be
        // stopped by it.
        const auto mine = actors.find(&self);
        // The library wants the length between the centers of the end spheres: radius 0.5 and
        // height 2 give 1. A height below twice the radius gives 0, a sphere.
        const btCapsuleShape capsule(radius, std::max(0.0f, height - 2 * radius));
        const btTransform start(btQuaternion::getIdentity(), ToBullet(from));
        const btTransform end(btQuaternion::getIdentity(), ToBullet(to));
        Filter filter = QueryFilter(Physics::AllLayers, mine == actors.end() ? nullptr : mine->second.get());
        // Triggers do not block a moving capsule, even when `hitsTriggers` lets rays see them.
        filter.triggers = false;
        ClosestSweep result(start.getOrigin(), end.getOrigin(), filter);
        world.convexSweepTest(&capsule, start, end, result, 0);
        if (!result.hasHit()) return std::nullopt;
        return SweepHit{static_cast<float>(result.m_closestHitFraction),
                        FromBullet(result.m_hitNormalWorld.normalized())};
    }

    Bounds BoundsOf(const Collider& collider) {
        Sync();
        const auto found = actors.find(&collider);
        // Not in the world also covers an enabled collider without a shape, such as a mesh
        // collider that has no mesh.
        if (found == actors.end() || !found->second->inWorld) return {};
        const Actor& actor = *found->second;
        btVector3 min, max;
        actor.shape->getAabb(actor.object.getWorldTransform(), min, max);
        return Bounds::FromMinMax(FromBullet(min), FromBullet(max));
    }

    bool hitsTriggers = false;

private:
    using Key = std::pair<const Actor*, const Actor*>;

    // Holds references to the colliders and not to their actors, so it can still be told after an
    // actor is gone.
    struct Meeting {
        Ref<Collider> a, b;
        bool trigger = false;
        Vector3 point{}, normal{};
    };

    /// From the origin along the direction, or none for a line of no length or no direction.
    static std::optional<std::pair<btVector3, btVector3>> Line(Vector3 origin, Vector3 direction, float distance) {
        const float length = glm::length(direction);
        // Written as `!(distance > 0)` so that a distance that is not a number is refused along
        // with zero and negative ones.
        if (!IsFinite(origin) || !std::isfinite(length) || length < 1e-12f || !(distance > 0)) return std::nullopt;
        const btVector3 from = ToBullet(origin);
        // An infinite distance becomes `LongestRay`, which keeps the end point and the fractions
        // along the line finite.
        return std::pair(from, from + ToBullet(direction / length) * std::min<double>(distance, LongestRay));
    }

    void Cast(Vector3 origin, Vector3 direction, float distance, uint32_t layers, FunctionRef<void(RaycastHit)> found) {
        const auto line = Line(origin, direction, distance);
        if (!line) return;
        Sync();
        const auto [from, to] = *line;
        const double length = (to - from).length();
        const auto hit = [&](const Actor& actor, double fraction, const btVector3& normal) {
            found(MakeHit(actor, from.lerp(to, fraction), normal, fraction, length));
        };
        RayCandidates candidates(from, to, QueryFilter(layers), hit);
        // Asks the broadphase directly, not the world, so groups and masks play no part and
        // `RayCandidates` tests each shape itself.
        broadphase.rayTest(from, to, candidates);
    }

    void Tell(const Meeting& meeting, bool entering) {
        // Each side gets the normal that points away from the other. If `a` rests on top of `b`,
        // `a` is told (0, 1, 0) and `b` (0, -1, 0).
        Tell(meeting.a, meeting.b, meeting, meeting.normal, entering);
        Tell(meeting.b, meeting.a, meeting, -meeting.normal, entering);
    }

    static void Tell(const Ref<Collider>& self, const Ref<Collider>& other, const Meeting& meeting, Vector3 normal,
                     bool entering) {
        // Handlers called earlier in the same step may have destroyed either one.
        if (!self || !other) return;
        if (meeting.trigger) {
            for (const auto& handler : self->Object().GetComponents<ITriggerHandler>()) {
                // Checked again for each handler, since the one before may have destroyed the
                // other collider.
                if (!other) return;
                Guarded([&] { entering ? handler->OnTriggerEnter(*other) : handler->OnTriggerExit(*other); },
                        handler.template As<Component>().Get());
            }
            return;
        }
        // On leaving, point and normal are zero, as there is no contact left to take them from.
        Collision collision{other, Ref<SceneObject>(other->Object()), entering ? meeting.point : Vector3(),
                            entering ? normal : Vector3()};
        for (const auto& handler : self->Object().GetComponents<ICollisionHandler>()) {
            if (!other) return;
            Guarded([&] { entering ? handler->OnCollisionEnter(collision) : handler->OnCollisionExit(collision); },
                    handler.template As<Component>().Get());
        }
    }

    // Brings one actor in line with its collider and returns early if shape, scale, pose and
    // kinematic state are all as before. A rebuilt or regrouped object leaves the Bullet world and
    // comes back, but `meetings` is not touched, so this alone reports no leaving and entering.
    void Place(Actor& actor) {
        Collider& collider = *actor.collider;
        const Transform& transform = collider.Object().GetTransform();
        const Matrix4& pose = transform.LocalToWorld();
        const Vector3 scale = transform.WorldScale();
        ColliderShape described = collider.Shape();
        const bool reshaped = actor.reshape || described != actor.described || scale != actor.scale;
        if (!reshaped && actor.placed && pose == actor.pose && collider.IsKinematic() == actor.moving) return;

        if (reshaped) {
            // Must come before `Build`, which destroys the shape that the world would still be
            // using.
            if (actor.inWorld) world.removeCollisionObject(&actor.object);
            actor.inWorld = false;
            actor.reshape = false;
            actor.described = std::move(described);
            actor.scale = scale;
            Build(actor);
        }
        // Kept on the component, so that it stays kinematic when it is enabled again.
        if (actor.placed && pose != actor.pose && !collider.IsKinematic()) {
            collider.SetKinematic(true);
            // `SetKinematic` has just marked the actor through `Reshape`. Its shape is the same,
            // so the mark is taken back to save a rebuild.
            actor.reshape = false;
        }
        // Group and mask are fixed when an object is added, so a change between static and moving
        // means taking it out and adding it again below.
        if (collider.IsKinematic() != actor.moving) {
            actor.moving = collider.IsKinematic();
            if (actor.inWorld) world.removeCollisionObject(&actor.object);
            actor.inWorld = false;
        }
        actor.pose = pose;
        actor.placed = true;
        // Nothing to collide with: it stays out of the world until a change of shape or scale
        // gives it something.
        if (!actor.shape) return;

        const ColliderShape& shape = actor.described;
        // The offset is scaled and then rotated with the object: a center of (0, 1, 0) at scale 2
        // lies 2 units along the object's own up axis. A mesh carries its offset in its vertices.
        const Vector3 center = shape.What == ColliderShape::Kind::Mesh ? Vector3() : shape.Center * scale;
        const Quaternion rotation = transform.Rotation();
        const Vector3 position = transform.Position() + rotation * center;
        // The library is not given such a position; an object already in the world stays where it
        // last was.
        if (!IsFinite(position)) return;
        actor.object.setWorldTransform(btTransform(ToBullet(rotation), ToBullet(position)));
        if (!actor.inWorld) {
            // Bullet skips a pair in which both are inactive, so moving objects are kept awake.
            // Static ones sleep, which also spares them the refresh of their boxes in each step.
            actor.object.forceActivationState(actor.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            world.addCollisionObject(&actor.object, actor.moving ? MovingGroup : StaticGroup,
                                     actor.moving ? StaticGroup | MovingGroup : MovingGroup);
            actor.inWorld = true;
        } else {
            // The broadphase does not notice a new transform by itself; without this, rays and
            // sweeps would look for the object at its old place.
            world.updateSingleAabb(&actor.object);
        }
    }

    void Build(Actor& actor) {
        // From the outside in, as each may point to the next.
        actor.shape.reset();
        actor.unscaledMesh.reset();
        actor.triangles.reset();
        const ColliderShape& shape = actor.described;
        const Vector3 size = glm::abs(actor.scale);
        // A capsule stays round under uneven scale by taking the larger of the two scales across
        // its axis. Along y with radius 0.5, height 2 and scale (2, 3, 1), the radius becomes 0.5
        // * 2 = 1 and the middle part 2 * 3 - 2 * 1 = 4.
        const auto across = [&](int axis) { return std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]); };
        switch (shape.What) {
            case ColliderShape::Kind::Box:
                actor.shape = std::make_unique<btBoxShape>(ToBullet(glm::abs(shape.Extents) * size));
                break;
            case ColliderShape::Kind::Sphere:
                actor.shape =
                    std::make_unique<btSphereShape>(std::abs(shape.Radius) * std::max({size.x, size.y, size.z}));
                break;
            case ColliderShape::Kind::Capsule: {
                const int axis = std::clamp(shape.Axis, 0, 2);
                const double radius = std::abs(shape.Radius) * across(axis);
                const double length = std::max(0.0, std::abs(shape.Height) * size[axis] - 2 * radius);
                if (axis == 0) actor.shape = std::make_unique<btCapsuleShapeX>(radius, length);
                if (axis == 1) actor.shape = std::make_unique<btCapsuleShape>(radius, length);
                if (axis == 2) actor.shape = std::make_unique<btCapsuleShapeZ>(radius, length);
                break;
            }
            case ColliderShape::Kind::Mesh: BuildMesh(actor); break;
        }
        if (actor.shape) actor.object.setCollisionShape(actor.shape.get());
    }

    // Copies the mesh's triangles into a Bullet mesh, in the mesh's own units. If there is no
    // mesh, or no triangle is left, `actor.shape` stays empty and `Place` keeps the actor out of
    // the world.
    void BuildMesh(Actor& actor) {
        const Collider& collider = *actor.collider;
        const auto& mesh = actor.described.Mesh;
        if (!mesh) return;
        const auto vertices = mesh->Vertices();
        const auto indices = mesh->Indices();
        auto triangles = std::make_unique<btTriangleMesh>(true, false);
        size_t dropped = 0;
        // Indices left over at the end are ignored: 7 of them make 2 triangles.
        for (size_t first = 0; first + 2 < indices.size(); first += 3) {
            const Vector3 a = vertices[indices[first]], b = vertices[indices[first + 1]],
                          c = vertices[indices[first + 2]];
            const btVector3 ab = ToBullet(b - a), ac = ToBullet(c - a);
            const double longest = std::max({ab.length2(), ac.length2(), ToBullet(c - b).length2()});
            const double area = ab.cross(ac).length();
            // The cross product is measured against the longest side squared, so the test does not
            // depend on the mesh's size. Corners at x = 0, 1 and 2 on one line give 0 against 4e-9
            // and are dropped; a right triangle with short sides of 0.001 gives 1e-6 against 2e-15
            // and is kept.
            if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c) || !(area > 1e-9 * longest) || longest == 0) {
                ++dropped;
                continue;
            }
            triangles->addTriangle(ToBullet(a), ToBullet(b), ToBullet(c));
        }
        const size_t total = indices.size() / 3;
        if (dropped > 0) {
            Logger::Error(fmt::format("The mesh collider of \"{}\" leaves out {} of the {} triangles of mesh \"{}\", "
                                      "which have no area.",
                                      collider.Object().Path(), dropped, total, mesh->Name()),
                          &collider);
        }
        if (triangles->getNumTriangles() == 0) return;
        actor.triangles = std::move(triangles);
        auto unscaled = std::make_unique<btBvhTriangleMeshShape>(actor.triangles.get(), true);
        if (actor.scale == Vector3(1)) {
            actor.shape = std::move(unscaled);
        } else {
            // The wrapper only points to the unscaled mesh, which the actor therefore has to keep.
            // It gets the scale with its sign, unlike the other shapes, so a mirrored object has a
            // mirrored mesh.
            actor.shape = std::make_unique<btScaledBvhTriangleMeshShape>(unscaled.get(), ToBullet(actor.scale));
            actor.unscaledMesh = std::move(unscaled);
        }
    }

    // The order of these four matters: the dispatcher is built on the configuration, and the world
    // on the three before it, so it must come after them and be destroyed first.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    std::unordered_map<const Collider*, std::unique_ptr<Actor>> actors;
    std::map<Key, Meeting> meetings;
    // The scene's revision at the last `Sync`. `dirty` covers changes reported through `Reshape`,
    // and starts as true so that the first `Sync` runs whatever the revision is.
    uint64_t syncedRevision = 0;
    bool dirty = true;
};

PhysicsWorld3D& PhysicsWorld3D::Current() {
    // The world belongs to the current engine's state, so each engine has its own.
    return Engine::Current().State<PhysicsWorld3D>();
}

PhysicsWorld3D::PhysicsWorld3D() : native(std::make_unique<Native>()) {}
// Defaulted here, below `Native`, because destroying it needs its full type.
PhysicsWorld3D::~PhysicsWorld3D() = default;

void PhysicsWorld3D::Add(Collider& collider) {
    native->Add(collider);
}

void PhysicsWorld3D::Remove(Collider& collider) {
    native->Remove(collider);
}

void PhysicsWorld3D::Reshape(Collider& collider) {
    native->Reshape(collider);
}

void PhysicsWorld3D::Step() {
    native->Step();
}

std::optional<RaycastHit> PhysicsWorld3D::Raycast(Vector3 origin, Vector3 direction, float distance, uint32_t layers) {
    return native->Raycast(origin, direction, distance, layers);
}

std::vector<RaycastHit> PhysicsWorld3D::RaycastAll(Vector3 origin, Vector3 direction, float distance, uint32_t layers) {
    return native->RaycastAll(origin, direction, distance, layers);
}

std::optional<PhysicsWorld3D::SweepHit> PhysicsWorld3D::SweepCapsule(const Collider& self, Vector3 from, Vector3 to,
                                                                     float radius, float height) {
    return native->SweepCapsule(self, from, to, radius, height);
}

Bounds PhysicsWorld3D::BoundsOf(const Collider& collider) {
    return native->BoundsOf(collider);
}

void PhysicsWorld3D::SetHitsTriggers(bool value) {
    // Read when a query builds its filter, so it applies from the next ray on, without a `Sync`.
    native->hitsTriggers = value;
}

}  // namespace Praxim
