#include "FlowFixture.h"

#include <algorithm>

#include "data/TileLevelFile.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameProgressUIManager.h"
#include "game/LevelManager.h"
#include "game/ProgressIndicator.h"
#include "ui/ScreenManager.h"

void FlowFixture::SetUp() {
    TempDataFolder::SetUp();
    UnlockCampaign();
    std::string why;
    ASSERT_TRUE(Start(why)) << why;
}

void FlowFixture::TearDown() {
    app.reset();
    TempDataFolder::TearDown();
}

std::vector<GameManager::eState> FlowFixture::PathFrom(eState from) const {
    auto it = std::find(path.rbegin(), path.rend(), from);
    if (it == path.rend()) return {};
    return std::vector<eState>(it.base() - 1, path.end());
}

bool FlowFixture::ScreenOn(const std::string& name) const {
    engine::GameObject* screen = screens->GetScreen(name);
    return screen && screen->activeSelf();
}

std::string FlowFixture::MovesShown() const {
    ProgressIndicator* moves = progress->moveCount.Get();
    engine::Text* text = moves ? moves->text0.Get() : nullptr;
    return text ? text->text : "<no text>";
}

std::shared_ptr<TileLevelDef> FlowFixture::OneRowLevel(const std::string& settings, const std::string& items) const {
    const std::string text = "uniqueID: TL_TEST\nsize: " + std::to_string(items.size()) + " 1\n" + settings +
                             "\nlegend:\ng = tiles/Grass.json\nc = tiles/Crate.json\np = tiles/PaperBall.json\n"
                             "i = tiles/Candle.json\nb = tiles/CardboardBox.json\n# = tiles/Rock.json\n\n"
                             "layer base:\n" +
                             std::string(items.size(), 'g') + "\n\nlayer item:\n" + items + "\n";
    auto level = std::make_shared<TileLevelDef>();
    EXPECT_TRUE(TileLevelFile::LoadFromText(text, "levels/TL_TEST.txt", *levels->tileDefs, *level)) << text;
    return level;
}
