// Test helper: an asynchronous device over files kept in memory whose
// hardware reads the test can hold at a gate and release one by one, make
// fail, and list in the order they ran, so that request order, retries and
// the cache become visible. Blocking hardware; without per-file caches the
// files lie one after the other, sector-aligned, on one image.
#pragma once

#include "vimble/asynch/AsynchDevice.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace VimbleTest
{
// Configure's arguments for the gated device.
struct GatedDeviceSettings
{
    Vimble::U32 m_BufferAlignment = 8;
    Vimble::U32 m_SectorSize = 16;
    Vimble::U32 m_SectorsPerCluster = 4; // 64-byte clusters
    Vimble::S32 m_ClusterPoolSize = -1;
    Vimble::U32 m_MBufPoolSize = 0;
    Vimble::U32 m_RequestPoolSize = 0;
    bool m_PerFileCaches = false;
    Vimble::U32 m_Retries = 0;
};

class GatedAsynchDevice : public Vimble::AsynchDevice
{
public:
    using Settings = GatedDeviceSettings;

    // One hardware read, as ExecuteRead saw it.
    struct Read
    {
        Vimble::U64 m_Position;
        Vimble::U32 m_Size;
        bool operator==(const Read&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Read& read)
        {
            return out << "{" << read.m_Position << ", " << read.m_Size << "}";
        }
    };

    // Registers under pName; files must be put before they are opened.
    explicit GatedAsynchDevice(const char* pName = "gated:", const Settings& settings = Settings());
    ~GatedAsynchDevice() override;

    // Stores a file; its physical position follows the last one put.
    void PutFile(const std::string& name, const std::string& contents);
    Vimble::U64 PhysicalPosOf(const std::string& name) const;

    // From now on every read waits at the gate until released.
    void CloseGate();
    // Lets count waiting or future reads through.
    void Release(Vimble::U32 count = 1);
    // Lets every read through from now on.
    void OpenGate();
    // Waits until count reads have reached ExecuteRead (false after 10 s).
    bool WaitForReads(Vimble::U32 count);

    // The next count reads fail with errorCode (count ~0: every read).
    void FailReads(Vimble::U32 count, Vimble::U32 errorCode);

    std::vector<Read> Reads() const;
    Vimble::U32 GetPhysicalOpenCount() const;
    Vimble::U32 GetPhysicalCloseCount() const;

    Vimble::U32 GetTypeId() const override;
    bool OpenPhysical(const char* pName, Vimble::U32 deviceNameLength, Vimble::U64& physicalPos, Vimble::U64& size,
                      void*& pHandle) override;
    void ClosePhysical(void* pHandle) override;
    void ExecuteRead(ReadParameters& parameters) override;
    Vimble::U32 GetReadResult(ReadParameters& parameters) override;

private:
    struct StoredFile
    {
        std::string m_Contents;
        Vimble::U64 m_PhysicalPos = 0;
    };

    const bool m_PerFile;
    std::map<std::string, StoredFile> m_Files;
    Vimble::U64 m_NextPhysicalPos = 0;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Gated = false;
    Vimble::U32 m_Permits = 0;
    Vimble::U32 m_FailCount = 0;
    Vimble::U32 m_FailCode = 0;
    Vimble::U32 m_LastResult = 0;
    std::vector<Read> m_Reads;
    Vimble::U32 m_OpenCount = 0;
    Vimble::U32 m_CloseCount = 0;
};
} // namespace VimbleTest
