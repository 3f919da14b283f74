#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace Praxim {

class Scene;
class World;

/// What stays the same when an object gets another parent.
enum class Keep { LocalPlacement, WorldPlacement };

/// A node of a scene: a name, a place, ordered children and components. Its first component is its `RectTransform`.
///
/// An object outside every scene is dormant: it gets no callbacks, whatever its switch says. Templates are such
/// objects, and so is a tree while it is being loaded or cloned.
class SceneObject final : public SceneElement {
public:
    static void Describe(TypeBuilder<SceneObject>& type);

    /// A new active object: the last child of a parent, or else a root of the active scene.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = nullptr);
    /// A new dormant object, to be filled and then brought to life by `Place`.
    static Ref<SceneObject> CreateDormant(std::string name);
    ~SceneObject() override;

    /// A copy of this subtree with every stored field, in which references into the subtree point into the copy.
    /// It is placed as by `Place`.
    Ref<SceneObject> Clone(Ref<SceneObject> parent = nullptr) const;
    Ref<SceneObject> CloneDormant() const;
    /// Works out the subtree's rectangles after their fields were written directly, as loading does.
    void RefreshRects() { transform->RefreshSubtree(); }
    /// Makes it the last child of a parent, or else a root of the active scene, with its local placement.
    void Place(Ref<SceneObject> parent = nullptr);

    const Type& GetType() const override;
    std::string ToString() const override { return name; }

    const std::string& Name() const { return name; }
    void SetName(std::string value);
    /// The names from the root down, joined by '/'.
    std::string Path() const;
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    /// Null while dormant.
    Scene* GetScene() const { return scene; }
    /// Lets the tree that this object is in survive the loading of other scenes.
    void KeepAcrossLoads();

    Ref<SceneObject> Parent() const { return parent; }
    /// The parent or null, for walks that store nothing.
    SceneObject* ParentOrNull() const { return parent; }
    SceneObject& Root();
    /// No parent makes it a root. Throws `ArgumentException` for itself or one of its descendants.
    void SetParent(Ref<SceneObject> newParent, Keep keep = Keep::LocalPlacement);
    /// Whether it is that object or lies below it.
    bool IsWithin(const SceneObject& ancestor) const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    /// Throws `ArgumentOutOfRangeException`.
    SceneObject& Child(int index) const;
    /// A snapshot, safe to walk while the tree changes.
    std::vector<Ref<SceneObject>> Children() const;
    /// The children themselves, for walks that change no tree and run no foreign code.
    const std::vector<std::unique_ptr<SceneObject>>& ChildList() const { return children; }
    /// The descendant at a path of names such as "Header/Title", active or not.
    Ref<SceneObject> Find(std::string_view path) const;

    int SiblingIndex() const;
    /// An index beyond either end means that end.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// On an active object the component's `OnCreated` and `OnEnabled` run inside this call, after `prepare`.
    template <std::derived_from<Component> T, std::invocable<T&> Prepare>
    Ref<T> AddComponent(Prepare prepare) {
        T* component = new T();
        Adopt(component, TypeOf<T>());
        const Ref<T> added(component);
        prepare(*component);
        Awaken(*component);
        return added;
    }
    template <std::derived_from<Component> T>
    Ref<T> AddComponent() {
        return AddComponent<T>([](T&) {});
    }
    Ref<Component> AddComponent(const Type& type);
    template <std::derived_from<Component> T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }

    /// The components themselves, for walks that change no tree and run no foreign code.
    const std::vector<std::unique_ptr<Component>>& ComponentList() const { return components; }

    /// Grows whenever something that could show changes within this subtree, but for this object's own position,
    /// rotation and scale: a size, a descendant's placement, a switch, a component, an order, or `MarkChanged`.
    uint64_t Revision() const { return revision; }
    /// The same for names, switches, components, parents and order alone.
    uint64_t StructureRevision() const { return structureRevision; }
    /// Says that the object looks different.
    void MarkChanged();

    void DestroyImmediate() override;

private:
    friend class Component;
    friend class RectTransform;
    friend class Scene;
    friend class SceneElement;
    friend class Transform;
    friend class World;

    using List = std::vector<std::unique_ptr<SceneObject>>;
    using Copies = std::vector<std::pair<const SceneElement*, SceneElement*>>;

    /// Adds itself to its parent's children, or to the dormant roots.
    SceneObject(World& world, std::string name, SceneObject* parent);

    void Adopt(Component* component, const Type& type);
    void Awaken(Component& component);
    List& Siblings() const;
    void Relink(SceneObject* newParent, Scene* newScene);
    void MoveTo(SceneObject* newParent, Scene* newScene, Keep keep);
    void Propagate(std::vector<Component*>& affected);
    void RefreshActivity();
    void Notify(FunctionRef<void(Component&)> callback);
    void NotifySubtree(FunctionRef<void(Component&)> callback);
    void MarkRestructured();
    void Collect(std::vector<SceneObject*>& objects, std::vector<Component*>& found, Inactive inactive);
    void NotifyChildrenChanged();
    SceneObject& CopyStructure(SceneObject* copyParent, Copies& copies) const;

    World& world;
    std::string name;
    std::string tag;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    Scene* scene = nullptr;
    SceneObject* parent = nullptr;
    List children;
    std::vector<std::unique_ptr<Component>> components;
    RectTransform* transform = nullptr;
    uint64_t revision = 0;
    uint64_t structureRevision = 0;
};

/// Clones a template or a live object under a parent.
inline Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Ref<SceneObject> parent = nullptr) {
    return original->Clone(std::move(parent));
}

/// Clones the object that a component is on, and gives the copy of that component.
Ref<Component> InstantiateComponent(const Component& original, Ref<SceneObject> parent);

template <std::derived_from<Component> T>
Ref<T> Instantiate(const Ref<T>& original, Ref<SceneObject> parent = nullptr) {
    return InstantiateComponent(*original, std::move(parent)).template As<T>();
}

}  // namespace Praxim
