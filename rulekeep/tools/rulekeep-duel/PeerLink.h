// PeerLink: rulekeep-duel's connection to the other process of a peer-to-peer
// duel, over descriptors that the parent made (a socket both ways, or a pipe
// each way). It carries text lines ending in "\n", never waits longer than
// it is told, and refuses a line longer than MaxLineSize. It owns nothing:
// the descriptors are the process's. Writing to a pipe whose reader is gone
// raises SIGPIPE, which a process with a pipe to its peer ignores (as
// rulekeep-duel does); a socket's answer is an error. Single-threaded.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace RulekeepDuel
{
class PeerLink
{
public:
    static constexpr std::size_t MaxLineSize = 64 * 1024;

    enum class Result
    {
        Line,    // a whole line was taken
        Closed,  // the other side closed its end, or the connection failed
        Silent,  // nothing complete came in the time given
        TooLong, // more than MaxLineSize bytes without a line end
    };

    // Switches both descriptors to non-blocking operation.
    PeerLink(int readFd, int writeFd);

    // Writes the line and a line end within the time given.
    Result Send(const std::string& line, std::chrono::milliseconds timeout);
    // The next line (without its line end, "\n" or "\r\n"), waiting at most the time given;
    // a zero timeout only takes what has already arrived.
    Result Receive(std::string& line, std::chrono::milliseconds timeout);

private:
    // Moves a whole line from the buffer into line.
    bool TakeBufferedLine(std::string& line);

    int m_ReadFd;
    int m_WriteFd;
    // Bytes received and not yet taken as lines.
    std::string m_Buffer;
    bool m_Closed = false;
};
} // namespace RulekeepDuel
