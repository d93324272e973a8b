#pragma once
// The desktop window: an SDL window with an OpenGL ES 3 context, and the pump that turns its events
// into raw input. It keeps Screen's size and density current. One window at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"

struct SDL_Window;

namespace engine {

class Window {
public:
    struct Settings {
        int width = 540; // drawable pixels
        int height = 960;
        bool resizable = true;
        // SDL's offscreen video driver: no display needed, GL through EGL on Mesa.
        bool offscreen = false;
        bool vsync = false;
        std::string title = "Kindling";
    };

    // Null (logged) when the video system, the window or the GL context cannot be made.
    static std::unique_ptr<Window> Create(const Settings& settings);
    // "540x960" into width and height; false for anything else or a size below 1.
    static bool ParseSize(std::string_view text, int& width, int& height);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Delivers every waiting event: touches, mouse, wheel and keys go to Input, a resize to Screen,
    // a focus loss to Input::FocusLost and focusLost. False once the user asked to close the window.
    bool PumpEvents();
    // Returns once an event is waiting (PumpEvents then delivers it) or after that many seconds. The
    // offscreen driver has no events to wait for, so it only sleeps.
    void WaitForEvents(double seconds);
    void Swap();
    void MakeCurrent();

    // Drawable size in pixels. The offscreen driver's surface keeps its first size, so the renderer
    // draws the screen into its own target there (see IsOffscreen).
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool SetSize(int width, int height);
    // The picture the desktop shows for the window (title bar, task switcher): RGBA rows of width * 4 bytes,
    // row 0 at the bottom as textures keep them. False (logged) when the pixels do not fill that size.
    bool SetIcon(int width, int height, const std::vector<std::uint8_t>& rgbaBottomUp);
    bool IsOffscreen() const { return offscreen_; }
    // Not minimised or hidden: what is drawn can be seen.
    bool IsShown() const { return shown_; }
    // The window lost its picture since the last call (uncovered, shown again or resized), so the next
    // frame must be drawn whole even if nothing in it changed.
    bool TakePictureLost();
    bool QuitRequested() const { return quitRequested_; }

    Event<> focusLost;

private:
    Window() = default;
    void RefreshSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    int width_ = 0, height_ = 0;
    bool offscreen_ = false;
    bool quitRequested_ = false;
    bool shown_ = true;
    bool pictureLost_ = false;
};

} // namespace engine
