// The hints of the first campaign levels as the shipped game shows them, each level reached from the
// campaign list: a finger on the board slides the way the level's own solution pushes first, from the box
// that push moves, with its chevron pointing the same way; the bomb level's caption stands clear of the
// board and of the buttons in portrait. With KINDLING_SCREENSHOT_DIR set, each hint is saved there as a PNG.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LevelRunner.h"
#include "engine/device/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "game/SaveData.h"
#include "puzzle/TileMover.h"
#include "tests/support/CampaignFiles.h"
#include "tests/support/PlayerScreens.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A level of the campaign made the current one, started from its button on the list.
class HintLevel : public gametest::PlayerScreens {
protected:
    virtual int CampaignIndex() const = 0;
    void BeforeLoad() override {
        engine::Screen::SetSize(540, 960);
        engine::PlayerPrefs::SetInt(std::string(SaveData::SAVE_LEVELS_UNLOCKED), CampaignIndex());
        engine::PlayerPrefs::SetInt(std::string(SaveData::SAVE_CURRENT_LEVEL), CampaignIndex());
        engine::PlayerPrefs::Save();
    }
    bool PlayTheLevel() { return OpenCampaign() && StartLevel(Find(CampaignButton(CampaignIndex() + 1))); }
    LevelRunner::Move FirstMoveOfTheSolution() const {
        std::vector<LevelRunner::Move> moves;
        std::string error;
        const std::string level = campaign::CampaignLevels().at(static_cast<std::size_t>(CampaignIndex()));
        if (!LevelRunner::ParseMoves(campaign::Solution(level), moves, error) || moves.empty()) return {};
        return moves.front();
    }
};

struct DragHintCase {
    int campaignIndex;
    std::size_t hint;
};
void PrintTo(const DragHintCase& c, std::ostream* os) { *os << "campaign index " << c.campaignIndex; }

class DragHint : public HintLevel, public ::testing::WithParamInterface<DragHintCase> {
protected:
    int CampaignIndex() const override { return GetParam().campaignIndex; }
};

TEST_P(DragHint, SlidesFromTheBoxTheSolutionPushesFirstTheWayItPushesIt) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(PlayTheLevel()) << GameManager::StateName(gm->state);
    engine::GameObject* hint = gm->tutorialDrag.at(GetParam().hint).Get();
    ASSERT_TRUE(hint && hint->activeInHierarchy());
    engine::Transform* finger = hint->transform()->Find("Finger");
    ASSERT_NE(finger, nullptr);

    const LevelRunner::Move first = FirstMoveOfTheSolution();
    ASSERT_NE(first.direction, TileDef::eDirection::NONE) << "no solution";
    Tile* pushed = gm->level->GetTile(Vector3(static_cast<float>(first.x), 0, static_cast<float>(first.z)),
                                      TileDefCell::eCellType::C_ITEM);
    ASSERT_TRUE(pushed && pushed->def);
    EXPECT_EQ(pushed->def->tileType, TileDef::eTile::ET_CARDBOARD_BOX) << "the first push moves the box";
    auto* mover = pushed->GetComponent<TileMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_LT((hint->transform()->position() - mover->basePosition).Magnitude(), 1e-3f)
        << "the hint stands on that box";

    // A loop and a half of the slide; the jump back to its start, while the finger is faded out, is left out.
    Vector3 slide, last = finger->position();
    for (int i = 0; i < 135; ++i) {
        Frame();
        const Vector3 step = finger->position() - last;
        if (step.Magnitude() < 0.1f) slide += step;
        last = finger->position();
        if (i == 40) {
            ASSERT_NO_FATAL_FAILURE(Shot("Hint-CampaignIndex" + std::to_string(CampaignIndex())));
        }
    }
    ASSERT_GT(slide.Magnitude(), 0.5f) << "the finger does not slide";
    // Grid z runs down the board, world y up it.
    const Vector3 push = Tile::DIRECTIONS[static_cast<int>(first.direction)];
    const Vector3 pushOnBoard = Vector3(push.x, -push.z, 0).Normalized();
    const Vector3 slideOnBoard = Vector3(slide.x, slide.y, 0).Normalized();
    EXPECT_GT(Vector3::Dot(slideOnBoard, pushOnBoard), 0.99f) << "slides " << slide.x << "," << slide.y;
    // The chevron of the picture points along the picture's own x.
    const Vector3 pointing = finger->right();
    EXPECT_GT(Vector3::Dot(Vector3(pointing.x, pointing.y, 0).Normalized(), pushOnBoard), 0.99f)
        << "points " << pointing.x << "," << pointing.y;
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, DragHint, ::testing::Values(DragHintCase{0, 0}, DragHintCase{3, 1}),
                         [](const auto& info) { return "CampaignIndex" + std::to_string(info.param.campaignIndex); });

class BombLevelCaption : public HintLevel {
protected:
    int CampaignIndex() const override { return 4; }
};

TEST_F(BombLevelCaption, FadesInClearOfTheBoardAndTheButtonsInPortrait) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(PlayTheLevel()) << GameManager::StateName(gm->state);
    engine::GameObject* caption = gm->tutorialDrag.at(2).Get();
    ASSERT_TRUE(caption && caption->activeInHierarchy());
    ASSERT_TRUE(RunUntil([&] { return caption->GetComponent<engine::CanvasGroup>()->alpha == 1; }, 240));

    ASSERT_NO_FATAL_FAILURE(Shot("Hint-CampaignIndex4"));
    const engine::Rect shown = engine::UIRect::WorldBox(*caption->transform());
    const engine::Rect board = BoardOnScreen();
    EXPECT_FALSE(shown.Overlaps(board)) << "caption y " << shown.y << ".." << shown.y + shown.height << ", board y "
                                        << board.y << ".." << board.y + board.height;
    std::vector<engine::Button*> buttons;
    Find("GameFlow")->GetComponentsInChildren(buttons);
    for (engine::Button* button : buttons) {
        if (!button->gameObject()->activeInHierarchy()) continue;
        EXPECT_FALSE(shown.Overlaps(engine::UIRect::WorldBox(*button->transform()))) << button->gameObject()->name();
    }
}

} // namespace
