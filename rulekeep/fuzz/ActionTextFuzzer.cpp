// Fuzz target: action texts, the host's clicks as text (Quill_HandleAction):
// "click" or "rclick" and the tokens that name a card, a cell or an option.
// Each input is a duel of two built-in starter decks in which every line of
// the input, up to FuzzScope::MaxDuelLines, is one action of the side to play.
#include "FuzzScope.h"

#include "rulekeep/quill/Quill.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScope::StartStarterDuel();
    for (const std::string& line : FuzzScope::DuelLines(data, size))
    {
        if (Quill::GetExisting() == nullptr)
            break;
        Quill::GetExisting()->HandleAction(line.c_str(), nullptr);
    }
    FuzzScope::EndDuel();
    FuzzScope::CheckHeap();
    return 0;
}
