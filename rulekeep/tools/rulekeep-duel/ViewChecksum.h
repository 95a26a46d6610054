// ViewChecksum: the hash that travels beside a command line sent with the
// state checksum, and that the other side compares with its own. It is the
// MD5 of the library's readable checksum of one player's view (its records,
// field by field, and the active player), without the line that names the
// machine it was made on, so that both sides hash the same text for the same
// view. Rules thread only.
#pragma once

#include "rulekeep/player/EPlayers.h"

#include <string>

namespace RulekeepDuel
{
class ViewChecksum
{
public:
    // The viewer's view of the duel as it stands.
    static std::string Of(EPlayers viewer);
    // The view that the last command sent with a checksum carried, taken
    // before it executed (valid inside OnSendCommand).
    static std::string OfLastSent();
    // The hash of a readable checksum.
    static std::string OfText(const char* text);
};
} // namespace RulekeepDuel
