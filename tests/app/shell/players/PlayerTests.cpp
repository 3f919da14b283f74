#include "app/shell/players/Levels.h"
#include "tests/app/shell/GameTest.h"

namespace Praxim {
namespace {

using PlayerTest = GameEngineTest;

TEST_F(PlayerTest, ALevelBeginsAtItsPoints) {
    EXPECT_EQ(Levels::Data().GetLevel(500), 0);
    EXPECT_TRUE(Levels::Initialize(R"(<?xml version="1.0"?>
        <Levels>
          <Level><Id>1</Id><Points>0</Points></Level>
          <Level><Id>2</Id><Points>100</Points></Level>
          <Level><Id>3</Id><Points>300</Points></Level>
        </Levels>)")
                    .IsResolved());
    for (const auto& [score, level] : {std::pair{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {5000, 3}}) {
        EXPECT_EQ(Levels::Data().GetLevel(score), level) << score;
    }
    EXPECT_THROW(Levels::Initialize("<Levels><Level>"), std::exception);
    EXPECT_EQ(Levels::Data().Entries.size(), 3U);
}

}  // namespace
}  // namespace Praxim
