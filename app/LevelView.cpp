/*
 * Puts a level on show in the current world, with a camera and effects around its board. Open
 * loads the level through LevelRunner and passes it to Show, which makes the board, connects its
 * listeners and builds it last; both return null on failure.
 */
#include "app/LevelView.h"

#include "app/LevelRunner.h"
#include "core/Global.h"
#include "data/SystemVariables.h"
#include "data/TileLevelDef.h"
#include "effects/CameraController.h"
#include "effects/VFXManager.h"
#include "engine/scene/Template.h"
#include "game/GameManager.h"
#include "puzzle/TileLevel.h"

TileLevel* LevelView::Open(const std::string& level, std::string& error) {
    LevelRunner::Options options;
    options.level = level;
    std::shared_ptr<TileLevelDef> def;
    std::shared_ptr<SystemVariables> sys;
    if (!LevelRunner::Load(options, def, sys, error)) return nullptr;
    TileLevel* view = Show(std::move(def), std::move(sys));
    // Load gives its own reason, but Show only returns null, so the reason is filled in here.
    if (!view) error = "the level's camera or effects could not be made";
    return view;
}

TileLevel* LevelView::Show(std::shared_ptr<TileLevelDef> level, std::shared_ptr<const SystemVariables> sys) {
    // Made before the board is built, so their camera fit and spark pool hear it being built.
    for (const char* name : {kCameraTemplate, kEffectsTemplate}) {
        auto asset = engine::Template::Load(name);
        if (!asset || !engine::Instantiate(*asset)) {
            Global::DebugLogError(std::string("LevelView: template ") + name + " refused; the level is not shown");
            return nullptr;
        }
    }
    TileLevel* board = LevelRunner::SetUpBoard(std::move(sys));
    // Either instance may be absent, and the level is then built without that listener.
    if (CameraController* fit = CameraController::sInst) fit->ListenTo(board);
    if (VFXManager* effects = VFXManager::sInst) effects->ListenTo(board);
    // Cleared before the build, so counting for this level starts from zero.
    GameManager::sInst->ResetLevelCounters();
    board->CreateLevel(std::move(level));
    return board;
}
