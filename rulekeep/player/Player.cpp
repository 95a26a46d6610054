#include "rulekeep/player/Player.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardmodifiers/CardModifier.h"
#include "rulekeep/card/cardmodifiers/CardModifierList.h"
#include "rulekeep/card/cardmodifiers/CardModifier_GlobalEffect.h"
#include "rulekeep/card/cardscontainer/EventsCardHolder.h"
#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/dllsupport/QuillClock.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/missions/Mission.h"
#include "rulekeep/missions/MissionManager.h"
#include "rulekeep/network/GameNetwork.h"
#include "rulekeep/network/GenericGameCommand.h"
#include "rulekeep/player/ClickInfo.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/tutorials/TutorialManager.h"
#include "rulekeep/typesdef/Damage.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"
#include "rulekeep/typesdef/TypeHelper.h"

#include <climits>

using Vimble::F32;
using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
constexpr const char* SourceFile = "player/player";

// The computer player's wait after each decision: [1000, 1500) ms.
constexpr S32 AIDelayLow = 1000;
constexpr S32 AIDelayHigh = 1500;

template <class Zone> void DeleteZone(Zone*& zone)
{
    if (zone == nullptr)
        return;
    zone->DeleteAll();
    QUILL_DELETE(zone);
    zone = nullptr;
}

// The bits a player's zones take, in the order they are tested.
constexpr Cards::Location ZoneBits[] = {Cards::Loc_Library, Cards::Loc_Hand, Cards::Loc_Graveyard, Cards::Loc_Events,
                                        Cards::Loc_InPlay};

bool HasBit(Cards::Location location, Cards::Location bit)
{
    return (static_cast<S32>(location) & static_cast<S32>(bit)) != 0;
}
} // namespace

Player::Player()
    : GameEntity(Priority_Player)
    , m_bDeckValid(true)
    , m_ePlayer(Player_Invalid)
    , m_bIsCurrent(false)
    , m_ePhase(PlayerPhase_NotStarted)
    , m_bAI(false)
    , m_uAITimerStart(0)
    , m_uAIDelay(InitialAIDelay)
    , m_bTabletLayout(false)
    , m_bMulliganStarted(false)
    , m_bMulliganDone(false)
    , m_bMulliganChoiceDone(false)
    , m_bMulliganResult(false)
    , m_bTransactionsRunning(false)
    , m_iGameEntityManagerIsIterating(0)
    , m_pHand(QUILL_NEW(Hand))
    , m_pLibrary(QUILL_NEW(Library))
    , m_pGraveyard(QUILL_NEW(Graveyard))
    , m_pBattleground(nullptr)
    , m_pEvents(nullptr)
    , m_pCurrentlyExecutedTransaction(nullptr)
    , m_iResources(0)
    , m_iResourcesProduction(0)
    , m_uCurrentTurn(0)
    , m_bExtraTurn(false)
    , m_uTotalTimePlayedMs(0)
    , m_uTurnStart(0)
    , m_iNbTurns(0)
    , m_CardsPlayedPerType{}
    , m_iMaxCombatDamageDone(0)
    , m_iTotalHeroDamageDealt(0)
    , m_iTotalDamageDealtToCreatures(0)
    , m_iTotalDamageBlocked(0)
    , m_iTotalKilledCreature(0)
    , m_iResourcesGainedThisTurn(0)
    , m_iAdditionalDraws(0)
    , m_uTurnTimeoutCounter(0)
    , m_uLastTimedOutTurn(0)
    , m_bEndTurnForced(false)
    , m_iForcedOption(-1)
    , m_iAIHandDecisions(0)
    , m_bSurvivedArmageddon(false)
    , m_uRandomInputTurn(0)
    , m_uRandomInputRepeats(0)
{
    // A side hears the game events of its duel from the start, like its zones.
    SetActive(true);
}

Player::~Player()
{
    // The deck's hero is the side's; its other cards belong to the zones that
    // hold them.
    const bool side = m_ePlayer == Player_1 || m_ePlayer == Player_2;
    CardHero* const hero = m_pBattleground && side ? m_pBattleground->GetHeroCard(m_ePlayer) : nullptr;
    if (hero != nullptr && m_DeckList.Contains(hero))
    {
        m_pBattleground->GetAllCards().RemoveCard(hero);
        m_pBattleground->SetHero(m_ePlayer, nullptr);
        QUILL_DELETE(hero);
    }
    m_DeckList.Clear();
    for (PlayerTransaction* transaction : m_Transactions)
        QUILL_DELETE(transaction);
    m_Transactions.Clear();
    DeleteZone(m_pHand);
    DeleteZone(m_pLibrary);
    DeleteZone(m_pGraveyard);
}

Player* Player::GetOtherPlayer(const Player* player)
{
    Quill* const controller = Quill::GetExisting();
    return controller && player ? controller->GetPlayer(GetOtherPlayer(player->GetPlayerID())) : nullptr;
}

U32 Player::Now() const
{
    return QuillClock::Now();
}

// [Identity] ----------------------------------------------------------------

void Player::SetPlayer(EPlayers player)
{
    m_ePlayer = player;
    for (CardHolder* const zone : {static_cast<CardHolder*>(m_pHand), static_cast<CardHolder*>(m_pLibrary),
                                   static_cast<CardHolder*>(m_pGraveyard)})
    {
        if (zone != nullptr)
            zone->SetPlayer(player);
    }
}

// [Zones] -------------------------------------------------------------------

CardHolder* Player::GetCardHolder(Cards::Location location)
{
    CardHolder* const zones[] = {m_pLibrary, m_pHand, m_pGraveyard, m_pEvents, m_pBattleground};
    for (U32 index = 0; index < std::size(ZoneBits); ++index)
    {
        if (HasBit(location, ZoneBits[index]))
            return zones[index];
    }
    QUILL_ERROR(SourceFile, "Trying to get an invalid cardholder.");
    return nullptr;
}

const CardHolder* Player::GetCardHolder(Cards::Location location) const
{
    if (location == Cards::Loc_Banish)
        return nullptr;
    return const_cast<Player*>(this)->GetCardHolder(location);
}

CardHolder* Player::GetCardHolder(Zones::Zone zone)
{
    switch (zone)
    {
    case Zones::Zone_Battleground:
    case Zones::Zone_Hero:
        return m_pBattleground ? m_pBattleground : Quill::GetCurrentBattleground();
    case Zones::Zone_Events:
        return m_pEvents ? m_pEvents : (Quill::GetExisting() ? Quill::GetExisting()->GetEvents() : nullptr);
    case Zones::Zone_Graveyard:
        return m_pGraveyard;
    case Zones::Zone_Hand:
        return m_pHand;
    case Zones::Zone_Library:
        return m_pLibrary;
    default:
        return nullptr;
    }
}

bool Player::AddCard(Card* card, Cards::Location location, bool toBottom)
{
    constexpr S32 Supported = Cards::Loc_Library | Cards::Loc_Hand | Cards::Loc_Graveyard | Cards::Loc_InPlay;
    if ((static_cast<S32>(location) & Supported) == 0)
        QUILL_ERROR(SourceFile, "Player move card to an unsupported destination.");
    if (HasBit(location, Cards::Loc_Library))
    {
        m_pLibrary->AddCard(card, toBottom);
        card->SetKnowledge(Player_Both, false);
        card->NeedUpdate();
        return true;
    }
    if (HasBit(location, Cards::Loc_Hand))
    {
        m_pHand->AddCard(card, toBottom);
        return true;
    }
    if (HasBit(location, Cards::Loc_Graveyard))
    {
        PutCardToGraveyard(card, toBottom);
        return true;
    }
    if (HasBit(location, Cards::Loc_InPlay))
        QUILL_ERROR(SourceFile, "Trying to move an unsupported type of card directly InPlay");
    return false;
}

void Player::PutCardToGraveyard(Card* card, bool atFront)
{
    if (card == nullptr || m_pGraveyard == nullptr)
        return;
    if (card->GetOwner() != m_ePlayer)
        GameplayReport::AssertFailed("pCard->GetOwner() == m_ePlayer", SourceFile, __LINE__,
                                     "A card goes to the graveyard of another owner");
    if (card->GetLocation() == Cards::Loc_Graveyard || card->GetInGraveyardTransition())
        return;
    card->SetInGraveyardTransition(true);
    GameEntityManager* const entities = GameEntityManager::Instance();
    if (entities != nullptr)
        entities->OnPreCardToGraveyard(card);
    Quill::Instance()->GetCallbackHandler()->CardPutIntoGraveyard(card);
    m_pGraveyard->AddCard(card, atFront);
    if (entities != nullptr)
        entities->OnPostCardToGraveyard(card);
    card->SetInGraveyardTransition(false);
}

void Player::DrawFromLibrary(bool bringToTop, U32 uniqueID)
{
    if (HasGlobalEffect(CardModifier_GlobalEffect::CantDraw))
        return;
    Card* const card = m_pLibrary->DrawCard(bringToTop, uniqueID);
    if (card != nullptr)
    {
        m_pHand->AddCard(card, false);
        if (GameEntityManager* const entities = GameEntityManager::Instance())
            entities->OnPostDraw(card);
        return;
    }
    const MissionManager* const missions = MissionManager::GetExisting();
    const Mission* const encounter = missions ? missions->GetActiveEncounter() : nullptr;
    if (encounter == nullptr || !encounter->HasTutorial())
        DamageHeroWhenNoLibCard();
}

void Player::DamageHeroWhenNoLibCard()
{
    Quill* const controller = Quill::GetExisting();
    CardHero* const hero = controller ? controller->GetBattleground()->GetHeroCard(m_ePlayer) : nullptr;
    if (hero == nullptr)
        return;
    Damage damage(1, Damage::None, hero);
    DoDamage(damage);
    hero->NeedUpdate();
}

void Player::DoDamage(Damage& damage)
{
    Quill* const controller = Quill::GetExisting();
    CardHero* const hero = controller ? controller->GetBattleground()->GetHeroCard(m_ePlayer) : nullptr;
    if (hero != nullptr && hero->GetDamageableComponent() != nullptr)
        hero->GetDamageableComponent()->TakeDamage(damage);
}

// [Resources] ----------------------------------------------------------------

void Player::SetResources(S32 resources)
{
    m_iResources = resources > 0 ? resources : 0;
    if (const Quill* const controller = Quill::GetExisting())
        controller->GetCallbackHandler()->SetResources(m_ePlayer, static_cast<U32>(m_iResources),
                                                       static_cast<U32>(m_iResourcesProduction));
}

bool Player::HasGlobalEffect(S32 globalEffect) const
{
    Quill* const controller = Quill::GetExisting();
    return controller != nullptr &&
           controller->GetBattleground()->PlayerHasGlobalEffectModifier(
               m_ePlayer, static_cast<CardModifier_GlobalEffect::GlobalEffect>(globalEffect), nullptr);
}

S32 Player::GetMaxResourcesGain() const
{
    S32 maximum = INT_MAX;
    Quill* const controller = Quill::GetExisting();
    const CardHero* const hero = controller ? controller->GetBattleground()->GetHeroCard(m_ePlayer) : nullptr;
    if (hero == nullptr)
        return maximum;
    Vector<const CardModifier*> limits;
    hero->GetEffectiveModifiers().GetGlobalEffects(CardModifier_GlobalEffect::LimitResources, nullptr, limits);
    for (const CardModifier* const modifier : limits)
    {
        const CardModifier_GlobalEffect* const limit = modifier->GetModifier_GlobalEffect();
        if (limit == nullptr)
        {
            GameplayReport::AssertFailed("pMod", SourceFile, __LINE__, "Invalid Global Effect");
            continue;
        }
        const S32 value = limit->GetValue().GetIntValue();
        maximum = value < maximum ? value : maximum;
    }
    return maximum;
}

void Player::IncreaseResources(IntOperator change)
{
    const bool supply = m_ePhase == PlayerPhase_Supply;
    if (supply && (HasGlobalEffect(CardModifier_GlobalEffect::SkipResources) || m_bExtraTurn))
        return;
    S32 changed = m_iResources;
    change.Apply(changed);
    if (HasGlobalEffect(CardModifier_GlobalEffect::CantGainResources) && changed > m_iResources)
        return;
    if (supply && HasGlobalEffect(CardModifier_GlobalEffect::LimitResources))
    {
        S32 gain = changed - m_iResources;
        if (gain > 0)
        {
            const S32 left = GetMaxResourcesGain() - m_iResourcesGainedThisTurn;
            gain = gain < left ? gain : left;
            SetResources(m_iResources + gain);
            m_iResourcesGainedThisTurn += gain;
            return;
        }
    }
    SetResources(changed);
}

void Player::IncreaseResourcesProduction(IntOperator change)
{
    Quill* const controller = Quill::GetExisting();
    const CardHero* const hero = controller ? controller->GetBattleground()->GetHeroCard(m_ePlayer) : nullptr;
    if (m_ePhase == PlayerPhase_Supply && hero != nullptr &&
        hero->HasGlobalEffect(CardModifier_GlobalEffect::SkipResources, nullptr))
        return;
    change.Apply(m_iResourcesProduction);
    if (m_iResourcesProduction < 0)
        m_iResourcesProduction = 0;
    SetResources(GetResources());
}

bool Player::CanPayAdditionalCost(const CardUnit* unit) const
{
    if (!unit)
        return false;
    const TargetInfoList& steps = unit->GetDeployTargetInfoList();
    for (U32 index = 0; index < steps.Size(); ++index)
    {
        const TargetInfo* const step = steps.GetIndex(index);
        if (step->IsAdditionalCost() && !step->HasPotentialValidInput(m_ePlayer, false))
            return false;
    }
    return true;
}

void Player::PayCost(S32 cost)
{
    if (!CanPayCost(cost))
        GameplayReport::AssertFailed("CanPayCost(iCost)", SourceFile, __LINE__, "The cost is above the resources");
    SetResources(m_iResources - cost);
}

void Player::UnpayCost(S32 cost)
{
    SetResources(m_iResources + cost);
}

void Player::SupplyStep()
{
    if (!HasGlobalEffect(CardModifier_GlobalEffect::KeepResources) && !m_bExtraTurn)
        SetResources(0);
    IncreaseResourcesProduction(IntOperator(1));
    if (!HasGlobalEffect(CardModifier_GlobalEffect::SkipResources) && !m_bExtraTurn)
    {
        S32 gain = m_iResourcesProduction;
        if (HasGlobalEffect(CardModifier_GlobalEffect::HalfResources))
            gain /= 2;
        const S32 left = GetMaxResourcesGain() - m_iResourcesGainedThisTurn;
        gain = gain < left ? gain : left;
        SetResources(m_iResources + gain);
        m_iResourcesGainedThisTurn += gain;
    }
    DrawFromLibrary(false, 0);
}

// [Counters and statistics] --------------------------------------------------

void Player::IncrementCardPlayedCounter(Card* card)
{
    m_CardsPlayedThisTurn.AddCard(card);
    ++m_CardsPlayedPerType[TypeHelper::GetCardTypeIndex(card->GetType())];
}

void Player::DecrementCardPlayedCounter(Card* card)
{
    if (m_CardsPlayedThisTurn.Contains(card))
        m_CardsPlayedThisTurn.RemoveCard(card);
    else
        GameplayReport::AssertFailed("it != m_CardsPlayedThisTurn.End()", SourceFile, __LINE__,
                                     "A card is missing in the CardsPlayedThisTurn list.");
    --m_CardsPlayedPerType[TypeHelper::GetCardTypeIndex(card->GetType())];
}

void Player::CardPlayed(Card* card)
{
    if (GameEntityManager* const entities = GameEntityManager::Instance())
        entities->OnPostPlay(card, m_ePlayer);
    QuillCallbackHandler* const host = Quill::Instance()->GetCallbackHandler();
    host->Effect(card, card, m_ePlayer, Effect_CardPlayed);
    host->CardPlayed(card);
    if (card != nullptr)
        m_CardPlayHistory.PushBack(
            CardPlayInfo(card->GetGameplayID().GetValue(), card->GetType(), card->GetRarity(), card->GetFaction()));
}

void Player::CardUsed(Card* card, PlayerTransaction::TransactionType type)
{
    QuillCallbackHandler* const host = Quill::Instance()->GetCallbackHandler();
    host->Effect(card, card, m_ePlayer, Effect_CardUsed);
    host->CardUsed(card, type);
}

void Player::CardInGraveyard(Card* card)
{
    m_CardsInGraveyardThisTurn.AddCard(card);
}

namespace
{
// The cards of the list that pass the filter, each from the side of player.
S32 CountPassing(const CardVector& cards, const CardFilter& filter, EPlayers player)
{
    S32 count = 0;
    for (U32 index = 0; index < cards.Size(); ++index)
    {
        const Card* const card = cards[index];
        const Targets::Side side = card->GetController() == player ? Targets::Side_Friendly : Targets::Side_Enemy;
        if (filter.IsCardValid(card, side))
            ++count;
    }
    return count;
}
} // namespace

S32 Player::GetCardInGraveyardThisTurn(const CardFilter& filter) const
{
    return CountPassing(m_CardsInGraveyardThisTurn, filter, m_ePlayer);
}

S32 Player::GetCardPlayedThisTurn(const CardFilter& filter) const
{
    return CountPassing(m_CardsPlayedThisTurn, filter, m_ePlayer);
}

S32 Player::GetTotalCardPlayed(Cards::Type mask) const
{
    S32 total = 0;
    for (S32 row = 0; row < Cards::CardTypeRowCount; ++row)
    {
        if ((TypeHelper::GetCardTypeByIndex(row) & mask) != Cards::Type_None)
            total += m_CardsPlayedPerType[row];
    }
    return total;
}

S32 Player::GetLife() const
{
    Quill* const controller = Quill::GetExisting();
    return controller ? controller->GetBattleground()->GetRemainingHP(m_ePlayer) : 0;
}

S32 Player::GetRelativeHeroDamageDealt() const
{
    Quill* const controller = Quill::GetExisting();
    const CardHero* const hero = controller ? controller->GetBattleground()->GetHeroCard(m_ePlayer) : nullptr;
    return hero ? hero->GetMaxHP() - hero->GetRemainingHP() : 0;
}

// [Clocks] -------------------------------------------------------------------

U32 Player::GetCurrentTurnElapsedTimeMS() const
{
    return Now() - m_uTurnStart;
}

U32 Player::GetCurrentTurnElapsedTime() const
{
    const F32 seconds = static_cast<F32>(GetCurrentTurnElapsedTimeMS()) / 1000.0f + 0.5f;
    return static_cast<U32>(seconds);
}

U32 Player::GetDuelTimeLeft() const
{
    const Quill* const controller = Quill::GetExisting();
    const bool current = controller && controller->GetCurrentPlayer() == m_ePlayer;
    const U32 turnPart = current ? GetCurrentTurnElapsedTime() : 0;
    const U32 pastPart = static_cast<U32>(GetTotalTimePlayed());
    const U32 used = pastPart + turnPart;
    const U32 limit = controller ? controller->GetDuelTimeoutDelay() : 0;
    GameplayReport::NetworkTrace(" Player::GetDuelTimeLeft() Player_%d currentTurnPlayTime = %d, PastPlayedTime = %f, "
                                 "duelTimeoutDelay=%d\n",
                                 static_cast<S32>(m_ePlayer), static_cast<S32>(turnPart),
                                 static_cast<double>(GetTotalTimePlayed()), static_cast<S32>(limit));
    return used < limit ? limit - used : 0;
}

bool Player::IsTurnTimeoutReached(U32 extraSeconds) const
{
    const Quill* const controller = Quill::GetExisting();
    if (controller == nullptr || !controller->IsUsingTurnTimeout())
        return false;
    return controller->GetTurnTimeoutDelay() + extraSeconds < GetCurrentTurnElapsedTime();
}

bool Player::IsTurnTimeoutWarningReached() const
{
    const Quill* const controller = Quill::GetExisting();
    if (controller == nullptr || !controller->IsUsingTurnTimeout())
        return false;
    return controller->GetTurnTimeoutDelay() - controller->GetTurnTimeoutWarningDelay() < GetCurrentTurnElapsedTime();
}

bool Player::IsDuelTimeoutReached() const
{
    const Quill* const controller = Quill::GetExisting();
    return controller != nullptr && controller->IsUsingDuelTimeout() && GetDuelTimeLeft() == 0;
}

void Player::Cheat_SetTurnRemainingTime(U32 seconds)
{
    const Quill* const controller = Quill::GetExisting();
    if (controller == nullptr || controller->GetAuthority() != Quill::Authority_Both)
        return;
    m_uTurnStart = Now() - (controller->GetTurnTimeoutDelay() - seconds) * 1000;
}

void Player::IncreaseTurnTimeoutCounter()
{
    if (m_uCurrentTurn <= m_uLastTimedOutTurn)
        return;
    m_uLastTimedOutTurn = m_uCurrentTurn;
    ++m_uTurnTimeoutCounter;
}

// [Computer player] ----------------------------------------------------------

bool Player::IsAIReady() const
{
    return Now() - m_uAITimerStart > m_uAIDelay;
}

void Player::ProcessAI()
{
    const TutorialManager* const tutorials = TutorialManager::GetExisting();
    if (!m_bAI || m_ePhase == PlayerPhase_OtherPlayersTurn || (tutorials && tutorials->GetScriptedMode()) ||
        !IsAIReady())
        return;
    // The evaluation of cards, targets and positions joins with the computer
    // player's scoring; until then no card is ever worth playing, and a side
    // without a decision ends its turn.
    AiDecisionCallback(nullptr, true);
}

void Player::AiDecisionCallback(const ClickInfo* click, bool endOfTurn)
{
    if (click == nullptr && !endOfTurn)
        return;
    m_uAITimerStart = Now();
    if (RandomGenerator* const random = RandomGenerator::Instance())
        m_uAIDelay = static_cast<U32>(random->RandInt(AIDelayLow, AIDelayHigh));
    Quill* const controller = Quill::Instance();
    if (endOfTurn)
    {
        controller->HandleAction("nextphase", nullptr);
        return;
    }
    GenericGameCommand command;
    command.AddParameter("ClickInfo");
    command.AddParameter(controller->GetCurrentPlayer());
    command.AddParameter(*click);
    if (GameNetwork* const network = GameNetwork::Instance())
        network->AddCommand(&command, false);
}

// [Game events] ----------------------------------------------------------------

void Player::OnGameStart()
{
    if (GameEntityManager* const entities = GameEntityManager::Instance())
        entities->OnPlayerStart(m_ePlayer);
    for (S32& count : m_CardsPlayedPerType)
        count = 0;
    m_uTotalTimePlayedMs = 0;
    m_iNbTurns = 0;
    m_uAITimerStart = Now();
}

void Player::OnPreTurnBegin()
{
    m_uAITimerStart = Now();
    const Quill* const controller = Quill::GetExisting();
    m_bIsCurrent = controller && controller->GetCurrentPlayer() == m_ePlayer;
    m_CardsInGraveyardThisTurn.Clear();
    if (!m_bIsCurrent)
        return;
    m_CardsPlayedThisTurn.Clear();
    m_iResourcesGainedThisTurn = 0;
}

void Player::OnTurnBegin(U32 timeStamp)
{
    if (!m_bIsCurrent)
        return;
    m_uTurnStart = timeStamp != 0 ? timeStamp : Now();
    if (m_bAI)
    {
        m_uAITimerStart = Now();
        if (RandomGenerator* const random = RandomGenerator::Instance())
            m_uAIDelay = static_cast<U32>(random->RandInt(AIDelayLow, AIDelayHigh));
    }
    ++m_uCurrentTurn;
    ++m_iNbTurns;
    m_iAIHandDecisions = 0;
}

void Player::OnPreSupplyPhase()
{
    if (m_bIsCurrent)
        SupplyStep();
}

void Player::OnMulliganPhaseBegin()
{
    m_uTurnStart = Now();
    m_uTotalTimePlayedMs = 0;
    if (m_ePlayer == Player_2)
        IncreaseResourcesProduction(IntOperator(1));
    SetResources(GetResources());
}

void Player::OnPostDamage(Card* source, Damage& dealt, Damage& incoming, Card* damaged)
{
    if (damaged == nullptr)
        return;
    const bool heroTarget = damaged->GetType() == Cards::Type_Hero;
    const bool ownSource = source != nullptr && source->GetController() == m_ePlayer;
    if (!heroTarget && !damaged->IsAlive() && ownSource)
        ++m_iTotalKilledCreature;
    // A damage without a source counts nothing more.
    if (source == nullptr)
        return;
    if (!ownSource)
    {
        if (heroTarget)
            m_iTotalDamageBlocked += incoming.GetAmount() - dealt.GetAmount();
        else if (incoming.HasFlag(Damage::Attack))
            m_iTotalDamageBlocked += incoming.GetAmount();
        return;
    }
    if (damaged->GetController() != m_ePlayer && dealt.HasFlag(Damage::Combat) &&
        dealt.GetAmount() > m_iMaxCombatDamageDone)
        m_iMaxCombatDamageDone = dealt.GetAmount();
    if (damaged->GetController() == m_ePlayer)
        return;
    if (!heroTarget)
    {
        m_iTotalDamageDealtToCreatures += dealt.GetAmount();
        return;
    }
    m_iTotalHeroDamageDealt += dealt.GetAmount();
    const DamageableCardComponent* const health = damaged->GetDamageableComponent();
    if (!damaged->IsAlive() && health != nullptr)
        m_iTotalHeroDamageDealt += health->GetMaxHP() - health->GetDamage();
    if (const Card* const dealer = dealt.GetSource())
        m_DamageHistory.PushBack(DamageInfo(static_cast<U32>(dealt.GetAmount()), dealer->GetGameplayID().GetValue(),
                                            dealer->GetType(), dealer->GetRarity(), dealer->GetFaction(),
                                            dealer->GetOwner(), dealer->GetController()));
}

void Player::OnStartIterating()
{
    ++m_iGameEntityManagerIsIterating;
}

void Player::OnStopIterating()
{
    --m_iGameEntityManagerIsIterating;
    if (m_iGameEntityManagerIsIterating < 0)
        GameplayReport::AssertFailed("m_iGameEntityManagerIsIterating >= 0", SourceFile, __LINE__,
                                     "A broadcast ended that never began");
    if (m_iGameEntityManagerIsIterating == 0)
        DoTransactions();
}
