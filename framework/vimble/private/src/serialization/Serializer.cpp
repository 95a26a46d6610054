#include "vimble/serialization/Serializer.h"

namespace Vimble
{
bool Serializer::Open(const char*, U32)
{
    return false;
}

void Serializer::Close() {}

void Serializer::BeginObject() {}

void Serializer::EndObject() {}
} // namespace Vimble
