#include "vimble/device/File.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Error.h"
#include "vimble/device/DeviceInterface.h"

namespace Vimble
{
namespace
{
constexpr U32 ModeMasks[] = {File::READ,   File::WRITE,  File::CREATE, File::APPEND,
                             File::RANDOM, File::SHARED, File::DELETE};
constexpr char ModeLetters[] = "RWCAOSD";

bool Unsupported()
{
    Error::Set(Error::Unsupported);
    return false;
}
} // namespace

U32 File::ModeToString(U32 mode, char* pOutString)
{
    VIMBLE_ASSERT(pOutString);
    if (!pOutString)
        return 0;
    U32 count = 0;
    for (U32 i = 0; i < sizeof ModeMasks / sizeof ModeMasks[0]; ++i)
    {
        if (mode & ModeMasks[i])
            pOutString[count++] = ModeLetters[i];
    }
    pOutString[count] = 0;
    return count;
}

File::File(DeviceInterface* pDevice, U32 mode)
    : m_pDevice(pDevice)
    , m_Mode(mode)
{
    ReportSuccess();
}

File::~File() = default;

void File::ReportSuccess()
{
    if (m_pDevice)
        m_pDevice->ReportSuccess(this);
    else
        Error::Set(Error::Ok);
}

bool File::Read(void* pBuffer, U32 size, U32* pBytesRead)
{
    U32 bytesRead = 0;
    bool result = false;
    if (!(m_Mode & READ))
        Error::Set(Error::Unsupported);
    else if (!pBuffer && size > 0)
        Error::Set(Error::BadParameter);
    else if (size == 0)
        result = true;
    else
    {
        result = DoRead(pBuffer, size, bytesRead);
        m_TransferCounters.m_Read.Add(bytesRead);
        if (result)
            ReportSuccess();
    }
    if (pBytesRead)
        *pBytesRead = bytesRead;
    return result;
}

bool File::Write(const void* pBuffer, U32 size, U32* pBytesWritten)
{
    U32 bytesWritten = 0;
    bool result = false;
    if (!(m_Mode & WRITE))
        Error::Set(Error::Unsupported);
    else if (!pBuffer)
        Error::Set(Error::BadParameter);
    else if (size == 0)
        result = true;
    else
    {
        result = DoWrite(pBuffer, size, bytesWritten);
        m_TransferCounters.m_Written.Add(bytesWritten);
        if (result)
            ReportSuccess();
    }
    if (pBytesWritten)
        *pBytesWritten = bytesWritten;
    return result;
}

bool File::GetRemainingSize(U64& remaining)
{
    remaining = 0;
    if (!(m_Mode & READ))
        return Unsupported();
    if (!DoGetRemainingSize(remaining))
        return false;
    ReportSuccess();
    return true;
}

bool File::Seek(U64 position)
{
    if (!(m_Mode & RANDOM))
        return Unsupported();
    return DoSeek(position);
}

bool File::GetPos(U64& position)
{
    position = 0;
    if (!(m_Mode & RANDOM))
        return Unsupported();
    return DoGetPos(position);
}

U64 File::GetSize()
{
    Error::Set(Error::Unsupported);
    return 0;
}

bool File::SetSize(U64)
{
    return Unsupported();
}

bool File::IsEof()
{
    return Unsupported();
}

void File::Flush()
{
    Error::Set(Error::Unsupported);
}

bool File::DoRead(void*, U32, U32& bytesRead)
{
    bytesRead = 0;
    return Unsupported();
}

bool File::DoWrite(const void*, U32, U32& bytesWritten)
{
    bytesWritten = 0;
    return Unsupported();
}

bool File::DoGetRemainingSize(U64& remaining)
{
    remaining = 0;
    return Unsupported();
}

bool File::DoSeek(U64)
{
    return Unsupported();
}

bool File::DoGetPos(U64& position)
{
    position = 0;
    return Unsupported();
}
} // namespace Vimble
