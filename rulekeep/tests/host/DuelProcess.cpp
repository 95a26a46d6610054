#include "DuelProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace RulekeepDuelTest
{
namespace
{
using Clock = std::chrono::steady_clock;

// The descriptor a peer's socket gets in the process.
constexpr int ChildPeerFd = 3;

int MillisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// The complete lines of buffer, taken out of it.
std::vector<std::string> TakeLines(std::string& buffer)
{
    std::vector<std::string> lines;
    for (std::size_t end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n'))
    {
        lines.push_back(buffer.substr(0, end));
        buffer.erase(0, end + 1);
    }
    return lines;
}

void SendAll(int fd, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();)
    {
        const ssize_t sent = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        // A process that went away takes nothing more; its end says why.
        if (sent <= 0)
            return;
        done += static_cast<std::size_t>(sent);
    }
}
} // namespace

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "rulekeep-duel-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
        m_Path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    if (!m_Path.empty())
        std::filesystem::remove_all(m_Path, ignored);
}

DuelProcess::DuelProcess(const std::vector<std::string>& arguments, const std::string& folder, bool peerSocket)
{
    static int ms_Started = 0;
    m_ErrorFile = folder + "/errors-" + std::to_string(getpid()) + "-" + std::to_string(++ms_Started) + ".txt";
    int out[2] = {-1, -1};
    int peer[2] = {-1, -1};
    if (pipe2(out, O_CLOEXEC) != 0 ||
        (peerSocket && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, peer) != 0))
        return;
    std::vector<std::string> argv = {RULEKEEP_DUEL_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    m_Pid = fork();
    if (m_Pid == 0)
    {
        // The child: only what exec needs, then the program.
        const int errors = open(m_ErrorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (chdir(folder.c_str()) != 0 || dup2(out[1], STDOUT_FILENO) < 0 || errors < 0 ||
            dup2(errors, STDERR_FILENO) < 0 || (peerSocket && dup2(peer[1], ChildPeerFd) < 0))
            _exit(127);
        execv(pointers[0], pointers.data());
        _exit(127);
    }
    close(out[1]);
    m_OutFd = out[0];
    if (peerSocket)
    {
        close(peer[1]);
        m_PeerFd = peer[0];
    }
}

DuelProcess::~DuelProcess()
{
    if (m_Pid > 0)
    {
        kill(m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
    }
    ClosePeer();
    if (m_OutFd >= 0)
        close(m_OutFd);
}

void DuelProcess::ClosePeer()
{
    if (m_PeerFd >= 0)
        close(m_PeerFd);
    m_PeerFd = -1;
}

bool DuelProcess::ReadOutput()
{
    if (m_OutFd < 0)
        return false;
    char chunk[4096];
    const ssize_t got = read(m_OutFd, chunk, sizeof chunk);
    if (got > 0)
    {
        m_Output.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
    if (got < 0 && errno == EINTR)
        return true;
    close(m_OutFd);
    m_OutFd = -1;
    return false;
}

int DuelProcess::Wait(Clock::time_point deadline)
{
    while (m_OutFd >= 0)
    {
        pollfd entry = {m_OutFd, POLLIN, 0};
        if (poll(&entry, 1, MillisecondsUntil(deadline)) == 0)
            break;
        ReadOutput();
    }
    while (m_Pid > 0)
    {
        int status = 0;
        const pid_t ended = waitpid(m_Pid, &status, WNOHANG);
        if (ended == m_Pid)
        {
            m_Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            m_Pid = -1;
            break;
        }
        if (Clock::now() >= deadline)
        {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
            m_Pid = -1;
            m_Status = Status_TimedOut;
            break;
        }
        usleep(10 * 1000);
    }
    return m_Status;
}

std::string DuelProcess::Errors() const
{
    std::ifstream file(m_ErrorFile);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

PeerDuel PlayPeerDuel(const std::vector<std::string>& arguments, const std::string& folder, const Tamper& tamper,
                      std::chrono::seconds limit, const std::function<std::vector<std::string>(int side)>& argumentsOf)
{
    const Clock::time_point deadline = Clock::now() + limit;
    std::vector<std::unique_ptr<DuelProcess>> sides;
    for (int side = 0; side < 2; ++side)
    {
        std::vector<std::string> own = {"--peer", std::to_string(side + 1), "--peer-fd", std::to_string(ChildPeerFd)};
        own.insert(own.end(), arguments.begin(), arguments.end());
        if (argumentsOf)
        {
            const std::vector<std::string> more = argumentsOf(side);
            own.insert(own.end(), more.begin(), more.end());
        }
        sides.push_back(std::make_unique<DuelProcess>(own, folder, true));
    }

    PeerDuel duel;
    std::string pending[2];
    // Relays until both processes closed their sockets and their output.
    for (;;)
    {
        std::vector<pollfd> entries;
        std::vector<int> roles; // side * 2 + 0 for the socket, + 1 for the output
        for (int side = 0; side < 2; ++side)
        {
            if (sides[side]->PeerFd() >= 0)
            {
                entries.push_back({sides[side]->PeerFd(), POLLIN, 0});
                roles.push_back(side * 2);
            }
            if (sides[side]->OutputFd() >= 0)
            {
                entries.push_back({sides[side]->OutputFd(), POLLIN, 0});
                roles.push_back(side * 2 + 1);
            }
        }
        if (entries.empty() || poll(entries.data(), entries.size(), MillisecondsUntil(deadline)) <= 0)
            break;
        for (std::size_t index = 0; index < entries.size(); ++index)
        {
            if (entries[index].revents == 0)
                continue;
            const int side = roles[index] / 2;
            if (roles[index] % 2 == 1)
            {
                sides[side]->ReadOutput();
                continue;
            }
            DuelProcess& other = *sides[1 - side];
            char chunk[4096];
            const ssize_t got = read(sides[side]->PeerFd(), chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
            {
                // The side is done: so is its connection to the other.
                sides[side]->ClosePeer();
                if (other.PeerFd() >= 0)
                    shutdown(other.PeerFd(), SHUT_WR);
                continue;
            }
            pending[side].append(chunk, static_cast<std::size_t>(got));
            for (std::string& line : TakeLines(pending[side]))
            {
                const int to = 1 - side;
                if (tamper)
                    tamper(to, duel.m_Received[to].size() + 1, line);
                duel.m_Received[to].push_back(line);
                if (other.PeerFd() >= 0)
                    SendAll(other.PeerFd(), line + "\n");
            }
        }
    }
    for (int side = 0; side < 2; ++side)
    {
        duel.m_Status[side] = sides[side]->Wait(deadline);
        duel.m_Output[side] = sides[side]->Output();
        duel.m_Errors[side] = sides[side]->Errors();
    }
    return duel;
}

std::string LineStartingWith(const std::string& output, const std::string& prefix)
{
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);)
    {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return line;
    }
    return "";
}
} // namespace RulekeepDuelTest
