#pragma once
// A window on SDL's offscreen driver (EGL on Mesa's software renderer, no display needed) with the GLES
// renderer on it, for the tests that read back what the game draws.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/device/Window.h"
#include "engine/render/Graphics.h"

namespace rendertest {

// "" when both opened; otherwise why not, for the test to skip with.
inline std::string OpenOffscreen(int width, int height, std::unique_ptr<engine::Window>& window,
                                 std::unique_ptr<engine::Graphics>& graphics) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Window::Settings settings;
    settings.offscreen = true;
    settings.width = width;
    settings.height = height;
    window = engine::Window::Create(settings);
    if (!window) return "no offscreen window with an OpenGL ES 3 context on this machine (see the log)";
    graphics = engine::Graphics::Create(engine::Graphics::BE_GLES, window.get());
    if (!graphics) return "the GLES renderer could not start on the offscreen context (see the log)";
    return {};
}

} // namespace rendertest
