#include "vimble/network/SocketGroup.h"

#include "SocketErrors.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <vector>

namespace Vimble
{
SocketGroup::SocketGroup()
    : m_Storage{}
    , m_pSet(&m_Storage)
{
}

bool SocketGroup::Add(int handle)
{
    if (IsSet(handle) || m_pSet->m_Count >= MaxHandles)
        return false;
    m_pSet->m_Handles[m_pSet->m_Count++] = handle;
    return true;
}

bool SocketGroup::Remove(int handle)
{
    int* const pEnd = m_pSet->m_Handles + m_pSet->m_Count;
    int* const pFound = std::find(m_pSet->m_Handles, pEnd, handle);
    if (pFound == pEnd)
        return false;
    std::copy(pFound + 1, pEnd, pFound);
    --m_pSet->m_Count;
    return true;
}

bool SocketGroup::IsSet(int handle) const
{
    const int* const pBegin = m_pSet->m_Handles;
    const int* const pEnd = pBegin + m_pSet->m_Count;
    return std::find(pBegin, pEnd, handle) != pEnd;
}

bool SocketGroup::Select(SocketGroup* pRead, SocketGroup* pWrite, SocketGroup* pError, U32 timeoutMs,
                         U32* pSocketError)
{
    struct Role
    {
        SocketGroup* m_pGroup;
        short m_Events;
        short m_Ready;
    };
    const Role roles[] = {{pRead, POLLIN, POLLIN | POLLHUP | POLLERR},
                          {pWrite, POLLOUT, POLLOUT | POLLHUP | POLLERR},
                          {pError, POLLPRI, POLLPRI | POLLERR}};
    std::vector<pollfd> entries;
    for (const Role& role : roles)
    {
        for (U32 i = 0; role.m_pGroup && i < role.m_pGroup->GetCount(); ++i)
            entries.push_back({role.m_pGroup->m_pSet->m_Handles[i], role.m_Events, 0});
    }
    const int result = PollFor(entries.data(), entries.size(), timeoutMs);
    const U32 socketError = result == 0 ? Socket::TimedOut : result < 0 ? MapSocketError(errno) : Socket::NoError;
    if (pSocketError)
        *pSocketError = socketError;
    if (result <= 0)
        return false;

    // Each group keeps only its handles that are ready.
    std::size_t entry = 0;
    for (const Role& role : roles)
    {
        if (!role.m_pGroup)
            continue;
        HandleSet& set = *role.m_pGroup->m_pSet;
        U32 kept = 0;
        for (U32 i = 0; i < set.m_Count; ++i, ++entry)
        {
            if (entries[entry].revents & role.m_Ready)
                set.m_Handles[kept++] = set.m_Handles[i];
        }
        set.m_Count = kept;
    }
    return true;
}
} // namespace Vimble
