// The push-style codec interface of the framework: the caller hands over an
// input block and an output block, calls Process, and reads back how much was
// produced and whether the codec wants input, output room, or has finished.
// The compressed files of the "zlib:" device drive it; one thread at a time.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class CompressionInterface
{
public:
    // What Process, Finish and Reset answer.
    enum Status : S32
    {
        STATUS_END = 0,         // the stream is complete
        STATUS_NEED_INPUT = 1,  // progress made, output room left: give more input
        STATUS_NEED_OUTPUT = 2, // the output block is full: take it and give a new one
        STATUS_ERROR = -1,      // corrupt data or a broken codec; the stream is lost
        STATUS_NONE = -2,       // the operation ran no step (the codec does not offer it)
    };

    // What a compressor favours; the device parameters "SPEED" and "SIZE" choose 1 and 2.
    enum CompressionType : S32
    {
        COMPRESSION_DEFAULT = 0,
        COMPRESSION_SPEED = 1,
        COMPRESSION_SIZE = 2,
    };

    virtual ~CompressionInterface();

    // The blocks stay the caller's; the codec reads and writes them until the
    // next SetInput or SetOutput.
    virtual void SetInput(const void* pData, U32 size) = 0;
    virtual void SetOutput(void* pDest, U32 size) = 0;
    virtual U32 GetAvailableInput() const = 0;
    virtual U32 GetAvailableOutput() const = 0;
    // Bytes written into the output block since the last SetOutput.
    virtual U32 GetProducedOutput() const = 0;
    virtual S32 Process() = 0;
    // Completes the stream (compressors only); STATUS_NONE here.
    virtual S32 Finish();
    // Rearms the codec for the next independent stream; STATUS_NONE here.
    virtual S32 Reset();

protected:
    CompressionInterface() = default;

    // One call of the underlying library; answers its own return code.
    virtual S32 Step() = 0;
};
} // namespace Vimble
