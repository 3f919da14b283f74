/*
 * Keeps the tree of objects: creation, moving, switching, ordering and destruction. Each object is
 * owned by one list, that of its parent, its scene or the dormant roots, and Siblings finds it
 * from `parent` and `scene`, so those fields and the lists must change together. Changes to the
 * tree first settle links and flags and then run component callbacks, which may change the tree
 * again. Revisions are passed up to the root, so that a reader can detect a change anywhere below
 * an object.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/scene/World.h"

namespace Praxim {

// `Destroy` is overloaded, so a lambda picks the one without a delay.
void SceneObject::Describe(TypeBuilder<SceneObject>& type) {
    type.Field("name", &SceneObject::name, &SceneObject::SetName)
        .Field("tag", &SceneObject::tag)
        .Field("layer", &SceneObject::layer)
        .Field("active", &SceneObject::activeSelf, &SceneObject::SetActive)
        .Method("SetActive", &SceneObject::SetActive)
        .Method("Destroy", [](SceneObject& object) { object.Destroy(); });
}

SceneObject::SceneObject(World& world, std::string name, SceneObject* parent)
    : world(world), name(std::move(name)), parent(parent), transform(new RectTransform()) {
    object = this;
    instanceId = world.NewInstanceId();
    ++world.objectCount;
    // The list takes ownership of the new object. As `scene` is still null, an object without a
    // parent lands among the dormant roots.
    Siblings().emplace_back(this);
    // Adopted first, the transform gets index 0, which Notify relies on.
    Adopt(transform, TypeOf<RectTransform>());
}

SceneObject::~SceneObject() {
    --world.objectCount;
}

Ref<SceneObject> SceneObject::CreateDormant(std::string name) {
    return new SceneObject(World::Current(), std::move(name), nullptr);
}

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    const Ref<SceneObject> created = CreateDormant(std::move(name));
    created->Place(std::move(parent));
    return created;
}

void SceneObject::Place(Ref<SceneObject> newParent) {
    // Without a parent this enters the active scene, while SetParent keeps the current one and so
    // leaves a dormant object dormant.
    MoveTo(newParent.Get(), newParent ? newParent->scene : &Scenes::Active(), Keep::LocalPlacement);
}

const Type& SceneObject::GetType() const {
    return TypeOf<SceneObject>();
}

void SceneObject::SetName(std::string value) {
    name = std::move(value);
    MarkRestructured();
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

void SceneObject::MarkChanged() {
    const uint64_t now = world.NewRevision();
    // The whole chain gets one number, so a change deep down shows at every ancestor.
    for (SceneObject* above = this; above; above = above->parent) above->revision = now;
}

void SceneObject::MarkRestructured() {
    const uint64_t now = world.NewRevision();
    for (SceneObject* above = this; above; above = above->parent) above->revision = above->structureRevision = now;
}

void SceneObject::SetActive(bool value) {
    if (fate >= Fate::Dying || std::exchange(activeSelf, value) == value) return;
    MarkRestructured();
    RefreshActivity();
    if (parent) parent->Notify([this](Component& component) { component.OnChildToggled(*this); });
}

void SceneObject::RefreshActivity() {
    std::vector<Component*> affected;
    // All flags in the subtree are settled before any component is reconciled, so none meets a
    // half-switched tree.
    Propagate(affected);
    World::Reconcile(affected);
}

void SceneObject::Propagate(std::vector<Component*>& affected) {
    const bool active = activeSelf && scene && fate < Fate::Dying && (!parent || parent->activeInHierarchy);
    // The children's flags depend on this one, so if it is unchanged the subtree can be skipped.
    // Switching on an object below an inactive parent, for example, stops here with nothing
    // affected.
    if (std::exchange(activeInHierarchy, active) == active) return;
    for (const auto& component : components) affected.push_back(component.get());
    for (const auto& child : children) child->Propagate(affected);
}

void SceneObject::Collect(std::vector<SceneObject*>& objects, std::vector<Component*>& found, Inactive inactive) {
    if (inactive == Inactive::Skip && !activeInHierarchy) return;
    objects.push_back(this);
    for (const auto& component : components) found.push_back(component.get());
    for (const auto& child : children) child->Collect(objects, found, inactive);
}

void SceneObject::Notify(FunctionRef<void(Component&)> callback) {
    // By index, since a callback may add or destroy components.
    for (size_t index = 1; index < components.size() && activeInHierarchy; ++index) {
        Component* component = components[index].get();
        if (component->created && component->fate < Fate::Dying) Guarded([&] { callback(*component); }, component);
    }
}

void SceneObject::NotifySubtree(FunctionRef<void(Component&)> callback) {
    std::vector<SceneObject*> objects;
    std::vector<Component*> unused;
    Collect(objects, unused, Inactive::Skip);
    // The objects were gathered beforehand, so callbacks can move them without upsetting the walk;
    // one that has become inactive is skipped by Notify.
    for (SceneObject* each : objects) each->Notify(callback);
}

void SceneObject::NotifyChildrenChanged() {
    Notify([](Component& component) { component.OnChildrenChanged(); });
}

SceneObject::List& SceneObject::Siblings() const {
    return parent ? parent->children : scene ? scene->roots : world.dormant;
}

SceneObject& SceneObject::Root() {
    return parent ? parent->Root() : *this;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

void SceneObject::KeepAcrossLoads() {
    // The whole tree moves, because an object below a parent lives in the parent's list and shares
    // its scene.
    Root().MoveTo(nullptr, &world.kept, Keep::LocalPlacement);
}

void SceneObject::SetParent(Ref<SceneObject> newParent, Keep keep) {
    MoveTo(newParent.Get(), newParent ? newParent->scene : scene, keep);
}

void SceneObject::Relink(SceneObject* newParent, Scene* newScene) {
    // Must come before the link changes, while the old ancestors can still be reached.
    if (parent) parent->MarkRestructured();
    List& oldSiblings = Siblings();
    const auto place = oldSiblings.begin() + SiblingIndex();
    // Holding the object here keeps it alive while its emptied slot is erased.
    std::unique_ptr<SceneObject> self = std::move(*place);
    oldSiblings.erase(place);

    parent = newParent;
    const auto enter = [newScene](const auto& recurse, SceneObject& each) -> void {
        each.scene = newScene;
        for (const auto& child : each.children) recurse(recurse, *child);
    };
    if (scene != newScene) enter(enter, *this);
    // Siblings now yields the new list, since `parent` and `scene` have been set. The object
    // becomes its last entry.
    Siblings().push_back(std::move(self));
    MarkRestructured();
}

void SceneObject::MoveTo(SceneObject* newParent, Scene* newScene, Keep keep) {
    if (fate >= Fate::Dying || (newParent == parent && newScene == scene)) return;
    // Checked before anything changes, since a cycle would make the walks up the parents endless.
    if (newParent && newParent->IsWithin(*this)) {
        throw ArgumentException(fmt::format("'{}' cannot become a child of itself or of its descendant.", name));
    }
    // A parent that is being destroyed takes in nothing more, so the object ends with it.
    if (newParent && newParent->fate >= Fate::Dying) return DestroyImmediate();

    SceneObject* oldParent = parent;
    const bool wasActive = activeInHierarchy;
    if (keep == Keep::WorldPlacement) {
        // World values depend on the parents, so they are read before relinking and written back
        // after it.
        const Vector3 position = transform->Position(), scale = transform->WorldScale();
        const Quaternion rotation = transform->Rotation();
        const Vector2 size = transform->Size();
        Relink(newParent, newScene);
        transform->Refresh();
        transform->SetSize(size);
        transform->SetPosition(position);
        transform->SetRotation(rotation);
        const Vector3 above = parent ? parent->transform->WorldScale() : Vector3(1);
        // A world scale of 2 under a parent scaled by 4 gives a local scale of 0.5. If the
        // parent's scale is zero on any axis there is nothing to divide by, and the local scale
        // stays.
        if (above.x != 0 && above.y != 0 && above.z != 0) transform->SetLocalScale(scale / above);
    } else {
        Relink(newParent, newScene);
        transform->Refresh();
    }

    RefreshActivity();
    // A move between scenes without a change of parent ends here, with no parent or child
    // callbacks.
    if (oldParent == newParent) return;
    // Told are objects that were active before the move and still are, as Notify tests the present
    // state.
    if (wasActive) NotifySubtree([](Component& component) { component.OnParentChanged(); });
    if (oldParent) oldParent->NotifyChildrenChanged();
    if (newParent) newParent->NotifyChildrenChanged();
}

SceneObject& SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw ArgumentOutOfRangeException(fmt::format("'{}' has no child number {}.", name, index));
    }
    return *children[index];
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    std::vector<Ref<SceneObject>> snapshot;
    snapshot.reserve(children.size());
    for (const auto& child : children) snapshot.emplace_back(child.get());
    return snapshot;
}

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    const SceneObject* found = this;
    for (const std::string_view step : Strings::Split(path, '/')) {
        // Among children of the same name the first is taken, with no second try if the rest of
        // the path is missing below it.
        const auto child = std::ranges::find(found->children, step, &SceneObject::name);
        if (child == found->children.end()) return nullptr;
        found = child->get();
    }
    return const_cast<SceneObject*>(found);
}

int SceneObject::SiblingIndex() const {
    // A dead object has left its list, so there is no place to find.
    if (fate == Fate::Dead) return 0;
    // From the end, where new objects are.
    const List& siblings = Siblings();
    const auto place =
        std::find_if(siblings.rbegin(), siblings.rend(), [this](auto& each) { return each.get() == this; });
    // For the last of five siblings `place` equals `rbegin`, which gives 5 - 1 = 4.
    return static_cast<int>(siblings.rend() - place) - 1;
}

void SceneObject::SetSiblingIndex(int index) {
    if (fate >= Fate::Dying) return;
    List& siblings = Siblings();
    const auto from = siblings.begin() + SiblingIndex();
    const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    if (from < to) {
        // Moving B in A B C D from 1 to 3 gives A C D B; the other branch takes D from 3 to 1 and
        // gives A D B C. The siblings in between keep their order.
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
    MarkRestructured();
    if (parent) parent->NotifyChildrenChanged();
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(INT_MAX);
}

void SceneObject::Adopt(Component* component, const Type& type) {
    // Owned from the start, so the component is freed if the next line throws.
    std::unique_ptr<Component> owned(component);
    if (fate >= Fate::Dying) throw InvalidOperationException(fmt::format("'{}' is being destroyed.", name));
    component->object = this;
    component->type = &type;
    component->instanceId = world.NewInstanceId();
    components.push_back(std::move(owned));
    MarkRestructured();
}

void SceneObject::Awaken(Component& component) {
    component.Reconcile();
}

Ref<Component> SceneObject::AddComponent(const Type& type) {
    if (!type.IsA(TypeOf<Component>())) {
        throw ArgumentException(
            fmt::format("{} is no component, or its Describe does not name its base.", type.Name()));
    }
    Component* component = OwnedInstance::CreateUnowned(type).As<Component>();
    Adopt(component, type);
    // Taken before Awaken, whose callbacks may destroy the component.
    const Ref<Component> added(component);
    Awaken(*component);
    return added;
}

// Ends the subtree in stages: switch it off, end its components, take it out of its list, then end
// the lifetimes. Calls from callbacks that try to destroy it again return at the first line.
void SceneObject::DestroyImmediate() {
    if (fate >= Fate::Dying) return;
    std::vector<SceneObject*> objects;
    std::vector<Component*> ending;
    // What the disabled callbacks move out of the subtree is saved; after them, nothing enters or leaves it.
    fate = Fate::Dying;
    RefreshActivity();
    Collect(objects, ending, Inactive::Include);
    // Taking the larger value raises living and doomed objects to dying without ever setting a
    // fate back.
    for (SceneObject* each : objects) each->fate = std::max(each->fate, Fate::Dying);
    for (Component* component : ending) component->End();
    if (fate == Fate::Dead) return;  // A callback destroyed an ancestor.

    // Looked up now, since the callbacks may have reordered or removed siblings.
    const auto place = Siblings().begin() + SiblingIndex();
    // The World takes over the memory, so the raw pointers gathered above can still be used below.
    world.Bury(std::move(*place));
    Siblings().erase(place);
    for (Component* component : ending) component->EndLifetime();
    for (SceneObject* each : objects) {
        each->fate = Fate::Dead;
        each->scene = nullptr;
        each->EndLifetime();
    }
    // `parent` is cleared this late because Siblings needed it to find the list. The old parent is
    // told last, when the object is already gone from its children.
    if (SceneObject* oldParent = std::exchange(parent, nullptr)) {
        oldParent->MarkRestructured();
        oldParent->NotifyChildrenChanged();
    }
}

}  // namespace Praxim
