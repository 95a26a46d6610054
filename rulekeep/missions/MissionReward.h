// MissionReward: what a player earns from a duel or a mission: currency, paid
// currency, experience and cards, with the compositions that explain the
// currency and the experience and the player's match statistics. A mission's
// reward is read from its "Reward" element; a player's reward is computed at
// the end of a duel and kept in the player's save record. A plain copyable
// value, all zero when built. Rules thread only.
#pragma once

#include "rulekeep/card/DB_CARD_ID.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/missions/CurrencyRewardComposition.h"
#include "rulekeep/missions/MatchStatistic.h"
#include "rulekeep/missions/XPRewardComposition.h"
#include "rulekeep/player/EPlayers.h"
#include "standalone/container/VimblePair.h"
#include "vimble/core/Types.h"

namespace rapidxml
{
template <class Ch> class xml_node;
} // namespace rapidxml

class QUILL_API MissionReward
{
public:
    using XmlNode = rapidxml::xml_node<char>;
    using CardReward = Vimble::VimblePair<DB_CARD_ID, Vimble::S32>;

    // What the reward of one player reads of the duel that ended.
    struct DuelResult
    {
        // The player's figures, as the player counted them.
        MatchStatistic m_Statistic;
        // The other player's remaining life.
        Vimble::S32 m_OtherPlayerLife = 0;
        bool m_PlayerSurrendered = false;
        bool m_OtherPlayerSurrendered = false;
        // A surrender came while the turn counter was at most 4.
        bool m_SurrenderedBeforeThreeTurns = false;
    };

    // [Weights and bounds of the reward]
    static constexpr Vimble::S32 HeroDamageCurrency = 25;
    static constexpr Vimble::S32 HeroDamageCurrencyCap = 550;
    static constexpr Vimble::S32 CriticalStrikeWeight = 32;
    static constexpr Vimble::S32 HeavyOnslaughtWeight = 7;
    static constexpr Vimble::S32 StunningDefenseWeight = 11;
    static constexpr Vimble::S32 OverwhelmingForcesWeight = 18;
    static constexpr Vimble::S32 GamePlayFactorBonusCap = 350;
    static constexpr Vimble::S32 VictoryXP = 400;
    static constexpr Vimble::S32 XPPerTurn = 30;
    static constexpr Vimble::S32 FreeTurns = 2;
    static constexpr Vimble::S32 PlayedOnXP = 200;
    static constexpr Vimble::S32 SurrenderXPCap = 400;
    static constexpr Vimble::S32 VictoryXPCap = 1100;
    static constexpr Vimble::S32 DefeatXPCap = 500;

    MissionReward() = default;
    // Reads node with InitFromXML.
    explicit MissionReward(XmlNode* node);

    // Reads a "Reward" element: the numbers "Currency", "PaidCurrency" and
    // "XP" (a missing one leaves its field) and every "Card" child with
    // "Name" and "Amount" (0 when missing), in order; an unknown card name is
    // kept with the invalid id. A null node, or a "Card" without "Name", gives
    // false; the cards read before it stay.
    bool InitFromXML(XmlNode* node);

    // Copies the player's figures of the duel into the match statistics;
    // the surrender figure only when the other player surrendered.
    void ComputeMatchStatistics(EPlayers player);
    void ComputeMatchStatistics(const DuelResult& result);
    // Fills the compositions, the paid currency and the cap from the duel,
    // then ComputeRewardTotals. A surrender before three turns changes nothing.
    void ComputeReward(EPlayers player, bool won);
    void ComputeReward(const DuelResult& result, bool won);
    // Caps victory and turn experience together, adds the bonus after the
    // cap, and sums the counted currency amounts.
    void ComputeRewardTotals();
    // Scales the counted currency amounts by percent (the sixth, the third
    // further amount, only unless keepSixth); the total is not recomputed.
    void SetCurrencyRewardCompositionRatio(Vimble::U32 percent, bool keepSixth);

    // The duel as the controller has it for player; false while there is no
    // controller or no such player.
    static bool ReadDuelResult(EPlayers player, DuelResult& result);

    Vimble::S32 GetCurrency() const { return m_Currency; }
    Vimble::S32 GetPaidCurrency() const { return m_PaidCurrency; }
    Vimble::S32 GetXp() const { return m_XP; }
    Vimble::S32 GetXPCap() const { return m_XPCap; }
    void SetCurrency(Vimble::S32 currency) { m_Currency = currency; }
    void SetPaidCurrency(Vimble::S32 paidCurrency) { m_PaidCurrency = paidCurrency; }
    void SetXp(Vimble::S32 xp) { m_XP = xp; }

    CurrencyRewardComposition& GetCurrencyComposition() { return m_CurrencyComposition; }
    const CurrencyRewardComposition& GetCurrencyComposition() const { return m_CurrencyComposition; }
    XPRewardComposition& GetXPComposition() { return m_XPComposition; }
    const XPRewardComposition& GetXPComposition() const { return m_XPComposition; }
    const Vector<CardReward>& GetCardRewards() const { return m_CardRewards; }
    const MatchStatistic& GetMatchStatistic() const { return m_MatchStatistic; }

private:
    Vimble::S32 m_Currency = 0;
    CurrencyRewardComposition m_CurrencyComposition;
    Vimble::S32 m_PaidCurrency = 0;
    Vimble::S32 m_XP = 0;
    Vimble::S32 m_XPCap = 0;
    XPRewardComposition m_XPComposition;
    Vector<CardReward> m_CardRewards;
    MatchStatistic m_MatchStatistic;
};
