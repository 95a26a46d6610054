#include "support/DuelScope.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardEffectsXml.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/cardscontainer/CardHolder.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/quill/Quill_GameDescriptor.h"
#include "rulekeep/quill/Quill_MetaGameDescriptor.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/ParsedXml.h"

namespace RulekeepTest
{
DuelScope::DuelScope()
{
    Quill::Instance()->SetCallbackHandler(&m_Handler);
}

DuelScope::~DuelScope()
{
    for (Card* const card : m_Cards)
    {
        if (CardHolder* const zone = card->GetCardHolder())
            zone->GetAllCards().RemoveCard(card);
        if (BattlegroundPosition* const cell = card->GetBattlegroundPosition())
            cell->RemoveCard(card);
        if (Quill* const controller = Quill::GetExisting())
            controller->GetBattleground()->GetAllCards().RemoveCard(card);
        if (CardManager* const cards = CardManager::GetExisting())
            cards->GetCardInstances().RemoveCard(card);
    }
    for (Card* const card : m_Cards)
        QUILL_DELETE(card);
    for (CardHolder* const zone : m_Zones)
        QUILL_DELETE(zone);
    if (Quill* const controller = Quill::GetExisting())
        controller->SetCallbackHandler(nullptr);
}

void DuelScope::Keep(Card* card, EPlayers owner)
{
    card->SetOwner(owner);
    card->SetController(owner);
    m_Cards.push_back(card);
}

TargetInfo& DuelScope::AddStep(Card& card, const std::string& targetXml)
{
    const ParsedXml xml(targetXml);
    TargetInfoPtrList read;
    ParseTargetInfo(xml.Root(), &card, false, read);
    TargetInfoList& steps = card.GetTargetInfoList();
    steps.TakeAll(read);
    return *steps.GetIndex(steps.Size() - 1);
}

CardHolder& DuelScope::Zone(Cards::Location location, bool activeZone)
{
    m_Zones.push_back(QUILL_NEW(CardHolder, location, activeZone));
    return *m_Zones.back();
}

void DuelScope::StartDuel(Vimble::S32 authority, bool firstAI, bool secondAI)
{
    Quill& controller = Controller();
    controller.Init();
    const Vimble::S32 seed = 5;
    controller.InitRandomGenerator(&seed, &seed);
    Quill_GameDescriptor game;
    game.owner = Player_1;
    game.authority = authority;
    game.ai[Player_1] = firstAI;
    game.ai[Player_2] = secondAI;
    controller.NewGame(game, Quill_MetaGameDescriptor());
    // No deck: the players play with what a test gives them.
    controller.GetDebugConfig(true).SetDeckValidationEnabled(false);
    controller.LoadDecks(Player_Both);
    controller.StartMulliganPhase();
    for (const EPlayers player : {Player_1, Player_2})
    {
        controller.GetPlayer(player)->Mulligan(false, true, false);
        controller.GetPlayer(player)->Mulligan(true, false, false);
    }
    controller.StartGame();
}

Quill& DuelScope::Controller()
{
    return *Quill::Instance();
}

Battleground& DuelScope::Board()
{
    return *Quill::Instance()->GetBattleground();
}

Player& DuelScope::GetPlayer(EPlayers player)
{
    return *Quill::Instance()->GetPlayer(player);
}

void DuelScope::HoldTransactions()
{
    for (const EPlayers player : {Player_1, Player_2})
        GetPlayer(player).OnStartIterating();
}
} // namespace RulekeepTest
