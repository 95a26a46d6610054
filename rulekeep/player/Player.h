// Player: one side of a duel, made by the controller. For now it holds the
// side's id, its turn count, its resources and resource production (each
// change reported to the host) and the statistics that the match reward reads;
// its zones, phases, clocks, transactions and the events that count the
// statistics join with the controller. Hears game events after the cards and
// before the default entities. Rules thread only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/player/CardPlayInfo.h"
#include "rulekeep/player/DamageInfo.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/IntOperator.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

class Player : public GameEntity
{
public:
    // Player_2 for Player_1, Player_1 for any other value.
    static EPlayers GetOtherPlayer(EPlayers player) { return player == Player_1 ? Player_2 : Player_1; }

    Player();

    void SetPlayer(EPlayers player) { m_ePlayer = player; }
    EPlayers GetPlayerID() const { return m_ePlayer; }

    // [Turns] The side is current from the start of a turn that is its own.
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
};
