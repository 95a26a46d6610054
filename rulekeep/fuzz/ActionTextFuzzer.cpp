// Fuzz target: action texts, the host's clicks as text (Quill_HandleAction):
// "click" or "rclick" and the tokens that name a card, a cell or an option.
// Each input is a duel of two built-in starter decks in which every line of
// the input is one action of the side to play.
#include "FuzzScope.h"

#include "rulekeep/quill/Quill.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string first = FuzzScope::DataText("starter1.txt");
    static const std::string second = FuzzScope::DataText("starter2.txt");
    FuzzScope::StartDuel(first.c_str(), second.c_str());
    const std::string text = FuzzScope::Text(data, size);
    size_t start = 0;
    while (start <= text.size() && Quill::GetExisting() != nullptr)
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        Quill::GetExisting()->HandleAction(text.substr(start, end - start).c_str(), nullptr);
        start = end + 1;
    }
    FuzzScope::EndDuel();
    return 0;
}
