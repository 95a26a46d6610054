// An open file of the framework's I/O layer: its mode, its name (the resolved
// device path it was opened with), its device and its transfer counts. A
// device creates it in OpenFile and frees it in CloseFile; in between it sits
// on the device's file list. Callers read, write and seek through the checking
// operations below, which devices implement in the Do... operations. A file is
// used by one thread at a time.
#pragma once

#include "vimble/container/DListNode.h"
#include "vimble/core/Types.h"
#include "vimble/device/TransferCounters.h"
#include "vimble/string/StaticString.h"

namespace Vimble
{
class DeviceInterface;

class File : public DListNode<1>
{
public:
    // Mode bits, written by ModeToString as the letters "RWCAOSD". 0x08 is not
    // used; bits above 0x80 carry no letter and belong to the device.
    enum : U32
    {
        READ = 0x01,   // R: can be read
        WRITE = 0x02,  // W: can be written
        CREATE = 0x04, // C: opening creates it (and missing folders), emptying an existing one unless APPEND
        APPEND = 0x10, // A: opening positions at the end; with CREATE keeps an existing file's contents
        RANDOM = 0x20, // O: the position may be queried and moved
        SHARED = 0x40, // S: others may read, write and delete it while it is open
        DELETE = 0x80, // D: it may be changed and removed (not read-only)
        FULL = 0xF7,
    };

    // Longest mode text, terminator included.
    static constexpr U32 ModeStringSize = 8;
    // Writes the letter of each set bit of "RWCAOSD" and a terminating zero
    // into pOutString (ModeStringSize characters); returns the letter count.
    static U32 ModeToString(U32 mode, char* pOutString);

    // The position of Seek that stands for the end of the file.
    static constexpr U64 EndPosition = ~U64{0};

    // A file of pDevice opened with mode; tells the device that it works.
    explicit File(DeviceInterface* pDevice, U32 mode = 0);
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    virtual ~File();

    U32 GetFileMode() const { return m_Mode; }
    DeviceInterface* GetDevice() const { return m_pDevice; }
    const char* GetName() const { return m_Name.Get(); }
    // Keeps at most 254 characters.
    void SetName(const char* pName) { m_Name.Set(pName); }
    TransferCounters& GetTransferCounters() { return m_TransferCounters; }

    // ---- Checked operations -------------------------------------------------
    // Each stores the number of bytes moved in the optional out argument (0
    // when nothing was asked of the device) and reports success to the device.

    // Needs READ (else Unsupported); a null buffer with a size is BadParameter;
    // size 0 reads nothing and succeeds.
    bool Read(void* pBuffer, U32 size, U32* pBytesRead = nullptr);
    // Needs WRITE (else Unsupported); a null buffer is BadParameter whatever
    // the size; size 0 writes nothing and succeeds.
    bool Write(const void* pBuffer, U32 size, U32* pBytesWritten = nullptr);
    // Bytes from the position to the end. Needs READ.
    bool GetRemainingSize(U64& remaining);
    // Absolute position; EndPosition is the end. Needs RANDOM.
    bool Seek(U64 position);
    bool GetPos(U64& position);

    // ---- Unchecked operations -----------------------------------------------
    // Unsupported unless the device's file offers them.

    virtual U64 GetSize();
    virtual bool SetSize(U64 size);
    virtual bool IsEof();
    virtual void Flush();

protected:
    // Implemented by each device's file; the base answers Unsupported after
    // storing 0 in the output.
    virtual bool DoRead(void* pBuffer, U32 size, U32& bytesRead);
    virtual bool DoWrite(const void* pBuffer, U32 size, U32& bytesWritten);
    virtual bool DoGetRemainingSize(U64& remaining);
    virtual bool DoSeek(U64 position);
    virtual bool DoGetPos(U64& position);

private:
    void ReportSuccess();

    TransferCounters m_TransferCounters;
    DeviceInterface* m_pDevice;
    U32 m_Mode;
    StaticString m_Name;
};
} // namespace Vimble
