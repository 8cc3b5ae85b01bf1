// lustre-blocks: the game. Until the window backend exists it runs headless.
#include <cstdio>

#include "engine/core/Engine.h"

int main() {
    lb::Engine engine;
    engine.StepFrames(3);
    std::printf("Lustre Blocks: headless build, no window yet\n");
    return 0;
}
