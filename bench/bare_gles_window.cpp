// The least a program can do to show a first frame the way kindling does: an SDL2 window with an OpenGL ES 3
// context (on whatever video driver SDL_VIDEODRIVER names), one clear, one swap, and out. The launch
// benchmark starts it beside the game, so the game's start-up is measured against what the platform costs.
// With --hold it stays up after its frame until it is told to quit (SIGTERM, or the window closed), so its
// resident memory can be read beside the game's. With --quad its frame also draws what any game's first
// frame draws at the least: one shader program sampling a 512x512 picture, once opaque and once blended,
// which on a software driver is where most of a game's memory above a bare window goes.
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

namespace {

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void DrawPictureQuad() {
    const char* vertex = "#version 300 es\n"
                         "in vec2 a_position; out vec2 v_uv;\n"
                         "void main() { v_uv = a_position * 0.5 + 0.5; gl_Position = vec4(a_position, 0, 1); }\n";
    const char* fragment = "#version 300 es\n"
                           "precision mediump float; in vec2 v_uv; uniform sampler2D u_tex; uniform vec4 u_color;\n"
                           "out vec4 o_color;\n"
                           "void main() { o_color = texture(u_tex, v_uv) * u_color; }\n";
    GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, fragment));
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    glUseProgram(program);
    glUniform4f(glGetUniformLocation(program, "u_color"), 1, 0.5f, 0.2f, 1);

    const std::vector<unsigned char> pixels(512 * 512 * 4, 200);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 512, 512, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);

    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

} // namespace

int main(int argc, char** argv) {
    bool hold = false, quad = false;
    for (int i = 1; i < argc; ++i) {
        hold |= std::strcmp(argv[i], "--hold") == 0;
        quad |= std::strcmp(argv[i], "--quad") == 0;
    }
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
    if (quad) DrawPictureQuad();
    SDL_GL_SwapWindow(window);
    glFinish();
    while (hold && SDL_WaitEvent(&e) && e.type != SDL_QUIT) {}
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
