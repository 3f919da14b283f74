/*
 * Checks that a prototype keeps one pool, whatever size a later call asks for, and that a clone
 * released twice goes back a single time.
 */
#include "framework/scene/pools/ObjectPoolManager.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using ObjectPoolManagerTest = FrameworkTest;

TEST_F(ObjectPoolManagerTest, TheManagerHandsOutTheLongestFreeCloneAndTakesEachBackOnce) {
    const auto prototype = SceneObject::Create("Crate");
    auto& pool = ObjectPoolManager::Instance().GetPool(*prototype, 2);
    EXPECT_EQ(&ObjectPoolManager::Instance().GetPool(*prototype, 9), &pool);

    const auto first = pool.GetInstance();
    for (int i = 0; i < 2; ++i) ObjectPoolManager::ReleaseObject(prototype->InstanceId(), first->InstanceId());
    EXPECT_EQ(log.Take("Id not in use: "), 1);
    // The clone just given back waits behind the other one, so it comes out second.
    EXPECT_NE(pool.GetInstance(), first);
    EXPECT_EQ(pool.GetInstance(), first);
}

}  // namespace
}  // namespace Praxim
