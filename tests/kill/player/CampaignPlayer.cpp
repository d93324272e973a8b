// The kill test's child: plays the shipped campaign headless through the main scene, from the progress
// stored in the data folder it is given, each level by its solution as a finger's drags, and proceeds from
// each success screen to the next level. It tells its parent on stdout how far it has come: "F <frame>"
// after every frame, "WON <uniqueID>" once a won level's success screen shows, and "DONE" when the list's
// current level is already won (the campaign is through). Anything else ends it with a line on stderr.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/LevelRunner.h"
#include "engine/base/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectPath.h"
#include "engine/time/Time.h"
#include "engine/ui/UIRect.h"
#include "game/LevelManager.h"
#include "game/SaveData.h"
#include "puzzle/TileLevel.h"
#include "tests/support/CampaignFiles.h"
#include "tests/support/HeadlessGame.h"
#include "ui/ScreenManager.h"

namespace {

using eState = GameManager::eState;
constexpr const char* kList = "Canvas/MasterLevelSelector/LevelList";
constexpr const char* kProceed = "GameFlow/Canvas/GameSuccess/Proceed";
constexpr float kDragInches = 0.2f;
constexpr int kPatience = 1800; // frames any one wait may take before the player gives up

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout); // the parent may kill at any moment: what was said must already be out
}

// The game's own lines, kept from the parent's view unless the player gives up.
engine::LogCapture* gameLog = nullptr;

int GiveUp(const std::string& why) {
    std::fprintf(stderr, "campaign player: %s\n", why.c_str());
    if (gameLog)
        for (const engine::LogEntry& entry : gameLog->entries)
            if (entry.level == engine::LogLevel::Error) std::fprintf(stderr, "  %s\n", entry.text.c_str());
    return 1;
}

engine::GameObject* Find(const HeadlessGame& game, const std::string& path) {
    std::string why;
    return engine::ObjectPath::Find(game.app->world().ActiveScene()->roots(), path, why);
}

bool Over(const HeadlessGame& game) {
    return game.gm->state == eState::ES_GAME_SUCCESS || game.gm->state == eState::ES_GAME_OVER;
}

// From the list's button of the current campaign level to its success screen.
bool WinCurrentLevel(HeadlessGame& game, int index, const std::string& asset, std::string& why) {
    const std::string button = std::string(kList) + "/Viewport/Content/LevelButton(" + std::to_string(index + 1) + ")";
    engine::GameObject* viewport = Find(game, std::string(kList) + "/Viewport");
    engine::GameObject* target = Find(game, button);
    if (!viewport || !target) return why = "no button " + button, false;
    const bool inView = game.RunUntil(
        [&] {
            return engine::UIRect::WorldBox(*viewport->transform())
                .Contains(engine::UIRect::WorldBox(*target->transform()).Center());
        },
        kPatience);
    if (!inView || !game.TapButton(button) || !game.RunUntilState(eState::ES_PLAYING, kPatience))
        return why = "level " + asset + " did not start", false;

    std::vector<LevelRunner::Move> moves;
    if (!LevelRunner::ParseMoves(campaign::Solution(asset), moves, why)) return false;
    for (const LevelRunner::Move& m : moves) {
        if (m.waitSteps >= 0) {
            game.Frame(
                static_cast<int>(std::ceil(m.waitSteps * engine::Time::FixedDeltaTime() / HeadlessGame::kFrame)));
        } else if (!game.RunUntil(
                       [&] {
                           return Over(game) || (game.gm->state == eState::ES_PLAYING && !game.level->activelyChanging);
                       },
                       kPatience)) {
            return why = "the board of " + asset + " never went quiet", false;
        }
        game.Drag(m.x, m.z, m.direction, kDragInches);
    }
    if (!game.RunUntil([&] { return Over(game); }, kPatience) || game.gm->state != eState::ES_GAME_SUCCESS)
        return why = "the solution of " + asset + " did not win", false;
    engine::GameObject* screen = game.screens->GetScreen("GameSuccess");
    if (!game.RunUntil([&] { return screen && screen->activeInHierarchy(); }, kPatience))
        return why = "no success screen after " + asset, false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return GiveUp("usage: campaign_player DATA_FOLDER");
    engine::DataFolder::Set(argv[1]);
    engine::Resources::SetRoot(std::filesystem::path(KINDLING_SOURCE_DIR) / "assets");
    engine::LogCapture quiet;
    gameLog = &quiet;
    const std::vector<std::string> campaign = campaign::CampaignLevels();

    HeadlessGame game;
    std::string why;
    if (!game.StartShipped(why)) return GiveUp(why);
    int frames = 0;
    game.onFrame = [&] { Say("F " + std::to_string(++frames)); };
    if (!game.StartToTitle() || !game.TapButton("Canvas/TitleScreen/PlayButton"))
        return GiveUp("no way from the title");

    for (;;) {
        if (!game.RunUntil(
                [&] { return game.gm->state == eState::ES_LEVEL_SELECTOR && !game.screens->IsTransitioning(); },
                kPatience))
            return GiveUp("the level list did not come");
        const int index = game.save->currentMasterLevelIndex();
        if (index < 0 || index >= static_cast<int>(campaign.size())) return GiveUp("current level out of the campaign");
        const std::string id = game.levels->masterLevels.masterLevels[static_cast<std::size_t>(index)]->uniqueID;
        const SaveData::LevelStatus* status = game.save->GetStatus(id);
        if (status && status->levelCompleted) {
            Say("DONE");
            return 0;
        }
        if (!WinCurrentLevel(game, index, campaign[static_cast<std::size_t>(index)], why)) return GiveUp(why);
        Say("WON " + id);
        // The proceed button answers once the screen has settled; tap until the game leaves the success screen.
        const bool left = game.RunUntil(
            [&] {
                if (!game.screens->IsTransitioning()) game.TapButton(kProceed);
                return game.gm->state != eState::ES_GAME_SUCCESS;
            },
            kPatience / 4);
        if (!left) return GiveUp("the success screen could not be left");
    }
}
