// startup_floor: the floor of the game's start-up time, timed beside it by
// scripts/startup-time. A bare SDL2 program linked with the game's libraries: opens a window
// (or SDL's offscreen one), loads a font, draws a board of 8 x 8 cells with a score over it and
// writes the frame as PNG. With --software it draws with SDL's software renderer (what the
// game picks where GL would draw on the CPU), else with SDL's default one.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const bool software = argc == 4 && std::string(argv[3]) == "--software";
    if (argc != 3 && !software) {
        std::fprintf(stderr, "usage: startup_floor FONT_FILE OUT_PNG [--software]\n");
        return 2;
    }
    if (software)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const int w = 540, h = 960;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0) : nullptr;
    TTF_Font* font = TTF_OpenFont(argv[1], 72);
    if (!renderer || !font)
        return 1;
    SDL_SetRenderDrawColor(renderer, 12, 14, 32, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 28, 33, 70, 255);
    const SDL_Rect panel{24, 190, w - 48, w - 48};
    SDL_RenderFillRect(renderer, &panel);
    const int cell = (panel.w - 18) / 8;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const bool filled = (row * 3 + col * 5) % 7 == 0;
            SDL_SetRenderDrawColor(renderer, filled ? 61 : 35, filled ? 139 : 42, filled ? 255 : 87,
                                   255);
            const SDL_Rect r{panel.x + 9 + col * cell + 2, panel.y + 9 + row * cell + 2, cell - 4,
                             cell - 4};
            SDL_RenderFillRect(renderer, &r);
        }
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "190", SDL_Color{245, 245, 255, 255});
    SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
    if (texture) {
        const SDL_Rect where{(w - text->w) / 2, 90, text->w, text->h};
        SDL_RenderCopy(renderer, texture, nullptr, &where);
    }
    SDL_RenderPresent(renderer);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 24, SDL_PIXELFORMAT_RGB24);
    const bool ok = shot &&
                    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                                         shot->pitch) == 0 &&
                    IMG_SavePNG(shot, argv[2]) == 0;
    SDL_FreeSurface(shot);
    if (ok)
        std::fprintf(stderr, "Screenshot written: %s\n", argv[2]);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
