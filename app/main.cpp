#include <cstdio>

#include "engine/core/Runtime.h"

int main() {
    Engine::Runtime runtime;
    std::puts("Trio Tiles");
    return 0;
}
