// The memory floor of a game window: SDL2 with the software renderer drawing a window of the
// given size, one font open with a text drawn, and the mixer open, nothing else. It draws a
// few frames, prints "ready" and waits until its standard input closes, so that a script
// (scripts/memory-flat) can read its resident memory beside the game's.
//
//     bare_window WIDTHxHEIGHT FONTFILE
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
    int w = 0, h = 0;
    if (argc != 3 || std::sscanf(argv[1], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
        std::fprintf(stderr, "usage: bare_window WIDTHxHEIGHT FONTFILE\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          w, h, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    TTF_Font* font = TTF_OpenFont(argv[2], 48);
    if (!renderer || !font) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0)
        std::fprintf(stderr, "mixer: %s\n", Mix_GetError());
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Lustre Blocks 123", {255, 255, 255, 255});
    SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
    for (int frame = 0; frame < 30; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 30, 40, 80, 255);
        SDL_RenderClear(renderer);
        if (texture) {
            SDL_Rect dst{frame * 4, h / 2, text->w, text->h};
            SDL_RenderCopy(renderer, texture, nullptr, &dst);
        }
        SDL_RenderPresent(renderer);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (int c; (c = std::getchar()) != EOF;) {
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    Mix_CloseAudio();
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
