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
#include "vimble/string/StrFormat.h"

#include <cstdarg>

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

// Writes the readable dump into a string. Each plain append to the
// framework's string takes a new block for the whole text, so the dump
// reserves room by doubling and appends within it.
class DumpWriter
{
public:
    explicit DumpWriter(VimbleStringA& text)
        : m_Text(text)
    {
    }

    void Add(const char* piece)
    {
        const U32 length = Vimble::Zar::StringLength(piece);
        const U32 needed = m_Text.Length() + length;
        if (needed > m_Reserved)
        {
            m_Reserved = needed > 2 * m_Reserved ? needed : 2 * m_Reserved;
            m_Text.Reserve(m_Reserved);
        }
        m_Text.AppendCount(piece, length);
    }

    // The dump's lines are short: each piece fits the buffer whole.
    void Format(const char* format, ...) QUILL_PRINTF_FORMAT(2, 3)
    {
        char piece[PieceSize];
        va_list arguments;
        va_start(arguments, format);
        Vimble::Zar::VFormatBuffer(piece, PieceSize, format, arguments);
        va_end(arguments);
        Add(piece);
    }

private:
    static constexpr U32 PieceSize = 256;

    VimbleStringA& m_Text;
    U32 m_Reserved = 0;
};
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
    DumpWriter dump(text);
    if (IsClientSide())
        dump.Format("\nOriginatingPlayer: Player_%d\n", static_cast<S32>(m_OwnerPlayer));
    dump.Format("  OwnerPlayer_%d\n  CurrentPlayer: Player_%d\n  Opponent: Player_%d\n", static_cast<S32>(viewer),
                static_cast<S32>(m_CurrentPlayer), static_cast<S32>(GetOpponentOfCurrentPlayer()));
    for (const EPlayers side : {Player_1, Player_2})
    {
        const CardChecksumInfo record = GetPlayerChecksumRecord(side);
        dump.Format("\n[Player %d]\nHand : %d\nLibrary : %d\nGraveyard : %d\nResources : %d\nMight : %d\nMagic : "
                    "%d\nDestiny : %d\n",
                    static_cast<S32>(side), record.m_iAttack, record.m_iRetaliate, record.m_iRemainingHP,
                    record.m_iMaxHP, record.m_iLine, record.m_iColumn, static_cast<S32>(record.m_iParentUniqueID));
    }
    const CardVector* lists[CardListCount];
    GetChecksumCardLists(viewer, lists);
    for (U32 list = 0; list < CardListCount; ++list)
    {
        dump.Add(CardListHeaders[list]);
        for (U32 index = 0; index < lists[list]->Size(); ++index)
        {
            const CardChecksumInfo record((*lists[list])[index], viewer);
            dump.Format("Cost(%d) Att(%d) Ret(%d) Hp(%d/%d) Id(%d) GPId(%d) Col(%d) Line(%d) Parent(%d)\n",
                        record.m_iCost, record.m_iAttack, record.m_iRetaliate, record.m_iRemainingHP,
                        record.m_iMaxHP, static_cast<S32>(record.m_iUniqueID),
                        static_cast<S32>(record.m_gameplayID.GetValue()), record.m_iColumn, record.m_iLine,
                        static_cast<S32>(record.m_iParentUniqueID));
        }
    }
}
