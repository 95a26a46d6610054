// The base of the devices' folder iterators: it holds the path object of the
// current entry, which the derived iterator sets (and owns, if it wants to).
// Used by one thread at a time.
#pragma once

#include "vimble/device/PathIteratorInterface.h"

namespace Vimble
{
class PathIterator : public PathIteratorInterface
{
public:
    ~PathIterator() override = default;
    Path* GetPath() override { return m_pPath; }
    const Path* GetPath() const { return m_pPath; }
    bool IsValid() const override { return false; }

protected:
    PathIterator() = default;

    Path* m_pPath = nullptr;
};
} // namespace Vimble
