#include "PeerLink.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace RulekeepDuel
{
namespace
{
using Clock = std::chrono::steady_clock;

void SetNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1)
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Waits until fd is ready for events or the deadline passes; false on the
// deadline. An error or hang-up counts as ready: the read or write says what
// it is.
bool WaitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd entry = {fd, events, 0};
        const int ready = poll(&entry, 1, left > 0 ? static_cast<int>(left) : 0);
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return ready != 0;
    }
}

// write, without the signal that a closed pipe or socket raises.
ssize_t WriteSome(int fd, const char* data, std::size_t size)
{
    const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
    if (sent >= 0 || errno != ENOTSOCK)
        return sent;
    return write(fd, data, size);
}
} // namespace

PeerLink::PeerLink(int readFd, int writeFd)
    : m_ReadFd(readFd)
    , m_WriteFd(writeFd)
{
    SetNonBlocking(m_ReadFd);
    SetNonBlocking(m_WriteFd);
}

PeerLink::Result PeerLink::Send(const std::string& line, std::chrono::milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    const std::string text = line + '\n';
    std::size_t done = 0;
    while (done < text.size())
    {
        const ssize_t written = WriteSome(m_WriteFd, text.data() + done, text.size() - done);
        if (written > 0)
        {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return Result::Closed;
        if (!WaitFor(m_WriteFd, POLLOUT, deadline))
            return Result::Silent;
    }
    return Result::Line;
}

PeerLink::Result PeerLink::Receive(std::string& line, std::chrono::milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;)
    {
        if (TakeBufferedLine(line))
            return Result::Line;
        if (m_Buffer.size() > MaxLineSize)
            return Result::TooLong;
        if (m_Closed)
            return Result::Closed;
        char chunk[4096];
        const ssize_t got = read(m_ReadFd, chunk, sizeof chunk);
        if (got > 0)
        {
            m_Buffer.append(chunk, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
        {
            // What came before the end is still taken, a line at a time.
            m_Closed = true;
            continue;
        }
        if (Clock::now() >= deadline || !WaitFor(m_ReadFd, POLLIN, deadline))
            return Result::Silent;
    }
}

bool PeerLink::TakeBufferedLine(std::string& line)
{
    const std::size_t end = m_Buffer.find('\n');
    // A line that outgrew the limit stays, and Receive refuses it.
    if (end == std::string::npos || end > MaxLineSize)
        return false;
    line.assign(m_Buffer, 0, end);
    m_Buffer.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}
} // namespace RulekeepDuel
