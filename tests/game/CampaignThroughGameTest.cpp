// Every campaign level won by its solution played through the whole game: the real main scene with the
// executable's own registration and frame phases, headless, from the title through the campaign list onto
// the level's button, then each move of the solution as a finger's drag on the board, until the success
// screen. The level runner's judgement of the same solutions lives in the campaign tests; this one holds the
// goal panel, the controls and the state machine to it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/LevelRunner.h"
#include "audio/FireSoundTrigger.h"
#include "audio/SoundManager.h"
#include "audio/SoundsController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/GameControls.h"
#include "game/SaveData.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"
#include "puzzle/TweenTilePresentation.h"
#include "tests/support/CampaignFiles.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/PlayerScreens.h"

namespace {

using eState = GameManager::eState;
using campaign::CampaignLevels;
using campaign::Solution;
using engine::Vector2;
using engine::Vector3;
using gametest::kCampaignFrame;
using gametest::kFrame;
constexpr float kDragInches = 0.2f;
// Frames allowed for the board to go quiet before a move, and for the level to end after the last one.
constexpr int kQuietFrames = 1200;
constexpr int kFinishFrames = 1800;

struct Param {
    int index;
    std::string level;
};
void PrintTo(const Param& p, std::ostream* os) { *os << p.level; }

std::vector<Param> Params() {
    std::vector<Param> params;
    const std::vector<std::string> names = CampaignLevels();
    for (std::size_t i = 0; i < names.size(); ++i) params.push_back({static_cast<int>(i), names[i]});
    return params;
}

class CampaignThroughGame : public gametest::PlayerScreens, public ::testing::WithParamInterface<Param> {
protected:
    void BeforeLoad() override {
        // The player has reached this level and it is the current one: the list shows its button
        // unlocked and scrolls it into view.
        engine::PlayerPrefs::SetInt(std::string(SaveData::SAVE_LEVELS_UNLOCKED), GetParam().index);
        engine::PlayerPrefs::SetInt(std::string(SaveData::SAVE_CURRENT_LEVEL), GetParam().index);
        engine::PlayerPrefs::Save();
        // Slides and fly-ins take their time, as in the windowed game.
        TilePresentation::Install(&presentation);
    }
    void AfterGame() override { TilePresentation::Install(nullptr); }
    void SetUp() override {
        gametest::PlayerScreens::SetUp();
        if (gm) {
            gm->onStateChanged.Subscribe([this](eState from, eState to) {
                if (from != to) path.push_back(to);
            });
        }
    }

    bool Over() const { return gm->state == eState::ES_GAME_SUCCESS || gm->state == eState::ES_GAME_OVER; }

    // From start-up through the title's play button and the campaign list onto the level's own button.
    void ReachPlaying() {
        ASSERT_TRUE(ReachTitle()) << PathText(path);
        ASSERT_TRUE(Tap("Canvas/TitleScreen/PlayButton"));
        ASSERT_EQ(gm->state, eState::ES_LEVEL_SELECTOR) << PathText(path);
        ASSERT_TRUE(RunUntil([&] { return !screens->IsTransitioning(); }, 120));
        // The buttons stand last level first; the one of campaign index i is named "(i + 1)".
        const std::string buttonPath =
            std::string(kCampaignFrame) + "/LevelButton(" + std::to_string(GetParam().index + 1) + ")";
        engine::GameObject* button = Find(buttonPath);
        ASSERT_NE(button, nullptr) << buttonPath;
        ASSERT_TRUE(ScrolledIntoView(button)) << "the current level's button was never scrolled into view";
        ASSERT_TRUE(Tap(buttonPath));
        ASSERT_EQ(gm->state, eState::ES_GAME_START) << PathText(path);
        ASSERT_TRUE(RunUntil([&] { return gm->state == eState::ES_PLAYING; }, 600)) << PathText(path);
        TileLevel* board = gm->level.Get();
        ASSERT_TRUE(board && board->levelDef);
        const std::string& level = GetParam().level;
        const std::string stem = level.substr(level.rfind('/') + 1, level.rfind('.') - level.rfind('/') - 1);
        ASSERT_NE(board->levelDef->assetName.find(stem), std::string::npos)
            << "the button started " << board->levelDef->assetName;
    }

    TweenTilePresentation presentation;
    std::vector<eState> path; // every change of state, in order
};

TEST_P(CampaignThroughGame, IsWonByItsSolutionPlayedAsDrags) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(gm && screens && gm->gameControls && gm->level) << "a manager of the main scene did not wake";
    std::vector<LevelRunner::Move> moves;
    std::string error;
    ASSERT_TRUE(LevelRunner::ParseMoves(Solution(GetParam().level), moves, error)) << error;
    ASSERT_FALSE(moves.empty()) << "no solution";

    ASSERT_NO_FATAL_FAILURE(ReachPlaying());
    if (HasFatalFailure()) return;
    const std::size_t playFrom = path.size() - 1; // the ES_PLAYING just reached

    for (std::size_t i = 0; i < moves.size(); ++i) {
        const LevelRunner::Move& m = moves[i];
        SCOPED_TRACE("move " + std::to_string(i + 1) + " " + std::to_string(m.x) + "," + std::to_string(m.z));
        if (m.waitSteps >= 0) {
            // That many fixed steps of the board's time, then the move whatever the board is doing.
            const int frames = static_cast<int>(std::ceil(m.waitSteps * engine::Time::FixedDeltaTime() / kFrame));
            Frame(frames);
        } else {
            ASSERT_TRUE(RunUntil([&] { return Over() || (gm->state == eState::ES_PLAYING && Quiet()); }, kQuietFrames))
                << "the board never went quiet; path " << PathText(path);
        }
        ASSERT_FALSE(Over()) << "the level ended before all moves were made; path " << PathText(path);
        ASSERT_TRUE(gm->level->GetTile(Vector3(static_cast<float>(m.x), 0, static_cast<float>(m.z)),
                                       TileDefCell::eCellType::C_ITEM))
            << "no item to drag";
        const int before = gm->moveCount;
        Drag(m.x, m.z, m.direction, kDragInches);
        ASSERT_EQ(gm->moveCount, before + 1) << "the drag was not taken as a move; path " << PathText(path);
    }

    ASSERT_TRUE(RunUntil([&] { return Over(); }, kFinishFrames)) << "no result; path " << PathText(path);
    const std::vector<eState> played(path.begin() + static_cast<std::ptrdiff_t>(playFrom), path.end());
    EXPECT_EQ(gm->state, eState::ES_GAME_SUCCESS) << PathText(played);
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[played.size() - 2], eState::ES_PLAYING_PRE_SUCCESS) << PathText(played);
    EXPECT_EQ(Errors(), "") << "errors were logged while the level was played";

    // The fire sound follows the fires on the board, and none is left once the level is left.
    SoundsController* fires = SoundsController::sInst;
    ASSERT_TRUE(fires && SoundManager::sInst);
    std::vector<FireSoundTrigger*> burning;
    gm->level->gameObject()->GetComponentsInChildren(burning);
    EXPECT_EQ(fires->firesBurning, static_cast<int>(burning.size()));
    for (std::size_t i = 0; i < fires->fireSounds.size(); ++i)
        EXPECT_EQ(SoundManager::sInst->IsSoundPlaying(fires->fireSounds[i].sounds),
                  static_cast<int>(i) < fires->firesBurning)
            << i;
    Frame(40);
    ASSERT_TRUE(Press("GameFlow/Canvas/GameSuccess/Proceed"));
    ASSERT_TRUE(RunUntil([&] { return ScreenOn("MasterLevelSelector") && !screens->IsTransitioning(); }, 600));
    EXPECT_EQ(fires->firesBurning, 0);
    for (const SoundDef& layer : fires->fireSounds)
        EXPECT_FALSE(SoundManager::sInst->IsSoundPlaying(layer.sounds)) << layer.sounds;
    EXPECT_FALSE(SoundManager::sInst->IsSoundPlaying(fires->bigFireSound.sounds));
}

std::string TestName(const ::testing::TestParamInfo<Param>& info) {
    // "levels/campaign/TL_TUT_01_Push.txt" -> "TL_TUT_01_Push"
    std::string name = info.param.level.substr(info.param.level.rfind('/') + 1);
    return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Shipped, CampaignThroughGame, ::testing::ValuesIn(Params()), TestName);

} // namespace
