#pragma once
// What the game may ask of the screen: its size in pixels, its density and the part not covered by
// notches or system bars. The window (or the headless run) keeps these current; everything else reads.
#include "engine/base/Rect.h"

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    // Value of SleepTimeout() that keeps the screen on.
    static constexpr int kNeverSleep = -1;

    // Drawable size in pixels.
    static int Width();
    static int Height();
    // Dots per inch: the override when one is set, else what the platform reported, else 0 (unknown).
    static float Dpi();
    // In pixels, origin bottom left; the whole screen unless the platform reported a smaller one.
    static Rect SafeArea();
    // Seconds of inactivity before the screen may dim, or kNeverSleep.
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);

    // The back end's side. A size below 1 pixel is refused (logged) and the old size kept. A safe
    // area set here is clipped to the screen; an empty one means "the whole screen".
    static bool SetSize(int width, int height);
    static void SetPlatformDpi(float dpi);
    // From the command line (--dpi); 0 or less removes the override.
    static void SetDpiOverride(float dpi);
    static void SetSafeArea(Rect area);
    // A simulated device (--safe-area): pixels kept clear at each edge, which follow any size the screen
    // takes and win over the platform's area; all 0 removes the override. Negative insets count as 0.
    static void SetSafeAreaInsets(float left, float top, float right, float bottom);

    // Back to the defaults; for tests. Unlike the engine's state of a world (EngineState), the display is the
    // process's: the window and the command line (--dpi, --safe-area) set it before any app exists, so a
    // test that changes it puts it back with this.
    static void Reset();
};

} // namespace engine
