// The framework's 32 error codes and the calling thread's last error: a
// function that fails answers false or a count and leaves the reason here.
// The code lives where the installed storage function keeps it: one value for
// the whole process by default, a slot of the calling thread's storage while
// the thread registry lives. A framework singleton (built first at start-up)
// with no data of its own; any thread may call it.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class Error
{
public:
    enum Code : U32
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
        // The number of codes; given to GetText, the calling thread's code.
        nb_err_max = 32,
    };

    // Reads (get) or writes the calling thread's code at value.
    using StorageFunction = void (*)(bool get, U32* value);

    Error();
    ~Error();
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;

    // The singleton; reports use before start-up or after shut-down and then
    // returns the null or shut-down pointer.
    static Error* GetInstance();

    // Stores min(code, Unknown) for the calling thread.
    static void Set(U32 code);
    static U32 Get();
    static void Clear() { Set(Ok); }

    // The name of min(code, Unknown); nb_err_max names the calling thread's code.
    static const char* GetText(U32 code);

    // Installs function (null: the process-wide default) and returns the
    // function installed before.
    static StorageFunction SetStorageFunction(StorageFunction function);

private:
    static Error* ms_Instance;
};
} // namespace Vimble
