// CardChecksumInfo: one record of the state checksum that both sides of a
// duel compare: ten signed 32-bit words, 40 bytes without padding, for one
// card as a player may know it, or for one player (its zone sizes, resources
// and hero levels in the same words). The host reads a vector of them as one
// block of bytes, so the layout is part of the interface.
#pragma once

#include "rulekeep/card/GP_CARD_ID.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/EPlayers.h"
#include "vimble/core/Types.h"

#include <cstddef>

class Card;

struct QUILL_API CardChecksumInfo
{
    // All ten words 0.
    CardChecksumInfo();
    // The record of card as viewer may know it (FillCardChecksumInfo).
    CardChecksumInfo(const Card* card, EPlayers viewer);

    Vimble::S32 m_iCost;
    Vimble::S32 m_iAttack;
    Vimble::S32 m_iRetaliate;
    Vimble::S32 m_iRemainingHP;
    Vimble::S32 m_iMaxHP;
    Vimble::U32 m_iUniqueID;
    GP_CARD_ID m_gameplayID;
    Vimble::S32 m_iColumn;
    Vimble::S32 m_iLine;
    Vimble::U32 m_iParentUniqueID;
};

static_assert(sizeof(CardChecksumInfo) == 40, "a checksum record is ten 32-bit words");
static_assert(offsetof(CardChecksumInfo, m_iUniqueID) == 20 && offsetof(CardChecksumInfo, m_gameplayID) == 24 &&
                  offsetof(CardChecksumInfo, m_iParentUniqueID) == 36,
              "the checksum record's words keep their places");

// Fills a fresh record (all 0) with what viewer may know of card: only the
// id of a card in a hand of another owner, only the hit points of a hero,
// else id, cost, a unit's combat values, gameplay id, board cell and parent.
// The id is the client-side one on the server side with reveal on.
QUILL_API void FillCardChecksumInfo(CardChecksumInfo& item, const Card* card, EPlayers viewer);
