// rulekeep-duel: plays one duel of the rules library without a screen (see
// DuelHost) and prints its command lines and its end.
#include "DuelHost.h"
#include "DuelOptions.h"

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
    DuelHost host(std::cout, std::cerr);
    return host.Run(options);
}
