// The least a program can do to show a first frame the way kindling does: an SDL2 window with an OpenGL ES 3
// context (on whatever video driver SDL_VIDEODRIVER names), one clear, one swap, and out. The launch
// benchmark starts it beside the game, so the game's start-up is measured against what the platform costs.
// With --hold it stays up after its frame until it is told to quit (SIGTERM, or the window closed), so its
// resident memory can be read beside the game's.
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstring>

int main(int argc, char** argv) {
    const bool hold = argc > 1 && std::strcmp(argv[1], "--hold") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return 1;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    while (hold && SDL_WaitEvent(&e) && e.type != SDL_QUIT) {}
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
