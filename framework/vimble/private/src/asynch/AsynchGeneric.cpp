#include "vimble/asynch/AsynchGeneric.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Config.h"
#include "vimble/core/Error.h"
#include "vimble/core/TypeId.h"
#include "vimble/device/DeviceManager.h"

#include <cstdint>

namespace Vimble
{
namespace
{
constexpr U32 InnerModes = File::READ | File::RANDOM;
constexpr U32 BufferAlignment = 8;
constexpr U32 KernelStackSize = 0xC000;

U32 ConfigValue(S32 value)
{
    return static_cast<U32>(value);
}
} // namespace

AsynchGeneric::AsynchGeneric(const char* pDeviceName)
    : AsynchDevice(pDeviceName)
{
    SetName("Vimble::AsynchGeneric");
    const Config& config = *GetConfig();
    Configure(BufferAlignment, ConfigValue(config.m_AsynchGenericSectorSize),
              ConfigValue(config.m_AsynchGenericSectorsPerCluster), config.m_AsynchGenericClusterPoolSize, 0, 0,
              ConfigValue(config.m_AsynchGenericSetUpValue), KernelStackSize, true, true, 0, 0);
    SetPriority(config.m_AsynchGenericThreadPriority);
}

AsynchGeneric::~AsynchGeneric()
{
    Shutdown();
}

U32 AsynchGeneric::GetTypeId() const
{
    static const U32 typeId = NextTypeId();
    return typeId;
}

File* AsynchGeneric::OpenInner(const char* pInnerPath)
{
    DeviceManager* const pManager = DeviceManager::FindInstance();
    if (!pManager)
        return nullptr;
    // Reading another asynchronous device's file on the kernel thread would
    // wait for that device's kernel, or for this one.
    DeviceInterface* const pInnerDevice = pManager->FindDevice(pInnerPath, InnerModes);
    if (pInnerDevice && IsAsynchronous(*pInnerDevice))
    {
        Error::Set(Error::Unsupported);
        return nullptr;
    }
    return pManager->OpenFile(pInnerPath, InnerModes);
}

bool AsynchGeneric::GetModes(const char* pFileName, U32 deviceNameLength, U32& modes)
{
    modes = InnerModes;
    if (!VerifyCondition(pFileName != nullptr, "pFileName"))
        return false;
    File* const pInner = OpenInner(pFileName + deviceNameLength);
    if (!pInner)
        return false;
    DeviceManager::FindInstance()->CloseFile(pInner);
    return true;
}

bool AsynchGeneric::OpenPhysical(const char* pName, U32 deviceNameLength, U64& physicalPos, U64& size,
                                 void*& pHandle)
{
    if (!VerifyCondition(pName != nullptr, "pParameters"))
        return false;
    File* const pInner = OpenInner(pName + deviceNameLength);
    if (!pInner)
        return false;
    physicalPos = 0;
    size = 0;
    pInner->GetRemainingSize(size);
    pHandle = pInner;
    return true;
}

void AsynchGeneric::ClosePhysical(void* pHandle)
{
    if (DeviceManager* const pManager = DeviceManager::FindInstance())
        pManager->CloseFile(static_cast<File*>(pHandle));
}

void AsynchGeneric::ExecuteRead(ReadParameters& parameters)
{
    VerifyCondition(parameters.m_pBuffer != nullptr, "ReadRequest.pBuffer");
    VerifyCondition(parameters.m_Position % GetSectorSize() == 0, "ReadRequest.Position % GetSectorSize() == 0");
    VerifyCondition(parameters.m_Size % GetSectorSize() == 0, "ReadRequest.Size % GetSectorSize() == 0");
    VerifyCondition(reinterpret_cast<std::uintptr_t>(parameters.m_pBuffer) % GetBufferAlignment() == 0,
                    "(size_t) ReadRequest.pBuffer % GetBufferAlignement() == 0");
    VerifyCondition(parameters.m_Size < 0xFFFFFFFFu, "ReadRequest.Size < U32_Max");
    File* const pFile = static_cast<File*>(parameters.m_pContext);
    m_LastReadError = Error::Ok;
    if (!VerifyCondition(pFile != nullptr, "pFile") || !parameters.m_pBuffer)
    {
        m_LastReadError = Error::BadParameter;
        return;
    }
    // The inner device's reason when it gave one; a read that fails without
    // one, or brings less than the file holds there, must not pass for data.
    if (!pFile->Seek(parameters.m_Position))
    {
        m_LastReadError = Error::Get() != Error::Ok ? Error::Get() : static_cast<U32>(Error::LowLevelError);
        return;
    }
    U32 bytesRead = 0;
    const bool read = pFile->Read(parameters.m_pBuffer, parameters.m_Size, &bytesRead);
    if (!read && bytesRead == 0 && parameters.m_FileBytes == 0)
        return;
    if (!read || bytesRead < parameters.m_FileBytes)
        m_LastReadError = !read && Error::Get() != Error::Ok ? Error::Get() : static_cast<U32>(Error::LowLevelError);
}

void AsynchGeneric::CancelRead(void*) {}

U32 AsynchGeneric::GetReadResult(ReadParameters&)
{
    return m_LastReadError;
}
} // namespace Vimble
