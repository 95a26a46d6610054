// CardUnit: a creature: its unit types, base attack and retaliation (and the
// values recorded while it was last in play), its hit points, the per-turn
// marks of its attacks and moves, the steps that deploy it and its attack
// condition. Its values are read through the effective modifiers (counters,
// attack, retaliation and sub-type modifiers); its combat (whom it may attack,
// the damage it deals and takes, its moves) is in CardUnitCombat.cpp. Rules
// thread only; the host reads units through the exported members.
#pragma once

#include "rulekeep/card/Card.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundQuery.h"
#include "rulekeep/dllsupport/QuillApi.h"

class Battleground;

class QUILL_API CardUnit : public Card
{
public:
    CardUnit(GP_CARD_ID gameplayID, const char* name);
    // The card's copy and the unit's values; the deploy steps and the attack
    // condition are the source's and are copied by NewCard only.
    CardUnit(const CardUnit& other);
    // Frees the attack condition and the deploy steps.
    ~CardUnit() override;

    Cards::Type GetType() const override { return Cards::Type_Creature; }
    // Creature plus Melee, Shooter, Flyer, Magic for its effective types.
    Damage::Flags GetDamageFlags() override;
    // The copy with deploy steps and attack condition of its own.
    Card* NewCard() const override;
    // "SubType", "Attack", "Retaliate" and "HP"; the "AttackCondition" child;
    // an "Ability" child of Type exactly "Switch" lets it deploy onto an
    // occupied position.
    void ParseTypeSpecificCardInfo(rapidxml::xml_node<char>* node) override;
    // In the hand: it may be deployed; in play: it may attack or move.
    bool SpecificCheckPlayability() const override;
    // Its faction is the hero's, or Neutral.
    bool LegalWithHero(const CardHero* hero) const override;

    // [Unit type] Melee, Shooter, Flyer, Magic bits.
    Unit::Type GetUnitType() const { return m_unitType; }
    void SetUnitType(Unit::Type type) { m_unitType = type; }
    // The unit type with the sub-type modifiers' bits shares a bit of include
    // and none of exclude.
    bool IsUnitOfType(Unit::Type include, Unit::Type exclude) const;

    // [Values]
    Vimble::S32 GetUnmodifiedAttack() const { return m_attack; }
    void SetAttack(Vimble::S32 attack) { m_attack = attack; }
    void SetRetaliate(Vimble::S32 retaliate) { m_retaliate = retaliate; }
    // Base plus Enrage and Fierce less Crippling counters, through the attack
    // modifiers, at least 0 (the retaliation for AttackWithRetaliate).
    Vimble::S32 GetAttack() const;
    // Base plus Enrage less Crippling counters, through the retaliation
    // modifiers, at least 0.
    Vimble::S32 GetRetaliate() const;
    // The counters of the own modifier list.
    Vimble::S32 GetEnrageCounter() const;
    Vimble::S32 GetCounter(CardModifier_Counter::CounterType type) const;
    // Recorded by every UpdateCardInfo while the unit is in play.
    Vimble::S32 GetLastAliveAttack() const { return m_lastAliveAttack; }
    Vimble::S32 GetLastAliveRetaliate() const { return m_lastAliveRetaliate; }
    Vimble::S32 GetLastAliveRemainingHP() const { return m_lastAliveRemainingHP; }

    // [Turn] Cleared at each turn beginning of the controller and by ResetCard.
    void SetAttackedThisTurn(bool attacked, bool attackedHero);
    bool HasAttackedThisTurn() const { return m_bAttackedThisTurn; }
    bool HasAttackedHeroThisTurn() const { return m_bAttackedHeroThisTurn; }
    void SetMovedThisTurn(bool moved) { m_bMovedThisTurn = moved; }
    bool IsMovedThisTurn() const { return m_bMovedThisTurn; }
    bool HasEvadedThisTurn() const { return m_bEvadedThisTurn; }
    void SetEvadedThisTurn(bool evaded) { m_bEvadedThisTurn = evaded; }

    // [Acting] A position to deploy it to for player (Player_Invalid: its
    // controller).
    bool CanDeploy(EPlayers player) const;
    // Not anchored, not fresh without QuickAttack, not unable to move, not
    // moved, not after an attack without Swift, and a position to go to.
    bool CanMove() const;
    // Alive in play on a position, not fresh without QuickAttack, able to
    // attack, its attack condition holding, not attacked yet (unless a
    // transaction is open), not moved without Swift, and a target.
    bool CanAttack() const;
    // Alive, or dying with Retribution.
    bool CanRetaliate() const;

    // [Combat] (CardUnitCombat.cpp)
    // Not a target that Fears this unit's Might requirement, not Phased, not
    // towered; never null.
    bool CanAttackUnit(const CardUnit* target) const;
    // A friendly unit next to it in its column has Towering.
    bool IsTowered() const;
    // An empty enemy cell: units with Shockwave.
    bool CanAttackBattlegroundPosition() const { return GetAbility(Ability_Shockwave, false); }
    // The attack damage to one target (the first of the attack with
    // mainTarget), 0 when prevented; no target is a warning.
    void DealAttackDamage(Card* target, bool mainTarget, bool prevent);
    // The retaliation of the moment the unit was last in play, 0 when
    // prevented or the attacker is towered.
    void DealRetaliateDamage(CardUnit* attacker, bool prevent);
    // FocusedBlast and AreaBlast around an attacked unit, Shockwave around an
    // attacked empty cell; no position is a warning.
    void ProcessMainAttackAbilities(BattlegroundPosition* attackedPosition, Card* attackedCard);
    // Moves the unit (not when Anchored), telling the host; relocate raises
    // OnPostRelocate.
    void Move(Card* mover, BattlegroundPosition* destination, bool relocate);

    // [Steps] The steps that deploy it; their card to affect is the unit.
    TargetInfoList& GetDeployTargetInfoList() { return m_deployTargetInfoList; }
    const TargetInfoList& GetDeployTargetInfoList() const { return m_deployTargetInfoList; }
    // The first deploy step.
    TargetInfo* GetDeployTargetInfo() const { return m_deployTargetInfoList.GetIndex(0); }
    const CardCondition* GetAttackCondition() const { return m_pAttackCondition; }

    // [Hooks]
    // Clears the per-turn marks and the deployed-this-turn mark.
    void ResetCard() override;
    // The controller's turn clears the per-turn marks.
    void OnTurnBegin(Vimble::U32 timeStamp) override;
    void OnPostCardToGraveyard(Card* card) override;
    // Combat's hooks (CardUnitCombat.cpp): removal once out of hit points,
    // Income, leaving at the end of the turn, the host's OnUnitDeath, Evade,
    // the attack marks, Towering and RangeReflect, death from damage.
    void Tick() override;
    void OnSupplyPhaseBegin() override;
    void OnTurnEnd() override;
    void OnPreCardToGraveyard(Card* card) override;
    void OnPreAttack(Card* attacker, Card* attacked, BattlegroundPosition* position, bool mainTarget) override;
    void OnPostAttack(Card* attacker, Card* attacked, BattlegroundPosition* position, bool mainTarget) override;
    void OnPreDamage(Damage& damage, Card* damaged) override;
    void OnPostDamage(Card* source, Damage& dealt, Damage& requested, Card* damaged) override;
    // Tells the host the change of attack and retaliation of a unit in play,
    // records the last-alive values and shows the hit points.
    void UpdateCardInfo() override;

    // [Computer player] (CardUnitDecisions.cpp) A position means the unit as
    // if it stood there (a planned move or deployment), null where it stands;
    // an attack below 0 means its own. With score, the best value is added to
    // it (the hero's half; a planned attack's half) and nothing is recorded;
    // without, the best candidate joins the decision set. Both return true.
    // A unit playable for its controller tries itself out: put into a
    // transaction (cancelled again when it can be), whose steps record its
    // decisions; true when it recorded any.
    bool EvaluateUtility(const TransactionTargetInfoData& data, AIPass pass) override;
    // An attack on the enemy hero: (damage + 0.001) x 4.
    bool EvaluateHeroAttackDecision(TargetInfo& targetInfo, BattlegroundPosition* position, Vimble::S32 attack,
                                    Vimble::F32* score) override;
    // The hero attack first, then each enemy unit in reach that the attack
    // damages; score starts at 0.00001.
    bool EvaluateAttackDecisions(TargetInfo& targetInfo, BattlegroundPosition* position, Vimble::S32 attack,
                                 Vimble::F32* score) override;

private:
    // The deploy step: a friendly empty position of the board, one target,
    // an immediate deployment of this unit.
    void CreateTargetInfos();
    void ClearTurnMarks();
    // [Computer player] The attack given, or the unit's own for one below 0.
    Vimble::S32 ResolveAttack(Vimble::S32 attack) const;
    // A damage modifier that lasts until a damage is absorbed shields it.
    bool IsShieldedUntilDamageAbsorbed() const;
    // The value of an attack on target that does not kill it, given what the
    // enemy units of the column (the attacker's, or its planned one) could do
    // to this unit and to the own hero of heroHp hit points.
    Vimble::F32 ScoreThreat(CardUnit& target, Vimble::S32 damage, const Vector<CardUnit*>& column,
                            const BattlegroundPosition* from, bool hypothetical, Vimble::S32 heroHp,
                            Vimble::F32 value);
    // The bonuses of the attacker's abilities to the value of an attack on target.
    Vimble::F32 AddAbilityBonuses(Battleground& board, CardUnit& target, Vimble::S32 amount,
                                  const Vector<CardUnit*>& column, bool hypothetical, Vimble::F32 value);

    // Constants of the scores.
    static constexpr Vimble::F32 HeroAttackBonus = 0.001f;
    static constexpr Vimble::F32 EmptyAttackScore = 0.00001f;
    static constexpr Vimble::F32 LosingAttackScore = -1000.0f;
    // A copy of damage to every creature on the cells of query around
    // center; Splash spares the unit's own side.
    void DoBattlegroundAttack(const BattlegroundPosition* center, BattlegroundQuery::QueryType query,
                              const Damage& damage);

    Unit::Type m_unitType;
    Vimble::S32 m_attack;
    Vimble::S32 m_retaliate;
    Vimble::S32 m_lastAliveAttack;
    Vimble::S32 m_lastAliveRetaliate;
    Vimble::S32 m_lastAliveRemainingHP;
    bool m_bAttackedThisTurn;
    bool m_bAttackedHeroThisTurn;
    bool m_bMovedThisTurn;
    bool m_bEvadedThisTurn;
    TargetInfoList m_deployTargetInfoList; // owns its steps
    CardCondition* m_pAttackCondition;     // owned
};
