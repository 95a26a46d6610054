// The controller's state checksum: the records of what one player can see,
// and their readable dump.
#include "rulekeep/quill/Quill.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/cardscontainer/EventsCardHolder.h"
#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/typesdef/CardChecksumInfo.h"
#include "rulekeep/typesdef/FormatToString.h"

using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
constexpr const char* SourceFile = "quill/quill";
constexpr U32 CardListCount = 6;

// The headers of the six card lists in the dump ("CurrentPlayer" is the viewer).
const char* const CardListHeaders[CardListCount] = {
    "\n[Hand CurrentPlayer]\n",      "\n[Battleground]\n",           "\n[Events]\n",
    "\n[Hand Opponent]\n",           "\n[Graveyard CurrentPlayer]\n", "\n[Graveyard Opponent]\n",
};

VimbleStringA& Append(VimbleStringA& text, const char* format, S32 value)
{
    VimbleStringA piece;
    text += FormatToString(piece, format, value);
    return text;
}
} // namespace

bool Quill::CheckChecksumViewer(EPlayers viewer)
{
    if (viewer == Player_Invalid || (viewer != Player_1 && viewer != Player_2))
    {
        GameplayReport::AssertFailed("player != Player_Invalid", SourceFile, __LINE__, "Invalid player");
        return false;
    }
    if (m_pPlayers[viewer] == nullptr || m_pEventsCardHolder == nullptr || m_pBattleground == nullptr)
    {
        GameplayReport::AssertFailed("m_Players[player] != 0 && m_EventsCardHolder != 0 && m_Battleground != 0",
                                     SourceFile, __LINE__, "Game is not ready for the checksum.");
        return false;
    }
    return true;
}

void Quill::GetChecksumCardLists(EPlayers viewer, const CardVector* lists[CardListCount])
{
    Player* const own = GetPlayer(viewer);
    Player* const other = GetPlayer(GetOtherPlayer(viewer));
    lists[0] = &own->GetHand().GetAllCards();
    lists[1] = &GetBattleground()->GetAllCards();
    lists[2] = &GetEvents()->GetAllCards();
    lists[3] = &other->GetHand().GetAllCards();
    lists[4] = &own->GetGraveyard().GetAllCards();
    lists[5] = &other->GetGraveyard().GetAllCards();
}

CardChecksumInfo Quill::GetPlayerChecksumRecord(EPlayers side)
{
    Player* const player = GetPlayer(side);
    CardChecksumInfo record;
    record.m_iCost = side;
    record.m_iAttack = static_cast<S32>(player->GetHand().GetCount());
    record.m_iRetaliate = static_cast<S32>(player->GetLibrary().GetCount());
    record.m_iRemainingHP = static_cast<S32>(player->GetGraveyard().GetCount());
    record.m_iMaxHP = player->GetResources();
    if (const CardHero* const hero = GetBattleground()->GetHeroCard(side))
    {
        Cards::Level levels;
        hero->GetCurrentLevels(levels);
        // Magic before Might.
        record.m_iColumn = levels[Resource_Magic];
        record.m_iLine = levels[Resource_Might];
        record.m_iParentUniqueID = static_cast<U32>(levels[Resource_Destiny]);
    }
    return record;
}

void Quill::GetPlayerChecksumInfo(EPlayers viewer, Vector<CardChecksumInfo>& records)
{
    records.Clear();
    if (!CheckChecksumViewer(viewer))
        return;
    records.PushBack(GetPlayerChecksumRecord(Player_1));
    records.PushBack(GetPlayerChecksumRecord(Player_2));
    const CardVector* lists[CardListCount];
    GetChecksumCardLists(viewer, lists);
    for (const CardVector* const list : lists)
    {
        for (U32 index = 0; index < list->Size(); ++index)
        {
            const Card* const card = (*list)[index];
            records.PushBack(CardChecksumInfo(card, viewer));
            if (card->IsKnown(viewer) && !card->IsCardBeRevealed())
                GameplayReport::Warning("Calculating checksum with known unrevealed card");
        }
    }
}

void Quill::GetPlayerChecksumDebugInfo(EPlayers viewer, VimbleStringA& text)
{
    text = VimbleStringA();
    if (!CheckChecksumViewer(viewer))
        return;
    VimbleStringA piece;
    if (IsClientSide())
        text += FormatToString(piece, "\nOriginatingPlayer: Player_%d\n", static_cast<S32>(m_OwnerPlayer));
    text += FormatToString(piece, "  OwnerPlayer_%d\n  CurrentPlayer: Player_%d\n  Opponent: Player_%d\n",
                           static_cast<S32>(viewer), static_cast<S32>(m_CurrentPlayer),
                           static_cast<S32>(GetOpponentOfCurrentPlayer()));
    for (const EPlayers side : {Player_1, Player_2})
    {
        const CardChecksumInfo record = GetPlayerChecksumRecord(side);
        Append(text, "\n[Player %d]\n", side);
        Append(text, "Hand : %d\n", record.m_iAttack);
        Append(text, "Library : %d\n", record.m_iRetaliate);
        Append(text, "Graveyard : %d\n", record.m_iRemainingHP);
        Append(text, "Resources : %d\n", record.m_iMaxHP);
        Append(text, "Might : %d\n", record.m_iLine);
        Append(text, "Magic : %d\n", record.m_iColumn);
        Append(text, "Destiny : %d\n", static_cast<S32>(record.m_iParentUniqueID));
    }
    const CardVector* lists[CardListCount];
    GetChecksumCardLists(viewer, lists);
    for (U32 list = 0; list < CardListCount; ++list)
    {
        text += CardListHeaders[list];
        for (U32 index = 0; index < lists[list]->Size(); ++index)
        {
            const CardChecksumInfo record((*lists[list])[index], viewer);
            Append(text, "Cost(%d) ", record.m_iCost);
            Append(text, "Att(%d) ", record.m_iAttack);
            Append(text, "Ret(%d) ", record.m_iRetaliate);
            text += FormatToString(piece, "Hp(%d/%d) ", record.m_iRemainingHP, record.m_iMaxHP);
            Append(text, "Id(%d) ", static_cast<S32>(record.m_iUniqueID));
            Append(text, "GPId(%d) ", static_cast<S32>(record.m_gameplayID.GetValue()));
            Append(text, "Col(%d) ", record.m_iColumn);
            Append(text, "Line(%d) ", record.m_iLine);
            Append(text, "Parent(%d)\n", static_cast<S32>(record.m_iParentUniqueID));
        }
    }
}
