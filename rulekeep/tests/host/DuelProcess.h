// DuelProcess: the host tests' driver of the built rulekeep-duel as processes
// of their own. A process runs in a scratch folder of its own (the library's
// files land there and go with it), its output and error output captured,
// and a peer gets one end of a socket pair as descriptor 3 ("--peer-fd 3");
// the test holds the other end. PlayPeerDuel relays the lines of two peers
// through the test, which may change them on the way, within a time limit.
// Test thread only.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace RulekeepDuelTest
{
// A whole duel's bound in the host tests: its processes are killed past it.
constexpr std::chrono::seconds DuelLimit(300);

// A folder under the system's temporary folder, removed with what it holds.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    // The path of a file in the folder.
    std::string File(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

class DuelProcess
{
public:
    // The status of a process stopped at the time limit.
    static constexpr int Status_TimedOut = -1;

    // Starts rulekeep-duel with the arguments in folder; with a peer socket,
    // "--peer-fd 3" is the caller's to pass.
    DuelProcess(const std::vector<std::string>& arguments, const std::string& folder, bool peerSocket);
    // Kills the process when it still runs.
    ~DuelProcess();
    DuelProcess(const DuelProcess&) = delete;
    DuelProcess& operator=(const DuelProcess&) = delete;

    // The test's end of the peer socket (-1 without one).
    int PeerFd() const { return m_PeerFd; }
    // Closes the test's end of the peer socket.
    void ClosePeer();
    // Reads what the process wrote since the last call; false once its
    // output ended.
    bool ReadOutput();
    int OutputFd() const { return m_OutFd; }
    // Waits for the process to end, reading its output, until the deadline;
    // then kills it and answers Status_TimedOut. The exit status otherwise
    // (128 + the signal for a process ended by one).
    int Wait(std::chrono::steady_clock::time_point deadline);

    const std::string& Output() const { return m_Output; }
    // The error output, for a failure's message.
    std::string Errors() const;

private:
    pid_t m_Pid = -1;
    int m_PeerFd = -1;
    int m_OutFd = -1;
    std::string m_ErrorFile;
    std::string m_Output;
    int m_Status = Status_TimedOut;
};

// Changes a line on its way to the side `to` (0 for Player_1, 1 for
// Player_2); number counts the lines sent to that side, from 1.
using Tamper = std::function<void(int to, std::size_t number, std::string& line)>;

struct PeerDuel
{
    // Indexed by side: the exit status, the output, the lines it received
    // (as relayed, after any change).
    int m_Status[2] = {DuelProcess::Status_TimedOut, DuelProcess::Status_TimedOut};
    std::string m_Output[2];
    std::string m_Errors[2];
    std::vector<std::string> m_Received[2];
};

// Plays a peer-to-peer duel of two processes in folder, each with
// "--peer 1|2 --peer-fd 3" and the arguments (argumentsOf adds a side's
// own), relaying their lines through tamper (null: unchanged). Both are
// killed at the time limit.
PeerDuel PlayPeerDuel(const std::vector<std::string>& arguments, const std::string& folder, const Tamper& tamper,
                      std::chrono::seconds limit,
                      const std::function<std::vector<std::string>(int side)>& argumentsOf = nullptr);

// The line of an output that begins with prefix, empty when there is none.
std::string LineStartingWith(const std::string& output, const std::string& prefix);
} // namespace RulekeepDuelTest
