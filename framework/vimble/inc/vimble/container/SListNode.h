// Link block of the intrusive single list: a public base of every element type
// that sits on an SList, one successor link per slot, so an element can be on
// NBLIST lists at once and may carry other containers' link blocks as well. The
// tail of a list has no successor and so reads as unlinked. Holds no lock; the
// owner of the lists serialises access.
#pragma once

#include "vimble/container/ListLinkBlock.h"
#include "vimble/core/Types.h"

namespace Vimble
{
template <class T, U32 LISTNB> class SList;

template <U32 NBLIST> class SListNode : public ListLinkBlock<1, NBLIST>
{
private:
    template <class T, U32 LISTNB> friend class SList;
};
} // namespace Vimble
