// A steady frame of a burning board allocates nothing: the flames flicker, the smoke drifts and the
// pictures darken without a single allocation.
#include <gtest/gtest.h>

#include <string>

#include "EffectsWorld.h"
#include "app/LevelView.h"
#include "core/RegisterCoreTypes.h"
#include "core/ValueTraveller.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"
#include "tests/support/AllocationCounter.h"

namespace {

TEST(EffectsAllocation, ASteadyFrameOfABurningBoardAllocatesNothing) {
    EffectsWorld w;
    std::string error;
    // The candle burns for ever; the paper ball pushed beside it catches and burns for a second and a half.
    TileLevel* board = LevelView::Open("levels/mechanics/TL__Burn", error);
    ASSERT_TRUE(board) << error;
    ASSERT_EQ(board->MoveItemRequest({2, 0, 0}, Tile::DIRECTIONS[static_cast<int>(TileDef::eDirection::WEST)]),
              TileLevel::eTileMoveFail::ETMF_SUCCESS);
    Tile* ball = nullptr;
    for (int i = 0; i < 600 && !(ball && ball->isBurning); ++i) {
        w.Frames();
        ball = board->GetTile({1, 0, 0}, TileDefCell::eCellType::C_ITEM);
    }
    ASSERT_TRUE(ball && ball->isBurning);
    w.Frames(40); // its flames have kindled and flicker, every picture of theirs loaded once

    const long before = AllocationCount();
    w.Frames(30);
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_TRUE(ball->isBurning); // the darkening was measured too
}

TEST(EffectsAllocation, ASteadyStepOfGlidingTravellersAllocatesNothing) {
    EffectsWorld w;
    RegisterCoreTypes();
    for (int i = 0; i < 50; ++i) {
        auto* t = engine::GameObject::Create("traveller")->AddComponent<ValueTraveller>();
        t->iterations = 4;
        t->SetTargetValue(static_cast<float>(i % 7) - 3);
    }
    w.Frames(5);
    const long before = AllocationCount();
    w.Frames(10);
    EXPECT_EQ(AllocationCount(), before);
}

} // namespace
