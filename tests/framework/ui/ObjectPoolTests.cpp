/*
 * Checks a pool that clones a prototype image: how clones are handed out, taken back and freed.
 * The first test takes a prototype out of a scene and follows it through reuse to teardown. The
 * second gives a pool to a component and compares object counts once that owner is gone.
 */
#include <optional>

#include "engine/ui/graphics/Image.h"
#include "framework/ui/pools/ObjectPool.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using ObjectPoolTest = FrameworkTest;

TEST_F(ObjectPoolTest, ReusesFreeClonesInOrderAndPassesOverDestroyedOnes) {
    const auto list = Markup::Create("<Object><Object name='Row'><Image/></Object></Object>");
    const auto prototype = list->GetComponentInChildren<Image>();
    std::optional<ObjectPool<Image>> pool(std::in_place, prototype);
    EXPECT_EQ(prototype->Object().Name(), "Row-[Proto]");
    EXPECT_EQ(list->ChildCount(), 0);

    for (int i = 0; i < 3; ++i) pool->GetInstance().Reference()->Object().SetParent(pool->OriginalParent());
    const auto rows = pool->ActiveInstances();
    EXPECT_EQ(list->ChildCount(), 3);
    rows.at(0)->Object().DestroyImmediate();
    pool->Reset();
    EXPECT_EQ(list->ChildCount(), 0);

    // None of the three may add an entry: the prototype itself, a null, and a clone that the pool
    // made. Size stays at the three clones taken above.
    pool->AddToPool({prototype, nullptr, rows.at(1)});
    EXPECT_EQ(pool->Size(), 3);
    EXPECT_EQ(pool->GetInstance().Reference(), rows.at(1));
    EXPECT_EQ(pool->GetInstance(true).Reference(), rows.at(2));
    EXPECT_EQ(log.Take("Instance was not initializable"), 1);

    // This empties the optional, not the pool: the pool is destroyed, and a step later its
    // prototype is gone as well.
    pool.reset();
    Step();
    EXPECT_FALSE(prototype);
}

/// Lets go of its pool while the engine frees it.
struct PoolOwner final : Component {
    std::optional<ObjectPool<Image>> pool;
};

TEST_F(ObjectPoolTest, APoolLeavesNothingBehindItsOwnerAndLeavesATemplateAlone) {
    WriteResource("Row.xml", "<Object name='Row'><Image/></Object>");
    const auto row = Markup::LoadTemplate("Row");
    const size_t before = Scenes::ObjectCount();
    const auto owner = Add<PoolOwner>();
    owner->pool.emplace(row->GetComponent<Image>()).GetInstance();
    owner->Object().Destroy();
    Step(3);
    EXPECT_EQ(Scenes::ObjectCount(), before);
    // A loaded template keeps its name, unlike the scene object above, which became "Row-[Proto]".
    EXPECT_EQ(row->Name(), "Row");

    Add<PoolOwner>()->pool.emplace(row->GetComponent<Image>());
}

}  // namespace
}  // namespace Praxim
