// The framework's version text. Compiled once per build: the libraries'
// build (VIMBLE_LIBRARY_BUILD) is the older framework the shared libraries carry.
#include "vimble/core/System.h"

namespace Vimble
{
const char* GetVersion()
{
#if VIMBLE_LIBRARY_BUILD
    return "3.17.00";
#else
    return "3.18.01";
#endif
}
} // namespace Vimble
