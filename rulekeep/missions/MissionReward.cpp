#include "rulekeep/missions/MissionReward.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "vimble/math/Scalar.h"

#include <rapidxml.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

using Vimble::f64;
using Vimble::S32;
using Vimble::U32;

namespace
{
// Every sum and product of the reward is taken in double precision, exact for
// 32-bit operands, and saturated to 32 bits.
S32 Saturated(f64 value)
{
    return Vimble::SaturateToS32(value);
}

void ReadNumber(RapidXMLUtility::XmlNode* node, const char* name, S32& field)
{
    U32 value = 0;
    if (RapidXMLUtility::ExtractAttribute(node, name, value))
        field = static_cast<S32>(value);
}

S32 ScaledAmount(S32 amount, U32 percent)
{
    const f64 scaled = std::trunc(static_cast<f64>(static_cast<U32>(amount)) * (static_cast<f64>(percent) / 100.0));
    const f64 largest = std::numeric_limits<U32>::max();
    return static_cast<S32>(static_cast<U32>(scaled < largest ? scaled : largest));
}
} // namespace

const char* const CurrencyRewardComposition::EGamePlayFactorZar[GamePlayFactorCount + 1] = {
    "EpicBattle", "CriticalStrike", "HeavyOnslaught", "OverwhelmingForces", "StunningDefense", nullptr,
};

MissionReward::MissionReward(XmlNode* node)
{
    InitFromXML(node);
}

bool MissionReward::InitFromXML(XmlNode* node)
{
    if (!node)
        return false;
    ReadNumber(node, "Currency", m_Currency);
    ReadNumber(node, "PaidCurrency", m_PaidCurrency);
    ReadNumber(node, "XP", m_XP);
    for (XmlNode* card = node->first_node("Card", 0, true); card; card = card->next_sibling("Card", 0, true))
    {
        const char* const name = RapidXMLUtility::GetAttribute(card, "Name");
        if (!name)
            return false;
        const CardManager* const cards = CardManager::Instance();
        const DB_CARD_ID id = cards ? cards->GetIDFromString(name) : DB_CARD_ID();
        S32 amount = 0;
        ReadNumber(card, "Amount", amount);
        m_CardRewards.PushBack(CardReward(id, amount));
    }
    return true;
}

bool MissionReward::ReadDuelResult(EPlayers player, DuelResult& result)
{
    Quill* const controller = Quill::GetExisting();
    if (!controller || (player != Player_1 && player != Player_2))
        return false;
    const EPlayers other = Player::GetOtherPlayer(player);
    const Player* const self = controller->GetPlayer(player);
    const Player* const opponent = controller->GetPlayer(other);
    if (!self || !opponent)
        return false;
    MatchStatistic& statistic = result.m_Statistic;
    statistic.m_TotalHeroDamageDealt = self->GetTotalHeroDamageDealt();
    statistic.m_NbTurns = self->GetNbTurns();
    statistic.m_MaxCombatDamageDone = self->GetMaxCombatDamageDone();
    statistic.m_TotalDamageDealtToCreatures = self->GetTotalDamageDealtToCreatures();
    statistic.m_TotalCardPlayed = self->GetTotalCardPlayed(Cards::Type_All);
    statistic.m_TotalDamageBlocked = self->GetTotalDamageBlocked();
    statistic.m_TotalTimePlayed = self->GetTotalTimePlayed();
    statistic.m_TotalKilledCreature = self->GetTotalKilledCreature();
    statistic.m_DamageHistory = self->GetDamageHistory();
    statistic.m_CardPlayHistory = self->GetCardPlayHistory();
    result.m_OtherPlayerLife = opponent->GetLife();
    result.m_PlayerSurrendered = controller->GetSurrenderer() == player;
    result.m_OtherPlayerSurrendered = controller->GetSurrenderer() == other;
    result.m_SurrenderedBeforeThreeTurns = controller->IsSurrenderedBeforeThreeTurn();
    return true;
}

void MissionReward::ComputeMatchStatistics(EPlayers player)
{
    DuelResult result;
    if (ReadDuelResult(player, result))
        ComputeMatchStatistics(result);
}

void MissionReward::ComputeMatchStatistics(const DuelResult& result)
{
    const MatchStatistic& played = result.m_Statistic;
    m_MatchStatistic.m_TotalHeroDamageDealt = played.m_TotalHeroDamageDealt;
    m_MatchStatistic.m_NbTurns = played.m_NbTurns;
    m_MatchStatistic.m_MaxCombatDamageDone = played.m_MaxCombatDamageDone;
    m_MatchStatistic.m_TotalDamageDealtToCreatures = played.m_TotalDamageDealtToCreatures;
    m_MatchStatistic.m_TotalCardPlayed = played.m_TotalCardPlayed;
    m_MatchStatistic.m_TotalDamageBlocked = played.m_TotalDamageBlocked;
    m_MatchStatistic.m_TotalTimePlayed = played.m_TotalTimePlayed;
    m_MatchStatistic.m_TotalKilledCreature = played.m_TotalKilledCreature;
    m_MatchStatistic.m_DamageHistory = played.m_DamageHistory;
    m_MatchStatistic.m_CardPlayHistory = played.m_CardPlayHistory;
    if (result.m_OtherPlayerSurrendered && !result.m_PlayerSurrendered)
        m_MatchStatistic.m_HeroDamageWithSurrender =
            Saturated(static_cast<f64>(played.m_TotalHeroDamageDealt) + result.m_OtherPlayerLife);
}

void MissionReward::ComputeReward(EPlayers player, bool won)
{
    DuelResult result;
    if (ReadDuelResult(player, result))
        ComputeReward(result, won);
}

void MissionReward::ComputeReward(const DuelResult& result, bool won)
{
    if (result.m_SurrenderedBeforeThreeTurns)
        return;
    const MatchStatistic& played = result.m_Statistic;

    f64 heroDamage = played.m_TotalHeroDamageDealt;
    if (result.m_OtherPlayerSurrendered)
        heroDamage += result.m_OtherPlayerLife;
    m_CurrencyComposition.m_HeroDamage =
        Saturated(std::min<f64>(HeroDamageCurrency * heroDamage, HeroDamageCurrencyCap));

    // In the order in which equal values are decided.
    struct Factor
    {
        CurrencyRewardComposition::EGamePlayFactor m_Factor;
        f64 m_Value;
    };
    const Factor factors[] = {
        {CurrencyRewardComposition::EpicBattle, 0.0},
        {CurrencyRewardComposition::CriticalStrike, f64(CriticalStrikeWeight) * played.m_MaxCombatDamageDone},
        {CurrencyRewardComposition::HeavyOnslaught, f64(HeavyOnslaughtWeight) * played.m_TotalDamageDealtToCreatures},
        {CurrencyRewardComposition::StunningDefense, f64(StunningDefenseWeight) * played.m_TotalDamageBlocked},
        {CurrencyRewardComposition::OverwhelmingForces, f64(OverwhelmingForcesWeight) * played.m_TotalCardPlayed},
    };
    const Factor* best = &factors[0];
    for (const Factor& factor : factors)
    {
        if (factor.m_Value > best->m_Value)
            best = &factor;
    }
    m_CurrencyComposition.m_GamePlayFactor = best->m_Factor;
    m_CurrencyComposition.m_GamePlayFactorBonus = Saturated(std::min<f64>(best->m_Value, GamePlayFactorBonusCap));

    m_PaidCurrency = 0;
    m_XPComposition.m_VictoryXP = won ? VictoryXP : 0;
    const f64 turnsXP = std::max<f64>(f64(XPPerTurn) * (f64(played.m_NbTurns) - FreeTurns), 0.0);
    m_XPComposition.m_TurnsXP = Saturated(turnsXP + (result.m_PlayerSurrendered ? 0 : PlayedOnXP));
    m_XPCap = result.m_PlayerSurrendered ? SurrenderXPCap : (won ? VictoryXPCap : DefeatXPCap);
    ComputeRewardTotals();
}

void MissionReward::ComputeRewardTotals()
{
    XPRewardComposition& xp = m_XPComposition;
    const f64 earned = f64(xp.m_VictoryXP) + xp.m_TurnsXP;
    if (earned > m_XPCap)
        xp.m_TurnsXP = Saturated(f64(m_XPCap) - xp.m_VictoryXP);
    m_XP = Saturated(std::min<f64>(f64(xp.m_VictoryXP) + xp.m_TurnsXP, m_XPCap) + xp.m_BonusXP);

    const CurrencyRewardComposition& currency = m_CurrencyComposition;
    m_Currency = Saturated(f64(currency.m_HeroDamage) + currency.m_GamePlayFactorBonus + currency.m_AdditionalAmount1 +
                           currency.m_AdditionalAmount2 + currency.m_AdditionalAmount3);
}

void MissionReward::SetCurrencyRewardCompositionRatio(U32 percent, bool keepSixth)
{
    CurrencyRewardComposition& currency = m_CurrencyComposition;
    currency.m_HeroDamage = ScaledAmount(currency.m_HeroDamage, percent);
    currency.m_GamePlayFactorBonus = ScaledAmount(currency.m_GamePlayFactorBonus, percent);
    currency.m_AdditionalAmount1 = ScaledAmount(currency.m_AdditionalAmount1, percent);
    currency.m_AdditionalAmount2 = ScaledAmount(currency.m_AdditionalAmount2, percent);
    if (!keepSixth)
        currency.m_AdditionalAmount3 = ScaledAmount(currency.m_AdditionalAmount3, percent);
}
