// vimble-info: starts the framework's services and prints what they report.
#include "vimble/core/Platform.h"

#include <cstdio>

int main()
{
    std::printf("Vimble framework\n");
    std::printf("  processors: %u\n", Vimble::Platform::ProcessorCount());
    return 0;
}
