// The generic asynchronous device: serves the files of every other device
// behind the cluster cache. It opens the inner path through the device
// manager and reads it synchronously on its kernel thread, one cache per file
// path. Framework start-up registers one under "asynchgeneric:";
// AsynchDeviceManager opens paths of other devices through it.
#pragma once

#include "vimble/asynch/AsynchDevice.h"

namespace Vimble
{
class AsynchGeneric : public AsynchDevice
{
public:
    // Configured from the framework configuration; its kernel thread is
    // named "Vimble::AsynchGeneric".
    explicit AsynchGeneric(const char* pDeviceName = "AsynchGeneric");
    ~AsynchGeneric() override;

    // Out READ and RANDOM; whether the inner path opens.
    bool GetModes(const char* pFileName, U32 deviceNameLength, U32& modes) override;
    U32 GetTypeId() const override;

    // The inner path (after the device name), opened for READ and RANDOM. An
    // inner path that leads to an asynchronous device is refused.
    bool OpenPhysical(const char* pName, U32 deviceNameLength, U64& physicalPos, U64& size, void*& pHandle) override;
    void ClosePhysical(void* pHandle) override;
    // Seeks the inner file and reads; a failed seek or read, or fewer bytes
    // than the file holds there, is an error.
    void ExecuteRead(ReadParameters& parameters) override;
    void CancelRead(void* pContext) override;
    U32 GetReadResult(ReadParameters& parameters) override;

private:
    // The inner path's file opened for reading; null (Unsupported) for an
    // asynchronous device's path.
    static File* OpenInner(const char* pInnerPath);

    U32 m_LastReadError = 0;
};
} // namespace Vimble
