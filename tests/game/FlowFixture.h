#pragma once
// A test of the game flow in the whole headless game, in a fresh data folder.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/TileLevelDef.h"
#include "engine/base/Log.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/TempDataFolder.h"

class FlowFixture : public TempDataFolder, public HeadlessGame {
protected:
    void SetUp() override;
    void TearDown() override;

    // The path from the last entry into `from` on; empty when it was never entered.
    std::vector<eState> PathFrom(eState from) const;
    // The screen's own active flag.
    bool ScreenOn(const std::string& name) const;
    // What the move counter shows.
    std::string MovesShown() const;
    // A level made in the test: the given setting lines ("moves: 2", "goal: ..."), then one row of items
    // over grass, in the characters c crate, p paper ball, i candle, b cardboard box, # rock, . nothing.
    std::shared_ptr<TileLevelDef> OneRowLevel(const std::string& settings, const std::string& items) const;

    engine::LogCapture log;
    analyticstest::RecordingAnalytics analytics; // the events the game recorded
};
