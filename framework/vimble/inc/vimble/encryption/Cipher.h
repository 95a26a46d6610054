// The framework's block-cipher interface. The base class is the identity
// cipher: Encode and Decode copy the bytes unchanged. Real ciphers (XTea)
// derive from it and take their key as text. A cipher object belongs to one
// thread at a time.
#pragma once

#include "vimble/core/Types.h"
#include "vimble/string/VimbleBasicString.h"

namespace Vimble
{
class Cipher
{
public:
    Cipher();
    virtual ~Cipher();
    Cipher(const Cipher&) = delete;
    Cipher& operator=(const Cipher&) = delete;

    // Writes the encoded form of length bytes of pInBuffer to pOutBuffer and
    // answers the bytes written (0 for null buffers or a length of 0).
    virtual U32 Encode(const void* pInBuffer, void* pOutBuffer, U32 length);
    // The reverse of Encode, with the same answer.
    virtual U32 Decode(const void* pInBuffer, void* pOutBuffer, U32 length);
    // Takes the key text; false when the cipher refuses it.
    virtual bool SetKey(const char* pKey);

    // "Default" for the identity cipher.
    const VimbleStringA& GetName() const { return m_Name; }
    // 1 when Encode and Decode copy the data unchanged, 0 for a real cipher.
    U32 GetPassThrough() const { return m_PassThrough; }

protected:
    Cipher(const char* pName, U32 passThrough);

    // Reports a null buffer ("InBuffer", "OutBuffer") or key ("Key"); true
    // when there is none.
    static bool CheckBuffers(const void* pInBuffer, const void* pOutBuffer);
    static bool CheckKey(const char* pKey);

private:
    VimbleStringA m_Name;
    U32 m_PassThrough;
};
} // namespace Vimble
