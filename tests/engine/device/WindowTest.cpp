// The window on SDL's offscreen driver: its size reaches Screen, and its events reach Input in screen
// pixels from the bottom left.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/base/EngineState.h"
#include "engine/base/Log.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/input/Input.h"
#include "tests/support/GlDriversStay.h"

using namespace engine;

namespace {

TEST(WindowSize, ParsesWidthByHeight) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {
        {"540x960", true, 540, 960}, {"1x1", true, 1, 1},    {"540X960", false, 0, 0}, {"540x", false, 0, 0},
        {"x960", false, 0, 0},       {"0x960", false, 0, 0}, {"540x-9", false, 0, 0},  {"540x960x2", false, 0, 0},
        {" 540x960", false, 0, 0},   {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both start at 0 and must still be 0 after a refusal, so "540x" may not leave its 540
        // behind.
        int w = 0, h = 0;
        EXPECT_EQ(Window::ParseSize(c.text, w, h), c.ok);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}

// Opens a 400 by 800 window for each test and closes it afterwards. Only one may exist at a time,
// so a window left open would make the next Create fail.
class OffscreenWindow : public ::testing::Test {
protected:
    engine::EngineState engine; // this test's own input
    void SetUp() override {
        // SDL picks its driver when video starts, so this has to come before Create.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Screen::Reset();
        Window::Settings settings;
        settings.offscreen = true;
        settings.width = 400;
        settings.height = 800;
        window = Window::Create(settings);
        // Skipping here keeps the test body from running with a null window; TearDown still runs,
        // and resetting an empty pointer does nothing.
        if (!window) GTEST_SKIP() << "no offscreen window on this machine (see the log)";
    }
    void TearDown() override {
        window.reset();
        Screen::Reset();
    }
    // A failed ASSERT only returns from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well. SDL_PushEvent answers 1 when the event was queued, 0 when it was filtered
    // out.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    std::unique_ptr<Window> window;
};

TEST_F(OffscreenWindow, SizeAndDensityReachTheScreen) {
    EXPECT_EQ(Screen::Width(), 400);
    EXPECT_EQ(Screen::Height(), 800);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 0.0f); // the offscreen driver knows no density
    ASSERT_TRUE(window->SetSize(960, 540));
    // The new size is there as soon as SetSize returns, without pumping events.
    EXPECT_EQ(Screen::Width(), 960);
    EXPECT_EQ(Screen::Height(), 540);
    LogCapture log;
    EXPECT_EQ(Window::Create({}), nullptr); // one window at a time
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already open"));
}

TEST_F(OffscreenWindow, IconsMustFillTheirSize) {
    // Four bytes a pixel: 4 by 2 makes 32.
    const std::vector<std::uint8_t> pixels(4 * 2 * 4, 0xFF);
    EXPECT_TRUE(window->SetIcon(4, 2, pixels));
    struct Case {
        int width, height;
        std::size_t bytes;
    } refused[] = {{4, 3, pixels.size()}, {2, 2, pixels.size()}, {0, 2, 0}, {4, 2, pixels.size() - 1}};
    // In turn: 48 bytes needed but 32 given, 16 needed but 32 given, no width at all although the
    // byte count agrees, and one byte short.
    for (const Case& c : refused) {
        LogCapture log;
        EXPECT_FALSE(window->SetIcon(c.width, c.height, std::vector<std::uint8_t>(c.bytes)));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "window icon refused")) << c.width << "x" << c.height;
    }
}

TEST_F(OffscreenWindow, EventsBecomeRawInputInScreenPixels) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 20;
    ASSERT_NO_FATAL_FAILURE(Push(e));
    // SDL_Event is a union, so it is cleared between events to keep one kind's fields from showing
    // up in the next.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 10;
    e.button.y = 20;
    ASSERT_NO_FATAL_FAILURE(Push(e));
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    ASSERT_NO_FATAL_FAILURE(Push(e));
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_LSHIFT;
    ASSERT_NO_FATAL_FAILURE(Push(e));
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1.5f;
    ASSERT_NO_FATAL_FAILURE(Push(e));

    EXPECT_TRUE(window->PumpEvents());
    // Pumping only hands the events to Input; the new frame makes them visible to the queries
    // below.
    Input::BeginFrame();
    // The position is the pixel's centre, and SDL's y runs down from the top: 20 becomes 800 -
    // 20.5 = 779.5.
    EXPECT_EQ(Input::MousePosition(), Vector2(10.5f, 800 - 20.5f));
    // SDL numbers the right button 3; here it is 1.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    ASSERT_EQ(Input::TouchCount(), 1);
    // SDL's finger id, 77, is replaced by a small number counted from 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // SDL gives touches as fractions of the window: 0.25 * 400 = 100, and (1 - 0.75) * 800 = 200
    // from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
    EXPECT_TRUE(Input::GetKeyDown("left shift"));
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta(), 1.5f);
}

TEST_F(OffscreenWindow, FocusLossReleasesInputAndIsAnnounced) {
    int announced = 0;
    window->focusLost.Subscribe([&] { ++announced; });
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    ASSERT_NO_FATAL_FAILURE(Push(e));
    window->PumpEvents();
    Input::BeginFrame();
    // The button must be known as held first, or the release checked below would prove nothing.
    ASSERT_TRUE(Input::GetMouseButton(0));

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_NO_FATAL_FAILURE(Push(e));
    window->PumpEvents();
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    // No button-up event was pushed: losing focus alone produces the release, so a button can't
    // stay stuck down.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(announced, 1);
}

TEST_F(OffscreenWindow, AskingToCloseEndsThePump) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    ASSERT_NO_FATAL_FAILURE(Push(e));
    // The pump's result tells a main loop whether to go on, and the request can still be read
    // afterwards.
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_TRUE(window->QuitRequested());
}

} // namespace
