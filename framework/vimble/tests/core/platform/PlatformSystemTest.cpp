#include "vimble/core/Platform.h"

#include <gtest/gtest.h>

using namespace Vimble;

TEST(PlatformSystemTest, ProcessorMegahertzComesFromTheFirstCpuMhzLine)
{
    struct Case
    {
        const char* text;
        bool found;
        U32 megahertz;
    };
    const Case cases[] = {
        {"processor\t: 0\ncpu MHz\t\t: 2999.998\ncache size\t: 512 KB\ncpu MHz\t\t: 1200.000\n", true, 3000},
        {"cpu MHz : 800.000\n", true, 800},
        {"cpu MHz\t\t: 1999.449", true, 1999},
        {"model name\t: cpu MHz unknown\nflags\t: fpu\n", false, 0},
        {"cpu MHz\t\t: \n", false, 0},
        {"cpu MHz\t\t: 0.000\n", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        U32 megahertz = 7;
        EXPECT_EQ(Platform::ParseCpuInfoMegahertz(c.text, megahertz), c.found);
        EXPECT_EQ(megahertz, c.found ? c.megahertz : 7u);
    }
}
