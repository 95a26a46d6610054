// Lists the entries of one disk folder, "." and ".." aside, in the order the
// system gives them: each entry becomes the iterator's path object (the
// folder's path text, a separator and the entry's name, resolved). Made by
// DiskDevice::OpenIterator, which hands it a clone of the folder's path
// object that the iterator owns. Used by one thread at a time.
#pragma once

#include "vimble/device/PathIterator.h"
#include "vimble/string/VimbleBasicString.h"

#include <dirent.h>

namespace Vimble
{
class DiskDevicePathIterator : public PathIterator
{
public:
    // pPath: the folder's path object, owned from now on. pPattern ('*' and
    // '?', case counts) chooses the names; null or empty for all.
    DiskDevicePathIterator(Path* pPath, const char* pPattern);
    ~DiskDevicePathIterator() override;
    DiskDevicePathIterator(const DiskDevicePathIterator&) = delete;
    DiskDevicePathIterator& operator=(const DiskDevicePathIterator&) = delete;

    void Next() override;
    bool IsValid() const override { return m_Valid; }

    // The system's error (errno) when the folder could not be opened or read;
    // 0 otherwise.
    int GetSystemError() const { return m_SystemError; }

private:
    // Moves to the next entry that matches; closes the search after the last.
    void Advance();
    void CloseSearch();

    bool m_Valid = false;
    // The folder's path text followed by a separator.
    VimbleStringA m_Folder;
    VimbleStringA m_Pattern;
    DIR* m_pSearch = nullptr;
    int m_SystemError = 0;
};
} // namespace Vimble
