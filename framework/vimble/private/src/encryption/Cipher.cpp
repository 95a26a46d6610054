#include "vimble/encryption/Cipher.h"

#include "vimble/core/Assert.h"
#include "vimble/memory/MemAlloc.h"

namespace Vimble
{
Cipher::Cipher()
    : Cipher("Default", 1)
{
}

Cipher::Cipher(const char* pName, U32 passThrough)
    : m_Name(pName)
    , m_PassThrough(passThrough)
{
}

Cipher::~Cipher() = default;

U32 Cipher::Encode(const void* pInBuffer, void* pOutBuffer, U32 length)
{
    if (!CheckBuffers(pInBuffer, pOutBuffer) || length == 0)
        return 0;
    MemCopy(pOutBuffer, pInBuffer, length);
    return length;
}

U32 Cipher::Decode(const void* pInBuffer, void* pOutBuffer, U32 length)
{
    return Cipher::Encode(pInBuffer, pOutBuffer, length);
}

bool Cipher::SetKey(const char* pKey)
{
    CheckKey(pKey);
    return true;
}

bool Cipher::CheckBuffers(const void* pInBuffer, const void* pOutBuffer)
{
    if (!pInBuffer)
        ReportAssert("InBuffer", "", __FILE__, static_cast<U32>(__LINE__), 0);
    if (!pOutBuffer)
        ReportAssert("OutBuffer", "", __FILE__, static_cast<U32>(__LINE__), 0);
    return pInBuffer && pOutBuffer;
}

bool Cipher::CheckKey(const char* pKey)
{
    if (!pKey)
        ReportAssert("Key", "", __FILE__, static_cast<U32>(__LINE__), 0);
    return pKey != nullptr;
}
} // namespace Vimble
