// Holds the open file of a file stream: either a file it opened itself through
// the device manager (and closes again), or a file it was given, owned or not.
// Belongs to its stream's thread.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class File;

class FileHolder
{
public:
    explicit FileHolder(U32 defaultMode = 0)
        : m_DefaultMode(defaultMode)
    {
    }
    // Closes an owned file still held.
    ~FileHolder();
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;

    // Closes what is held, then opens pFileName (mode 0: the default mode) and
    // owns it; false when it could not be opened.
    bool Open(const char* pFileName, U32 mode = 0);
    // Holds pFile when it was opened with every bit of mode (0: the default
    // mode), closing what was held; otherwise false (Unsupported) and nothing changes.
    bool Attach(File* pFile, bool owns, U32 mode = 0);
    // Closes an owned file through the device manager (its answer); forgets
    // one that is not owned.
    bool Close();

    File* GetFile() const { return m_pFile; }
    bool IsOpen() const { return m_pFile != nullptr; }
    bool OwnsFile() const { return m_Owned; }
    U32 GetDefaultMode() const { return m_DefaultMode; }
    void SetDefaultMode(U32 mode) { m_DefaultMode = mode; }

private:
    File* m_pFile = nullptr;
    bool m_Owned = false;
    U32 m_DefaultMode;
};
} // namespace Vimble
