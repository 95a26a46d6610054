// One component of a profile point's name ("A" and "B" of "A::B::C"): its
// name (kept in the profiler's string pool), the hash of that name, its parent
// and its child namespaces by hash. The root namespace is part of the
// profiler; the others are created on demand and freed by Reset. Built and
// read on the thread that processes the profiler's events.
#pragma once

#include "vimble/container/VimbleMap.h"

namespace Vimble::EventProfiler
{
class ProfileNamespace
{
public:
    // The root: no name, no parent.
    ProfileNamespace();
    ProfileNamespace(U32 hash, const char* pName, ProfileNamespace* pParent);
    // Frees the child namespaces.
    ~ProfileNamespace();
    ProfileNamespace(const ProfileNamespace&) = delete;
    ProfileNamespace& operator=(const ProfileNamespace&) = delete;

    U32 GetHash() const { return m_Hash; }
    const char* GetName() const { return m_pName; }
    ProfileNamespace* GetParent() const { return m_pParent; }

    // Null when no child has that hash.
    ProfileNamespace* FindChild(U32 hash) const;
    // Takes ownership of pChild (allocated with MemNew).
    void AddChild(ProfileNamespace* pChild);
    // Frees every namespace below this one.
    void ClearChildren();

private:
    U32 m_Hash = 0;
    const char* m_pName = "";
    ProfileNamespace* m_pParent = nullptr;
    VimbleMap<U32, ProfileNamespace*> m_Children;
};
} // namespace Vimble::EventProfiler
