// Lets a socket group reach the system handle of a socket of kind T (which
// offers GetHandle). A base without operations of its own.
#pragma once

namespace Vimble
{
class SocketGroup;

template <class T> class BerkeleySocketGroupMember
{
    friend class SocketGroup;

    int GetGroupHandle() const { return static_cast<const T&>(*this).GetHandle(); }
};
} // namespace Vimble
