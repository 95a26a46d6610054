#include "ViewChecksum.h"

#include "Md5.h"

#include "rulekeep/dllsupport/dllext/QuillDuel.h"
#include "rulekeep/dllsupport/dllext/QuillGame.h"

#include <cstring>

namespace RulekeepDuel
{
std::string ViewChecksum::Of(EPlayers viewer)
{
    return OfText(Quill_Common_GetPlayerChecksumDebugInfo(viewer));
}

std::string ViewChecksum::OfLastSent()
{
    return OfText(Quill_GetLastChecksum());
}

std::string ViewChecksum::OfText(const char* text)
{
    if (text == nullptr)
        text = "";
    // A client's text opens with the machine's own player, which the two
    // sides of a duel see differently.
    static const char Originating[] = "\nOriginatingPlayer: ";
    if (std::strncmp(text, Originating, sizeof Originating - 1) == 0)
    {
        const char* const end = std::strchr(text + 1, '\n');
        text = end != nullptr ? end + 1 : text + std::strlen(text);
    }
    return Md5::Hex(text, std::strlen(text));
}
} // namespace RulekeepDuel
