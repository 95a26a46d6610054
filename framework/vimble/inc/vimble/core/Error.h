// The calling thread's last framework error: every failing framework call
// stores one of the 32 codes below and answers false, null or -1. Each thread
// sees its own code. Codes of 32 and more are stored as Unknown.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class Error
{
public:
    enum : U32
    {
        Ok = 0,
        BadParameter = 1,
        OutOfRange = 2,
        Overflow = 3,
        Unsupported = 4,
        NotFound = 5,
        DeviceNotFound = 6,
        AlreadyInUse = 7,
        FileNotFound = 8,
        PathNotFound = 9,
        Conflict = 10,
        LowLevelError = 11,
        Corrupted = 12,
        Processing = 13,
        AlreadyExist = 14,
        AccessDenied = 15,
        DeviceFull = 16,
        DeviceNotReady = 17,
        NotInitialized = 18,
        AlreadyInitialized = 19,
        NoDataAvailable = 20,
        WrongVersion = 21,
        OutOfMemory = 22,
        TimeOut = 23,
        InputError = 24,
        OutputError = 25,
        OutOfMBufs = 26,
        OutOfRequests = 27,
        OperationAborted = 28,
        SharingViolation = 29,
        BufferTooSmall = 30,
        Unknown = 31,
        nb_err_max = 32,
    };

    static void Set(U32 code);
    static U32 Get();
    static void Clear() { Set(Ok); }
};
} // namespace Vimble
