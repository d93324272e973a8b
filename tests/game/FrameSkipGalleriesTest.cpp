// Every gallery as it ships, run through a window's loop on a made-up clock. Once what it opens with has
// played out, a still gallery lets three seconds pass without a frame drawn and with only the few frames a
// still window wakes for. The motion and rendering galleries show pieces that move for good (spinners,
// oscillators, scrolling materials, emitters); there every frame run must draw, since a frame asked for
// that changes nothing is what a piece that never stops asking costs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/time/Time.h"
#include "tests/support/MainSceneGame.h"

namespace {

using gametest::kFrame;

struct Gallery {
    const char* name;
    bool movesForGood;
};

class StillGallery : public gametest::MainSceneGame, public testing::WithParamInterface<Gallery> {
protected:
    const char* SceneName() const override { return GetParam().name; }
    void SetUp() override {
        gametest::MainSceneGame::SetUp();
        graphics = engine::Graphics::Create(engine::Graphics::BE_NULL);
        app->SetPhase(engine::FramePhase::Render, [this] { graphics->RenderFrame(app->world()); });
    }
    // One turn of the window's loop: a frame's time while anything moves, else the whole idle wait.
    void Frame(int frames = 1) override {
        for (int i = 0; i < frames; ++i) {
            const double idle = app->IdleSeconds();
            app->RunFrame(idle > 0 ? static_cast<float>(idle) : kFrame);
            clock += idle > 0 ? idle : kFrame;
        }
    }

    std::unique_ptr<engine::Graphics> graphics;
    double clock = 0;
};

TEST_P(StillGallery, DrawsNothingOnceItsOpeningHasPlayedOut) {
    ASSERT_TRUE(loaded);
    if (GetParam().movesForGood) {
        Frame(600);
        const int drawn = app->FramesDrawn(), run = app->FramesRun();
        Frame(180);
        EXPECT_LE((app->FramesRun() - run) - (app->FramesDrawn() - drawn), 12) << "frames run that changed nothing";
        return;
    }
    // The longest opening: a steered traveller crossing the screen.
    ASSERT_TRUE(RunUntil([&] { return app->IdleSeconds() > 0; }, 1800)) << "never went still";
    const int drawn = app->FramesDrawn(), run = app->FramesRun();
    const double until = clock + 3.0;
    while (clock < until) Frame();
    EXPECT_EQ(app->FramesDrawn(), drawn) << "frames drawn while nothing moves";
    EXPECT_LE(app->FramesRun() - run, 12) << "a still gallery should wake three times a second";
}

INSTANTIATE_TEST_SUITE_P(Galleries, StillGallery,
                         testing::Values(Gallery{"ScreenGallery", false}, Gallery{"ImageGallery", false},
                                         Gallery{"PagingGallery", false}, Gallery{"LayoutGallery", false},
                                         Gallery{"SoundGallery", false}, Gallery{"LocalisationGallery", false},
                                         Gallery{"ServicesGallery", false}, Gallery{"CoreGallery", false},
                                         Gallery{"MotionGallery", true}, Gallery{"RenderingGallery", true}),
                         [](const testing::TestParamInfo<Gallery>& info) { return std::string(info.param.name); });

} // namespace
