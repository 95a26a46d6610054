#include "support/BuiltInDuel.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/dllsupport/dllext/QuillDuel.h"
#include "rulekeep/dllsupport/dllext/QuillEngine.h"
#include "rulekeep/dllsupport/dllext/QuillPlayer.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/quill/Quill_GameDescriptor.h"
#include "rulekeep/quill/Quill_MetaGameDescriptor.h"

namespace RulekeepTest
{
BuiltInDuel::BuiltInDuel(const char* firstDeck, const char* secondDeck, Vimble::S32 seed)
{
    Quill_InitEngine(false);
    Quill_InitPersistentManagers(".", nullptr, false);
    Quill_Init();
    Quill_InitRandomGenerator(&seed, &seed);
    Quill_GameDescriptor game;
    game.owner = Player_1;
    game.authority = Player_Both;
    Quill_MetaGameDescriptor meta;
    Quill_NewGame(&game, &meta);
    Quill_Player_SetDeck(Player_1, Quill_GetDataText(firstDeck));
    Quill_Player_SetDeck(Player_2, Quill_GetDataText(secondDeck));
}

bool BuiltInDuel::LoadDecks()
{
    return Quill_LoadDecks(Player_1) && Quill_LoadDecks(Player_2);
}

void BuiltInDuel::Start()
{
    LoadDecks();
    Quill_Game_StartMulliganPhase();
    for (const EPlayers player : {Player_1, Player_2})
    {
        Quill_Player_Mulligan(player, false, true);
        Quill_Player_Mulligan(player, true, false);
    }
    Quill_StartGame();
}

Card* BuiltInDuel::FindCard(EPlayers player, Cards::Location location, const std::string& name)
{
    Quill& controller = m_Duel.Controller();
    CardHolder* const zone = location == Cards::Loc_InPlay ? controller.GetBattleground()
                                                           : controller.GetPlayer(player)->GetCardHolder(location);
    const CardVector& cards = zone->GetAllCards();
    for (Vimble::U32 index = 0; index < cards.Size(); ++index)
    {
        Card* const card = cards[index];
        if (card->GetController() == player && name == card->GetName().CZar())
            return card;
    }
    return nullptr;
}

void BuiltInDuel::Click(const Card* card)
{
    const std::string action = "click c" + std::to_string(card->GetUniqueID());
    Quill_HandleAction(action.c_str(), card);
}
} // namespace RulekeepTest
