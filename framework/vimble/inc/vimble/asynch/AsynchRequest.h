// One read queued on an asynchronous device: where it reads, where the data
// goes, who is told, and its state. Requests live in the device's request
// arrays for the device's life and are reused with a new identifier; their
// state and links change only under the device lock, and callers wait on
// their completion event outside it.
#pragma once

#include "vimble/container/DListNode.h"
#include "vimble/core/Types.h"
#include "vimble/thread/Event.h"

namespace Vimble
{
class AsynchFile;
class MBuf;

// Told on the device's kernel thread when a request completes: (the data as
// an MBuf chain, null when the read failed; user value; request identifier;
// framework error code, 0 for success). The callback owns the chain and must
// release it (MBuf::FreeChain).
using AsynchCallback = void (*)(MBuf* pChain, void* pUserValue, U32 requestId, U32 errorCode);

// Slot 0 of the links: the queue, list or free pool the request waits in.
struct AsynchRequest : public DListNode<1>
{
    enum Status : U32
    {
        FREE = 0,            // in the free pool
        QUEUED = 1,          // waiting in the normal queue
        QUEUED_PRIORITY = 2, // waiting in the priority queue
        RUNNING = 3,         // the device's current request
        DONE = 4,            // completed, waiting for GetResult
        CALLBACK = 5,        // completed, waiting for the kernel to call its callback
        CANCELED = 6,        // cancelled while it was the current request
    };

    AsynchRequest() = default;
    AsynchRequest(const AsynchRequest&) = delete;
    AsynchRequest& operator=(const AsynchRequest&) = delete;

    // Physical position of the first byte to read.
    U64 m_PhysicalPos = 0;
    // Bits 0-11: index in its array; 12-15: the array; 16-31: a generation
    // whose bit 15 is always set, so that no identifier is 0.
    U32 m_Id = 0;
    AsynchFile* m_pFile = nullptr;
    AsynchCallback m_pCallback = nullptr;
    void* m_pUserValue = nullptr;
    // The caller's buffer; null for a read into an MBuf chain.
    U8* m_pBuffer = nullptr;
    // The result chain.
    MBuf* m_pMBuf = nullptr;
    U32 m_Status = FREE;
    // The caller's buffer suits a read straight from the hardware.
    bool m_Direct = false;
    // Framework error code; 0 for success.
    U32 m_ErrorCode = 0;
    U32 m_ReadSize = 0;
    // Manual reset; set when the request is done or freed.
    Event m_CompletionEvent{false, false};
};
} // namespace Vimble
