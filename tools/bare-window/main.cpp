// The least window that the application's own start can be held against: SDL's video and an OpenGL ES 3 context
// set up as the engine's window sets them up, one frame cleared and shown, and then nothing but waiting to be closed.
// tools/scripts/measure-start starts it beside the application and reports the two first frames side by side.
#include <chrono>
#include <cstdio>

#include <GLES3/gl3.h>
#include <SDL.h>

int main(int, char**) {
    const auto start = std::chrono::steady_clock::now();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "There is no display to open a window on (%s).\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("Praxim", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "OpenGL ES 3 is not available (%s).\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);

    const auto frameStart = std::chrono::steady_clock::now();
    glClearColor(0.96f, 0.95f, 0.92f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    const auto drawn = std::chrono::steady_clock::now();
    using Milliseconds = std::chrono::duration<double, std::milli>;
    std::fprintf(stderr, "The first frame took %.0f ms (%.0f ms since the start of main)\n",
                 Milliseconds(drawn - frameStart).count(), Milliseconds(drawn - start).count());

    for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
