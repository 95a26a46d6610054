// Lists the entries of a folder: opened by the device manager's OpenIterator,
// each entry is a path object, Next moves on and IsValid tells whether an entry
// is current. Closed with CloseIterator. Used by one thread at a time.
#pragma once

namespace Vimble
{
class Path;

class PathIteratorInterface
{
public:
    virtual ~PathIteratorInterface() = default;
    // The path object of the current entry.
    virtual Path* GetPath() = 0;
    virtual void Next() = 0;
    virtual bool IsValid() const { return false; }

protected:
    PathIteratorInterface() = default;
    PathIteratorInterface(const PathIteratorInterface&) = default;
    PathIteratorInterface& operator=(const PathIteratorInterface&) = default;
};
} // namespace Vimble
