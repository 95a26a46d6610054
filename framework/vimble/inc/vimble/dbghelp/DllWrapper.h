// An optional shared library bound by name at run time: loads it, lets a
// derived class validate it, and finds its functions. Callers cope with a
// library or a function that is missing (null). Base of the debug-help
// binding; built and used on one thread, its handle usable from any.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class DllWrapper
{
public:
    // Unloaded.
    DllWrapper() = default;
    // Load(pPath, true).
    explicit DllWrapper(const char* pPath);
    // Frees the library when loaded.
    virtual ~DllWrapper();
    DllWrapper(const DllWrapper&) = delete;
    DllWrapper& operator=(const DllWrapper&) = delete;

    // Whether the library at pPath is one this wrapper can use; true here.
    virtual bool ValidateDLL(const char* pPath);

    // Loads the library (freeing one loaded before) and keeps it when
    // ValidateDLL accepts it. With report, a failure is printed on the error
    // channel.
    bool Load(const char* pPath, bool report);
    void Free();

    bool IsLoaded() const { return m_Module != nullptr; }
    void* GetHandle() const { return m_Module; }
    // The function's address; null when the library is not loaded or lacks it.
    void* GetProc(const char* pName) const;

protected:
    void* m_Module = nullptr;
};
} // namespace Vimble
