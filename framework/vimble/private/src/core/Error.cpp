#include "vimble/core/Error.h"

#include "vimble/core/SingletonGuard.h"

#include <atomic>

namespace Vimble
{
namespace
{
const char* const g_ErrorTexts[Error::nb_err_max] = {
    "Ok",
    "BadParameter",
    "OutOfRange",
    "Overflow",
    "Unsupported",
    "NotFound",
    "DeviceNotFound",
    "AlreadyInUse",
    "FileNotFound",
    "PathNotFound",
    "Conflict",
    "LowLevelError",
    "Corrupted",
    "Processing",
    "AlreadyExist",
    "AccessDenied",
    "DeviceFull",
    "DeviceNotReady",
    "NotInitialized",
    "AlreadyInitialized",
    "NoDataAvailable",
    "WrongVersion",
    "OutOfMemory",
    "TimeOut",
    "InputError",
    "OutputError",
    "OutOfMBufs",
    "OutOfRequests",
    "OperationAborted",
    "SharingViolation",
    "BufferTooSmall",
    "Unknown",
};

std::atomic<U32> g_ProcessError{Error::Ok};

void StoreProcessError(bool get, U32* value)
{
    if (get)
        *value = g_ProcessError.load(std::memory_order_relaxed);
    else
        g_ProcessError.store(*value, std::memory_order_relaxed);
}

std::atomic<Error::StorageFunction> g_Storage{&StoreProcessError};

U32 Clamp(U32 code)
{
    return code < Error::Unknown ? code : static_cast<U32>(Error::Unknown);
}
} // namespace

Error* Error::ms_Instance = nullptr;

Error::Error()
{
    ms_Instance = this;
}

Error::~Error()
{
    ms_Instance = SingletonShutDownMark<Error>();
}

Error* Error::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(Error, ms_Instance);
    return ms_Instance;
}

void Error::Set(U32 code)
{
    GetInstance();
    U32 value = Clamp(code);
    g_Storage.load(std::memory_order_acquire)(false, &value);
}

U32 Error::Get()
{
    GetInstance();
    U32 value = Ok;
    g_Storage.load(std::memory_order_acquire)(true, &value);
    return value;
}

const char* Error::GetText(U32 code)
{
    if (code == nb_err_max)
        code = Get();
    return g_ErrorTexts[Clamp(code)];
}

Error::StorageFunction Error::SetStorageFunction(StorageFunction function)
{
    return g_Storage.exchange(function ? function : &StoreProcessError, std::memory_order_acq_rel);
}
} // namespace Vimble
