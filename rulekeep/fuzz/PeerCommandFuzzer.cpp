// Fuzz target: game command lines executed as the other side's, a server's or
// a replay's (Quill_ReceiveCommand): each input is a duel of two built-in
// starter decks in which every line of the input, up to
// FuzzScope::MaxDuelLines, is executed in turn.
#include "FuzzScope.h"

#include "rulekeep/network/GameNetwork.h"
#include "rulekeep/quill/Quill.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScope::StartStarterDuel();
    for (const std::string& line : FuzzScope::DuelLines(data, size))
    {
        if (Quill::GetExisting() == nullptr)
            break;
        GameNetwork::Instance()->ExecuteCommand(line.c_str());
    }
    FuzzScope::EndDuel();
    FuzzScope::CheckHeap();
    return 0;
}
