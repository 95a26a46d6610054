// Link block of the intrusive double list: a public base of every element type
// that sits on a DList, with NBLIST link slots so that one element can be on
// NBLIST lists at once (one list per slot). A slot holds the successor and the
// predecessor, so the only element of a list reads as unlinked. Holds no lock;
// the owner of the lists serialises access.
#pragma once

#include "vimble/container/ListLinkBlock.h"
#include "vimble/core/Types.h"

namespace Vimble
{
template <class T, U32 LISTNB> class DList;

template <U32 NBLIST> class DListNode : public ListLinkBlock<2, NBLIST>
{
private:
    template <class T, U32 LISTNB> friend class DList;

    void*& Prev(U32 ListNb) { return this->m_link[1][ListNb]; }
    void* Prev(U32 ListNb) const { return this->m_link[1][ListNb]; }
};
} // namespace Vimble
