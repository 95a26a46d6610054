#include "vimble/memory/MemOperation.h"

namespace Vimble
{
const char* GetMemOperationName(U32 kind)
{
    static const char* const s_names[] = {"???", "Alloc", "New", "New[]", "Free", "Delete", "Delete[]"};
    return kind < sizeof s_names / sizeof s_names[0] ? s_names[kind] : "???";
}
} // namespace Vimble
