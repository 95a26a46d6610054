// Player: one side of a duel, made by the controller. For now it holds the
// side's id, its hand, library and graveyard (owned, their cards freed with
// the player), the cards it put into its graveyard this turn, its phase,
// whether the computer drives it, its turn count, its resources and resource
// production (each change reported to the host), the statistics that the
// match reward reads, and the stack of its open transactions (the top runs
// first; for now they are only made and queued). Its clocks, the running of
// its transactions and the events that count the statistics join with the
// controller. Hears game events after the cards and before the default
// entities. Rules thread only.
#pragma once

#include "rulekeep/card/CardVector.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/player/CardPlayInfo.h"
#include "rulekeep/player/DamageInfo.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/IntOperator.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

class Card;
class CardFilter;
class CardHolder;
class CardUnit;
class Graveyard;
class Hand;
class Library;
class PlayerTransaction;
class TargetInfoList;

class Player : public GameEntity
{
public:
    // Player_2 for Player_1, Player_1 for any other value.
    static EPlayers GetOtherPlayer(EPlayers player) { return player == Player_1 ? Player_2 : Player_1; }

    Player();
    // Frees the cards of the hand, library and graveyard, the zones and the
    // open transactions.
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The side; its zones take it as their player.
    void SetPlayer(EPlayers player);
    EPlayers GetPlayerID() const { return m_ePlayer; }
    bool IsAI() const { return m_bAI; }
    void SetAi(bool ai) { m_bAI = ai; }
    // The phase of the player's turn (5 the action phase, 3 and 4 the supply
    // phase, 7 the end of the turn, 8 while the other player plays).
    Vimble::S32 GetPhase() const { return m_iPhase; }
    void SetPhase(Vimble::S32 phase) { m_iPhase = phase; }
    // The player had a creature when it played Armageddon.
    bool HasSurvivedArmageddon() const { return m_bSurvivedArmageddon; }
    void SetSurvivedArmageddon(bool survived) { m_bSurvivedArmageddon = survived; }

    // [Zones]
    Hand& GetHand() { return *m_pHand; }
    Library& GetLibrary() { return *m_pLibrary; }
    Graveyard& GetGraveyard() { return *m_pGraveyard; }
    // The hand, library or graveyard; null for another location.
    CardHolder* GetCardHolder(Cards::Location location);
    // The zone of a target's zone bit: the board for Battleground and Hero,
    // the shared events zone, this side's graveyard, hand or library; null
    // for any other bit.
    CardHolder* GetCardHolder(Zones::Zone zone);
    // The card goes to this side's graveyard, told to the entities before
    // (OnPreCardToGraveyard) and after (OnPostCardToGraveyard) and to the
    // host; nothing for a card already there or on its way. A card of another
    // owner is reported and still comes.
    void PutCardToGraveyard(Card* card, bool atFront);
    // Notes a card put into the graveyard this turn.
    void CardInGraveyard(Card* card);
    const CardVector& GetCardsInGraveyardThisTurn() const { return m_CardsInGraveyardThisTurn; }
    // The cards put into the graveyard (played) this turn that pass the
    // filter, as Friendly when this player controls them, else as Enemy.
    Vimble::S32 GetCardInGraveyardThisTurn(const CardFilter& filter) const;
    Vimble::S32 GetCardPlayedThisTurn(const CardFilter& filter) const;
    // Notes a card played this turn (the play of a card records it).
    void CardPlayedThisTurn(Card* card);
    const CardVector& GetCardsPlayedThisTurn() const { return m_CardsPlayedThisTurn; }

    // [Transactions]
    bool HasCurrentTransaction() const { return !m_Transactions.IsEmpty(); }
    // The top of the stack, or null.
    PlayerTransaction* GetCurrentTransaction() const;
    // The transaction being carried out, or null.
    PlayerTransaction* GetCurrentlyExecutedTransaction() const { return m_pCurrentlyExecutedTransaction; }
    void SetCurrentlyExecutedTransaction(PlayerTransaction* transaction)
    {
        m_pCurrentlyExecutedTransaction = transaction;
    }
    // A new play transaction of this player for card with the given steps;
    // null when it cannot be allocated. The caller queues it.
    PlayerTransaction* CreateTransaction(Card* card, TargetInfoList* targetInfos, bool triggered);
    // Pushes it on the stack; the player owns it from then on.
    void AddTransaction(PlayerTransaction* transaction);
    const Vector<PlayerTransaction*>& GetTransactions() const { return m_Transactions; }
    // Every open transaction deals the unit no attack damage (prevented) or
    // passes it over (evaded).
    void PreventAttack(const CardUnit* unit);
    void EvadeAttack(const CardUnit* unit);
    // The open transaction of card nearest the top of the stack, or null.
    PlayerTransaction* GetTransactionForCard(const Card* card) const;

    // [Turns] An extra turn follows this one (the controller passes the turn
    // with it; until then it only marks the turn).
    void GainExtraTurn() { m_bExtraTurn = true; }
    bool HasExtraTurn() const { return m_bExtraTurn; }
    // The side is current from the start of a turn that is its own.
    void OnPreTurnBegin() override;
    // When current: one more turn begun, counted twice (this side's turns and
    // the duel's).
    void OnTurnBegin(Vimble::U32 timeStamp) override;
    bool IsCurrent() const { return m_bIsCurrent; }
    Vimble::U32 GetCurrentTurn() const { return m_uCurrentTurn; }
    Vimble::S32 GetNbTurns() const { return m_iNbTurns; }

    // [Resources] Neither goes below 0; every change reaches the host's
    // SetResources with both values.
    Vimble::S32 GetResources() const { return m_iResources; }
    // The operator applied to the resources.
    void IncreaseResources(IntOperator change);
    // The resources cover cost.
    bool CanPayCost(Vimble::S32 cost) const { return m_iResources >= cost; }
    // Each step of the unit's additional cost can still be answered by this
    // player.
    bool CanPayAdditionalCost(const CardUnit* unit) const;
    void SetResources(Vimble::S32 resources);
    Vimble::S32 GetResourcesProduction() const { return m_iResourcesProduction; }
    void IncreaseResourcesProduction(IntOperator change);

    // [Statistics]
    Vimble::S32 GetMaxCombatDamageDone() const { return m_iMaxCombatDamageDone; }
    Vimble::S32 GetTotalHeroDamageDealt() const { return m_iTotalHeroDamageDealt; }
    Vimble::S32 GetTotalDamageDealtToCreatures() const { return m_iTotalDamageDealtToCreatures; }
    Vimble::S32 GetTotalDamageBlocked() const { return m_iTotalDamageBlocked; }
    Vimble::S32 GetTotalKilledCreature() const { return m_iTotalKilledCreature; }
    // The cards played of every type row that shares a bit with mask.
    Vimble::S32 GetTotalCardPlayed(Cards::Type mask) const;
    // Seconds.
    Vimble::F32 GetTotalTimePlayed() const { return static_cast<Vimble::F32>(m_uTotalTimePlayedMs) / 1000.0f; }
    const Vector<DamageInfo>& GetDamageHistory() const { return m_DamageHistory; }
    const Vector<CardPlayInfo>& GetCardPlayHistory() const { return m_CardPlayHistory; }
    // The remaining hit points of the side's hero; 0 without a hero.
    Vimble::S32 GetLife() const;

private:
    EPlayers m_ePlayer;
    bool m_bIsCurrent;
    Vimble::S32 m_iResources;
    Vimble::S32 m_iResourcesProduction;
    Vimble::U32 m_uCurrentTurn;
    Vimble::U32 m_uTotalTimePlayedMs;
    Vimble::S32 m_iNbTurns;
    Vimble::S32 m_CardsPlayedPerType[Cards::CardTypeRowCount];
    Vimble::S32 m_iMaxCombatDamageDone;
    Vimble::S32 m_iTotalHeroDamageDealt;
    Vimble::S32 m_iTotalDamageDealtToCreatures;
    Vimble::S32 m_iTotalDamageBlocked;
    Vimble::S32 m_iTotalKilledCreature;
    Vector<DamageInfo> m_DamageHistory;
    Vector<CardPlayInfo> m_CardPlayHistory;
    bool m_bAI;
    Vimble::S32 m_iPhase;
    bool m_bSurvivedArmageddon;
    Hand* m_pHand;
    Library* m_pLibrary;
    Graveyard* m_pGraveyard;
    CardVector m_CardsInGraveyardThisTurn;
    CardVector m_CardsPlayedThisTurn;
    bool m_bExtraTurn = false;
    Vector<PlayerTransaction*> m_Transactions; // owned, the last is the top
    PlayerTransaction* m_pCurrentlyExecutedTransaction;
};
