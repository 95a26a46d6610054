// A set of at most 64 socket handles, and a wait over up to three sets (read,
// write, error) that leaves in each only the handles that are ready. Offered
// by the framework; nothing in the system uses it yet. One thread at a time.
#pragma once

#include "vimble/network/BerkeleySocketGroupMember.h"
#include "vimble/network/Socket.h"

namespace Vimble
{
class SocketGroup
{
public:
    static constexpr U32 MaxHandles = 64;

    SocketGroup();
    SocketGroup(const SocketGroup&) = delete;
    SocketGroup& operator=(const SocketGroup&) = delete;

    void Clear() { m_pSet->m_Count = 0; }
    // False, and nothing changes, when the handle is held or 64 are.
    bool Add(int handle);
    template <class T> bool Add(const BerkeleySocketGroupMember<T>& socket) { return Add(socket.GetGroupHandle()); }
    // The later handles move down; false when the handle is not held.
    bool Remove(int handle);
    bool IsSet(int handle) const;
    template <class T> bool IsSet(const BerkeleySocketGroupMember<T>& socket) const
    {
        return IsSet(socket.GetGroupHandle());
    }
    U32 GetCount() const { return m_pSet->m_Count; }

    // Waits up to timeoutMs (Socket::NoTimeout: no limit) until a handle of
    // the groups (each may be null) is ready. True when one is; false with
    // the socket error TimedOut when the time ran out, or the system's error.
    static bool Select(SocketGroup* pRead, SocketGroup* pWrite, SocketGroup* pError, U32 timeoutMs,
                       U32* pSocketError = nullptr);

private:
    struct HandleSet
    {
        U32 m_Count;
        int m_Handles[MaxHandles];
    };

    HandleSet m_Storage;
    HandleSet* m_pSet;
};
} // namespace Vimble
