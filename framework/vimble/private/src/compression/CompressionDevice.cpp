#include "vimble/compression/CompressionDevice.h"

#include "vimble/compression/CompressionInterface.h"
#include "vimble/compression/DeflateFile.h"
#include "vimble/compression/InflateFile.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Config.h"
#include "vimble/core/Error.h"
#include "vimble/device/DeviceLimits.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/string/DeviceNameParameterParser.h"

#include <algorithm>
#include <cstring>

namespace Vimble
{
namespace
{
constexpr U32 CompressedFileModes = File::READ | File::WRITE | File::CREATE | File::APPEND;

// The configured size of the compressed files' buffers.
U32 ConfiguredBufferSize()
{
    return static_cast<U32>(std::max<S32>(GetConfig()->m_CompressionBufferSize, 0));
}
} // namespace

CompressionDevice::CompressionDevice(MemInterface* allocator, const char* pDeviceName)
    : FilterDevice(allocator, pDeviceName)
{
}

const char* CompressionDevice::FindInnerPath(const char* pPath)
{
    const char* const pColon = std::strchr(pPath, ':');
    const char* const pClose = std::strchr(pPath, '>');
    return pClose && (!pColon || pClose < pColon) ? pClose + 1 : pPath;
}

bool CompressionDevice::HasParameter(const char* pParameters, const char* pName)
{
    return DeviceNameParameterParser().HasParameter(pParameters, pName, true);
}

S32 CompressionDevice::GetCompressionType(const char* pParameters)
{
    if (HasParameter(pParameters, "SPEED"))
        return CompressionInterface::COMPRESSION_SPEED;
    if (HasParameter(pParameters, "SIZE"))
        return CompressionInterface::COMPRESSION_SIZE;
    return CompressionInterface::COMPRESSION_DEFAULT;
}

bool CompressionDevice::GetModes(const char* pFileName, U32 deviceNameLength, U32& modes)
{
    if (!VIMBLE_VERIFY(pFileName))
    {
        modes = 0;
        return false;
    }
    const bool answer = DeviceManager::GetInstance()->GetFileModes(FindInnerPath(pFileName + deviceNameLength), modes);
    modes &= CompressedFileModes;
    return answer;
}

File* CompressionDevice::OpenFile(const char* pFileName, U32 deviceNameLength, U32 mode)
{
    U32 allowed = mode;
    GetModes(pFileName, deviceNameLength, allowed);
    if (!pFileName || !CheckModeAllowed(allowed, mode) || !CheckAccessBits(mode))
        return nullptr;

    const char* const pAfterName = pFileName + deviceNameLength;
    const char* const pInnerPath = FindInnerPath(pAfterName);
    char parameters[VIMBLE_CFG_FILENAME_MAXLENGTH] = {};
    std::memcpy(parameters, pAfterName,
                std::min<std::size_t>(static_cast<std::size_t>(pInnerPath - pAfterName), sizeof parameters - 1));

    File* pFile = nullptr;
    if ((mode & File::READ) && !(mode & File::WRITE))
        pFile = OpenInflateFile(pInnerPath, parameters, mode);
    else if ((mode & File::CREATE) || !(mode & File::READ))
        pFile = OpenDeflateFile(pInnerPath, parameters, mode);
    else
        SetError(Error::Unsupported, nullptr); // READ and WRITE without CREATE
    if (pFile)
        AddFile(pFile);
    return pFile;
}

File* CompressionDevice::OpenInflateFile(const char* pInnerPath, const char* pParameters, U32 mode)
{
    DeviceManager* const pManager = DeviceManager::GetInstance();
    File* const pInnerFile = pManager->OpenFile(pInnerPath, mode);
    if (!pInnerFile)
        return nullptr;
    bool chunked = false;
    CompressionInterface* const pInflator = CreateInflator(GetAllocator(), pParameters, chunked);
    InflateFile* const pFile =
        pInflator
            ? MemNew<InflateFile>(GetAllocator(), this, "Vimble::InflateFile", "InflateFile", __LINE__, __FILE__, this,
                                  pInnerFile, pInflator, GetAllocator(), chunked, ConfiguredBufferSize(), mode, true)
            : nullptr;
    if (!pFile)
    {
        MemDelete(pInflator, GetAllocator(), __LINE__, __FILE__);
        pManager->CloseFile(pInnerFile);
        SetError(Error::OutOfMemory, nullptr);
        return nullptr;
    }
    return pFile->GetFailure() == Error::Ok ? pFile : Refuse(pFile);
}

File* CompressionDevice::OpenDeflateFile(const char* pInnerPath, const char* pParameters, U32 mode)
{
    DeviceManager* const pManager = DeviceManager::GetInstance();
    // The header can be filled in only where the writer can seek back.
    U32 innerModes = mode;
    pManager->GetFileModes(pInnerPath, innerModes);
    File* const pInnerFile = pManager->OpenFile(pInnerPath, mode | (innerModes & File::RANDOM));
    if (!pInnerFile)
        return nullptr;
    bool chunked = false;
    CompressionInterface* const pDeflator = CreateDeflator(GetAllocator(), pParameters, chunked);
    DeflateFile* const pFile =
        pDeflator ? MemNew<DeflateFile>(GetAllocator(), this, "Vimble::DeflateFile", "DeflateFile", __LINE__, __FILE__,
                                        this, pInnerFile, pDeflator, GetAllocator(), chunked, ConfiguredBufferSize(),
                                        mode, GetCompressionType(pParameters))
                  : nullptr;
    if (!pFile)
    {
        MemDelete(pDeflator, GetAllocator(), __LINE__, __FILE__);
        pManager->CloseFile(pInnerFile);
        SetError(Error::OutOfMemory, nullptr);
        return nullptr;
    }
    return pFile->GetFailure() == Error::Ok ? pFile : Refuse(pFile);
}

File* CompressionDevice::Refuse(CompressionFile* pFile)
{
    const U32 failure = pFile->GetFailure();
    MemDelete(pFile, GetAllocator(), __LINE__, __FILE__);
    SetError(failure, nullptr);
    return nullptr;
}

void CompressionDevice::CloseFile(File* pFile)
{
    if (!VIMBLE_VERIFY(pFile))
        return;
    RemoveFile(pFile);
    MemDelete(pFile, GetAllocator(), __LINE__, __FILE__);
}
} // namespace Vimble
