#include "rulekeep/dllsupport/dllext/QuillPlayer.h"

#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"

namespace
{
// The player of Player_1 or Player_2; another value is reported by the
// controller and answers null.
Player* PlayerOf(EPlayers player)
{
    return Quill::Instance()->GetPlayer(player);
}
} // namespace

void Quill_Player_SetDeck(EPlayers player, const char* deckText)
{
    if (Player* const owner = PlayerOf(player))
        owner->SetDeck(deckText);
}

const Deck& Quill_Player_GetDeck(EPlayers player)
{
    // Another value is reported; the host gets the first player's deck.
    const Player* const owner = PlayerOf(player);
    return owner ? owner->GetDeck() : PlayerOf(Player_1)->GetDeck();
}

bool Quill_Player_ValidateDeckSet(EPlayers player, const char* setName)
{
    const Player* const owner = PlayerOf(player);
    return owner != nullptr && owner->GetDeck().ValidateSet(setName);
}

bool Quill_Player_ValidateDeckMaxCardTemplateCount(EPlayers player, Vimble::S32 max)
{
    const Player* const owner = PlayerOf(player);
    return owner != nullptr && owner->GetDeck().ValidateDeckMaxCardTemplateCount(max);
}

bool Quill_Player_ValidateDeckMaxGameplayCardTypeCount(EPlayers player, Vimble::S32 max)
{
    const Player* const owner = PlayerOf(player);
    return owner != nullptr && owner->GetDeck().ValidateDeckMaxCardGameplayTypeCount(max);
}

void Quill_Player_Mulligan(EPlayers player, bool keep, bool start)
{
    Quill::Instance()->Mulligan(player, keep, start);
}

bool Quill_Player_IsMulliganStarted(EPlayers player)
{
    const Player* const owner = PlayerOf(player);
    return owner != nullptr && owner->IsMulliganStarted();
}

bool Quill_Player_IsMulliganDone(EPlayers player)
{
    const Player* const owner = PlayerOf(player);
    return owner != nullptr && owner->IsMulliganDone();
}

void Quill_Player_SetMulliganChoiceDone(EPlayers player, bool done)
{
    if (Player* const owner = PlayerOf(player))
        owner->SetMulliganChoiceDone(done);
}

bool Quill_Player_IsIPad(EPlayers player)
{
    const Player* const owner = PlayerOf(player);
    return owner != nullptr && owner->IsIPad();
}

bool Quill_Player_GetSurvivedArmageddon(EPlayers player)
{
    const Player* const owner = PlayerOf(player);
    return owner != nullptr && owner->GetSurvivedArmageddon();
}

void Quill_Player_SetAI(EPlayers player, bool ai)
{
    if (Player* const owner = PlayerOf(player))
        owner->SetAi(ai);
}

void Quill_Player_ProcessAI()
{
    Quill* const controller = Quill::Instance();
    controller->SetProcessingAI(true);
    if (Player* const active = PlayerOf(controller->GetCurrentPlayer()))
        active->ProcessAI();
    controller->SetProcessingAI(false);
}

void Quill_Player_GenerateRandomInput()
{
    Quill* const controller = Quill::Instance();
    const Vimble::S32 authority = controller->GetAuthority();
    if (authority == Quill::Authority_Both)
    {
        PlayerOf(Player_1)->GenerateRandomInput();
        PlayerOf(Player_2)->GenerateRandomInput();
    }
    else if (Player* const decider = PlayerOf(static_cast<EPlayers>(authority)))
        decider->GenerateRandomInput();
}
