// lustre-art: the package's pictures drawn by the game's own content code. Writes the icon
// (the title's jewel) as hicolor PNGs: OUT/hicolor/NxN/apps/NAME.png for each size.
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "content/draw/Sprites.h"
#include "engine/platform/sdl/SpritePng.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lustre-art OUT_DIR ICON_NAME\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int size : {48, 64, 128, 256, 512}) {
        const std::string box = std::to_string(size) + "x" + std::to_string(size);
        const auto dir = out / "hicolor" / box / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const auto file = dir / (std::string(argv[2]) + ".png");
        if (!lb::sdl::SaveSpritePng(*lb::draw::MakeAppIconSprite(size), file)) {
            std::fprintf(stderr, "lustre-art: could not write %s: %s\n", file.c_str(),
                         IMG_GetError());
            return 1;
        }
    }
    return 0;
}
