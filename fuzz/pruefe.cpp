#include "fuzz/ziele.h"

#include <cstdio>
#include <cstdlib>

namespace tarvikfuzz {

void pruefe(bool bedingung, const char* was)
{
    if (bedingung)
        return;
    std::fprintf(stderr, "fuzz property broken: %s\n", was);
    std::abort();
}

} // namespace tarvikfuzz
