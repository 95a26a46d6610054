// The operating system's name for a resolved disk-device path: the same text
// with every '\' as '/', and a pipe name ("\\.\pipe\<name>") as the FIFO
// <name> in the pipe folder. Made on the stack of one disk-device call.
#pragma once

#include <climits>

namespace Vimble
{
class NativePath
{
public:
    // A text too long for the system, or a pipe name that is no single name,
    // gives an empty name, which every system call refuses as missing.
    explicit NativePath(const char* pDevicePath);
    NativePath(const NativePath&) = delete;
    NativePath& operator=(const NativePath&) = delete;

    const char* Get() const { return m_Text; }

    static bool IsPipeName(const char* pDevicePath);

private:
    char m_Text[PATH_MAX];
};
} // namespace Vimble
