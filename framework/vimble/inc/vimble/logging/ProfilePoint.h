// A named place of the program that events are recorded for: the caller's
// full name ("A::B::C"), the short name after its last "::", its namespace
// and the hash of the full name, by which the profiler finds it. Created on
// demand by the profiler and freed by Reset; one thread.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble::EventProfiler
{
class ProfileNamespace;

class ProfilePoint
{
public:
    ProfilePoint(U32 hash, const char* pFullName, const char* pShortName, ProfileNamespace* pNamespace)
        : m_Hash(hash)
        , m_pFullName(pFullName)
        , m_pShortName(pShortName)
        , m_pNamespace(pNamespace)
    {
    }

    U32 GetHash() const { return m_Hash; }
    // The caller's text.
    const char* GetFullName() const { return m_pFullName; }
    // Inside the full name.
    const char* GetShortName() const { return m_pShortName; }
    ProfileNamespace* GetNamespace() const { return m_pNamespace; }

private:
    U32 m_Hash;
    const char* m_pFullName;
    const char* m_pShortName;
    ProfileNamespace* m_pNamespace;
};
} // namespace Vimble::EventProfiler
