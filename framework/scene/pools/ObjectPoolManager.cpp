/*
 * Hands out clones of a prototype and takes them back for reuse. GetPool finds or builds the pool
 * by the prototype's instance id; GetInstance moves a clone from the reserve to the in-use map,
 * and Release, also reached through ReleaseObject with both ids, switches it off and moves it
 * back.
 */
#include "framework/scene/pools/ObjectPoolManager.h"

#include <fmt/format.h>

namespace Praxim {

ObjectPoolManager::ObjectPool::ObjectPool(SceneObject& prototype, int initialSize, SceneObject& parent)
    : prototype(prototype), objectReserveContainer(SceneObject::Create(prototype.Name() + " reserve pool", parent)) {
    objectReserveContainer->SetActive(false);
    if (prototype.GetScene()) {
        prototype.SetActive(false);
        prototype.SetParent(objectReserveContainer);
    }
    for (int i = 0; i < initialSize; ++i) objectReserve.push_back(CreateClone());
}

Ref<SceneObject> ObjectPoolManager::ObjectPool::CreateClone() {
    const auto clone = Instantiate(prototype, objectReserveContainer);
    clone->SetActive(false);
    return clone;
}

Ref<SceneObject> ObjectPoolManager::ObjectPool::GetInstance() {
    Ref<SceneObject> clone;
    // Empty references are dropped on the way, and the loop's step also removes the clone that was
    // taken: a reserve of empty, A, B gives A and leaves B.
    for (; !clone && !objectReserve.empty(); objectReserve.pop_front()) clone = objectReserve.front();
    if (!clone) clone = CreateClone();
    objectsInUse.emplace(clone->InstanceId(), clone);
    return clone;
}

void ObjectPoolManager::ObjectPool::Release(int64_t instanceId) {
    // Taking the entry out makes a second release of the same id find nothing, so no clone enters
    // the reserve twice.
    const auto used = objectsInUse.extract(instanceId);
    if (!used) return Logger::Info(fmt::format("Id not in use: {}", instanceId));
    if (const Ref<SceneObject>& clone = used.mapped()) {
        clone->SetActive(false);
        clone->SetParent(objectReserveContainer);
        objectReserve.push_back(clone);
    }
}

ObjectPoolManager::ObjectPool& ObjectPoolManager::GetPool(SceneObject& prototype, int initialSize) {
    // The size counts only in the first call for a prototype; later calls get the existing pool as
    // it is.
    return objectPools.try_emplace(prototype.InstanceId(), prototype, initialSize, Object()).first->second;
}

void ObjectPoolManager::ReleaseObject(int64_t prototypeId, int64_t instanceId) {
    if (!Exists()) return Logger::Error("ObjectPoolManager not in use");
    auto& pools = Instance().objectPools;
    const auto pool = pools.find(prototypeId);
    if (pool == pools.end()) return Logger::Info(fmt::format("No pool found for prototype-id: {}", prototypeId));
    pool->second.Release(instanceId);
}

}  // namespace Praxim
