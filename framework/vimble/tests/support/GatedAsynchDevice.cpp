#include "support/GatedAsynchDevice.h"

#include "vimble/core/Error.h"
#include "vimble/core/TypeId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace VimbleTest
{
using Vimble::U32;
using Vimble::U64;

GatedAsynchDevice::GatedAsynchDevice(const char* pName, const Settings& settings)
    : AsynchDevice(pName)
    , m_PerFile(settings.m_PerFileCaches)
{
    SetName("GatedAsynchDevice");
    EXPECT_TRUE(Configure(settings.m_BufferAlignment, settings.m_SectorSize, settings.m_SectorsPerCluster,
                          settings.m_ClusterPoolSize, settings.m_MBufPoolSize, settings.m_RequestPoolSize, 0, 0,
                          true, settings.m_PerFileCaches, settings.m_Retries, 0));
}

GatedAsynchDevice::~GatedAsynchDevice()
{
    OpenGate();
    Shutdown();
}

void GatedAsynchDevice::PutFile(const std::string& name, const std::string& contents)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    StoredFile& file = m_Files[name];
    file.m_Contents = contents;
    file.m_PhysicalPos = m_NextPhysicalPos;
    m_NextPhysicalPos = RoundUp(m_NextPhysicalPos + contents.size(), GetSectorSize());
}

U64 GatedAsynchDevice::PhysicalPosOf(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Files.at(name).m_PhysicalPos;
}

void GatedAsynchDevice::CloseGate()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Gated = true;
    m_Permits = 0;
}

void GatedAsynchDevice::Release(U32 count)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Permits += count;
    m_Changed.notify_all();
}

void GatedAsynchDevice::OpenGate()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Gated = false;
    m_Changed.notify_all();
}

bool GatedAsynchDevice::WaitForReads(U32 count)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_Reads.size() >= count; });
}

void GatedAsynchDevice::FailReads(U32 count, U32 errorCode)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FailCount = count;
    m_FailCode = errorCode;
}

std::vector<GatedAsynchDevice::Read> GatedAsynchDevice::Reads() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Reads;
}

U32 GatedAsynchDevice::GetPhysicalOpenCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_OpenCount;
}

U32 GatedAsynchDevice::GetPhysicalCloseCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_CloseCount;
}

U32 GatedAsynchDevice::GetTypeId() const
{
    static const U32 typeId = Vimble::NextTypeId();
    return typeId;
}

bool GatedAsynchDevice::OpenPhysical(const char* pName, U32 deviceNameLength, U64& physicalPos, U64& size,
                                     void*& pHandle)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Files.find(pName + deviceNameLength);
    if (found == m_Files.end())
    {
        Vimble::Error::Set(Vimble::Error::FileNotFound);
        return false;
    }
    ++m_OpenCount;
    // With per-file caches every file starts at 0.
    physicalPos = m_PerFile ? 0 : found->second.m_PhysicalPos;
    size = found->second.m_Contents.size();
    pHandle = &found->second;
    return true;
}

void GatedAsynchDevice::ClosePhysical(void*)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_CloseCount;
}

void GatedAsynchDevice::ExecuteRead(ReadParameters& parameters)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Reads.push_back({parameters.m_Position, parameters.m_Size});
    m_Changed.notify_all();
    m_Changed.wait(lock, [&] { return !m_Gated || m_Permits > 0; });
    if (m_Gated)
        --m_Permits;
    if (m_FailCount > 0)
    {
        if (m_FailCount != ~U32{0})
            --m_FailCount;
        m_LastResult = m_FailCode;
        return;
    }
    m_LastResult = 0;
    const StoredFile& file = *static_cast<const StoredFile*>(parameters.m_pContext);
    std::memset(parameters.m_pBuffer, 0, parameters.m_Size);
    const U64 offset = parameters.m_Position - (m_PerFile ? 0 : file.m_PhysicalPos);
    if (offset < file.m_Contents.size())
    {
        const std::size_t count = std::min<std::size_t>(parameters.m_Size, file.m_Contents.size() - offset);
        std::memcpy(parameters.m_pBuffer, file.m_Contents.data() + offset, count);
    }
}

U32 GatedAsynchDevice::GetReadResult(ReadParameters&)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LastResult;
}
} // namespace VimbleTest
