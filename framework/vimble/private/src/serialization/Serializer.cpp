#include "vimble/serialization/Serializer.h"

namespace Vimble
{
Bool Serializer::Open(const Char* /*pFileName*/, U32 /*mode*/)
{
    return false;
}
} // namespace Vimble
