// The zlib side of the codec interface: owns one z_stream, allocated with
// everything zlib asks for through the codec's tagged allocator, and maps
// zlib's return codes to the codec statuses. ZLibDeflate and ZLibInflate
// supply the step; a codec is used by one thread at a time.
#pragma once

#include "vimble/compression/CompressionInterface.h"
#include "vimble/memory/BaseClassAllocator.h"

struct z_stream_s;

namespace Vimble
{
class ZLib : public CompressionInterface, public BaseClassAllocator
{
public:
    ~ZLib() override;
    ZLib(const ZLib&) = delete;
    ZLib& operator=(const ZLib&) = delete;

    void SetInput(const void* pData, U32 size) override;
    void SetOutput(void* pDest, U32 size) override;
    U32 GetAvailableInput() const override;
    U32 GetAvailableOutput() const override;
    U32 GetProducedOutput() const override;
    // One Step: Z_OK and Z_BUF_ERROR become STATUS_NEED_OUTPUT while the output
    // block is full; Z_BUF_ERROR with input left is an error; Z_STREAM_END ends.
    S32 Process() override;

protected:
    // Null allocator: the default allocator. Leaves the stream to be started
    // by the derived class (deflateInit or inflateInit).
    explicit ZLib(MemInterface* allocator);

    // Frees the z_stream of a codec that zlib could not start; every later
    // operation then reports "m_pZLibObj".
    void DropStream();

    z_stream_s* m_pZLibObj = nullptr;

private:
    U32 m_OutputCapacity = 0;
};
} // namespace Vimble
