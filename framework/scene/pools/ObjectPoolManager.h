#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>

#include "framework/foundation/components/Highlander.h"

namespace Praxim {

/// Pools of whole objects, by their prototype.
class ObjectPoolManager final : public Highlander<ObjectPoolManager> {
public:
    class ObjectPool {
    public:
        /// A prototype that stands in a scene is switched off and kept with the reserve.
        ObjectPool(SceneObject& prototype, int initialSize, SceneObject& parent);

        /// The clone that has been free the longest, or a new one: inactive, and still in the reserve's container.
        Ref<SceneObject> GetInstance();
        void Release(int64_t instanceId);

    private:
        Ref<SceneObject> CreateClone();

        Ref<SceneObject> prototype;
        Ref<SceneObject> objectReserveContainer;
        std::deque<Ref<SceneObject>> objectReserve;
        std::unordered_map<int64_t, Ref<SceneObject>> objectsInUse;
    };

    /// Made on first use. It lasts as long as the manager.
    ObjectPool& GetPool(SceneObject& prototype, int initialSize = 0);
    static void ReleaseObject(int64_t prototypeId, int64_t instanceId);

private:
    std::unordered_map<int64_t, ObjectPool> objectPools;
};

}  // namespace Praxim
