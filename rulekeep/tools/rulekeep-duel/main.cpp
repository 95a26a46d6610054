// rulekeep-duel: plays one duel of the rules library without a screen (see
// DuelHost) and prints its command lines and its end.
#include "DuelHost.h"
#include "DuelOptions.h"

#include <csignal>
#include <fcntl.h>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace RulekeepDuel;
    DuelOptions options;
    std::string error;
    if (!ParseDuelOptions(std::vector<std::string>(argv + 1, argv + argc), options, error))
    {
        std::cerr << "rulekeep-duel: " << error << '\n' << DuelUsage();
        return DuelHost::Exit_Error;
    }
    if (options.m_Help)
    {
        std::cout << DuelUsage();
        return 0;
    }
    if (options.m_Peer != 0)
    {
        for (const int fd : {options.m_PeerReadFd, options.m_PeerWriteFd})
        {
            if (fcntl(fd, F_GETFD) == -1)
            {
                std::cerr << "rulekeep-duel: --peer-fd " << fd << " is not an open descriptor\n";
                return DuelHost::Exit_Error;
            }
        }
        // A peer that goes away is an answer of the connection, not a signal.
        std::signal(SIGPIPE, SIG_IGN);
    }
    DuelHost host(std::cout, std::cerr);
    return host.Run(options);
}
