#pragma once

#include <algorithm>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

/// All of `ObjectPool` that does not depend on the class of what it holds.
class ObjectPoolBase {
public:
    static constexpr std::string_view PrototypePostFix = "-[Proto]";

    ObjectPoolBase(const ObjectPoolBase&) = delete;
    ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;

    /// The inactive object that hides the prototype and the free clones. It goes with the pool.
    Ref<SceneObject> Container() const { return container; }
    /// Where the prototype stood, and so where its clones usually belong.
    Ref<SceneObject> OriginalParent() const { return originalParent; }
    Vector3 OriginalLocalScale() const { return originalLocalScale; }

protected:
    explicit ObjectPoolBase(Component& prototype);
    ~ObjectPoolBase();

    /// Calls `IInitializable::Initialize`, where there is one.
    static void Initialize(Component& instance, bool warn);

private:
    Ref<SceneObject> container;
    Ref<SceneObject> originalParent;
    Vector3 originalLocalScale;
};

/// One clone of a pool.
template <class T>
class PooledObject {
public:
    PooledObject(Ref<T> reference, Ref<SceneObject> container)
        : reference(std::move(reference)), container(std::move(container)) {}

    const Ref<T>& Reference() const { return reference; }
    bool IsInUse() const { return isInUse; }
    void MarkAsUsed() { isInUse = true; }

    void Release() {
        isInUse = false;
        if (reference && container) reference->Object().SetParent(container);
    }

private:
    Ref<T> reference;
    Ref<SceneObject> container;
    bool isInUse = false;
};

/// Clones of one component's object, which wait for reuse instead of being destroyed. The pool takes the prototype out
/// of its scene; a template from a file stays as it is.
///
///     const Ref<Row> row = rows->GetInstance().Reference();
///     row->Object().SetParent(rows->OriginalParent());
template <class T>
class ObjectPool : public ObjectPoolBase {
public:
    explicit ObjectPool(Ref<T> prototype) : ObjectPoolBase(*prototype), prototype(std::move(prototype)) {}

    int Size() const { return static_cast<int>(pooledObjects.size()); }

    std::vector<Ref<T>> ActiveInstances() const {
        std::vector<Ref<T>> active;
        for (const auto& entry : pooledObjects) {
            if (entry.IsInUse() && entry.Reference()) active.push_back(entry.Reference());
        }
        return active;
    }

    /// The first free clone, or a new one, still hidden in the container. The entry lasts as long as the pool.
    PooledObject<T>& GetInstance(bool initialize = false) {
        const auto free = std::ranges::find_if(pooledObjects,
                                               [](const auto& entry) { return !entry.IsInUse() && entry.Reference(); });
        PooledObject<T>& entry = free != pooledObjects.end()
                                     ? *free
                                     : pooledObjects.emplace_back(Instantiate(prototype, Container()), Container());
        entry.MarkAsUsed();
        if (initialize) Initialize(*entry.Reference(), true);
        return entry;
    }

    /// Frees every clone, after passing it to the action.
    void Reset(FunctionRef<void(T&)> resetAction) {
        for (size_t i = 0; i < pooledObjects.size(); ++i) {
            if (T* instance = pooledObjects[i].Reference().Get()) resetAction(*instance);
            pooledObjects[i].Release();
        }
    }

    /// Frees every clone, after initializing those that can be.
    void Reset() {
        Reset([](T& instance) { Initialize(instance, false); });
    }

    /// Takes in, as free and where they stand, those that are new to it.
    void AddToPool(const std::vector<Ref<T>>& instances) {
        for (const Ref<T>& instance : instances) {
            if (!instance || instance == prototype) continue;
            const auto holds = [&](const auto& entry) {
                return entry.Reference() && &entry.Reference()->Object() == &instance->Object();
            };
            if (std::ranges::none_of(pooledObjects, holds)) pooledObjects.emplace_back(instance, Container());
        }
    }

private:
    Ref<T> prototype;
    std::deque<PooledObject<T>> pooledObjects;
};

}  // namespace Praxim
