// The modifiers that an effect record lays on a card, and a step's choice of
// whether it lays them on a card at all.
#include "rulekeep/typesdef/Effect.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardmodifiers/CardModifierList.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/TargetInfo.h"

#include "support/DuelScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vimble::S32;

namespace
{
class EffectModifiersTest : public ::testing::Test
{
protected:
    EffectModifiersTest()
        : m_Source(m_Duel.Make<CardSpell>("Source", Player_1))
        , m_Hero(m_Duel.Make<CardHero>("Hero", Player_1))
        , m_Step(m_Source)
    {
    }

    // The kinds and durations of the list's modifiers, in order.
    static std::vector<std::pair<S32, S32>> Kinds(const CardModifierList& list)
    {
        std::vector<std::pair<S32, S32>> kinds;
        for (const CardModifier* modifier : list.GetModifiers())
            kinds.emplace_back(modifier->GetType(), modifier->GetDuration());
        return kinds;
    }

    RulekeepTest::DuelScope m_Duel;
    CardSpell* m_Source;
    CardHero* m_Hero;
    TargetInfo m_Step;
};
} // namespace

TEST_F(EffectModifiersTest, EveryKindOfTheRecordLaysItsModifierInAFixedOrder)
{
    CardEffects::Effect& effect = m_Step.GetEffects();
    m_Step.SetEvaluateLast(true);
    m_Step.SetPersistent(true);
    effect.Duration = Cards::Duration_UntilEndOfTurn;
    effect.Value = IntOperator(2);
    effect.OwnerAbility = Ability_Heal;
    // Set in the reverse of the order they are laid in.
    effect.ModifyAbilityValue = true;
    effect.Ability = Ability_Fear;
    effect.PlayEffect = true;
    effect.PlayEffectType = CardModifier_PlayEffect::CannotTarget;
    effect.ModifySubType = true;
    effect.SubType = Unit::Type_Flyer;
    effect.ModifyRetaliate = true;
    effect.ModifyDamage = true;
    effect.ModifyCost = true;
    effect.ModifyAttack = true;
    effect.MaxHp = true;
    effect.IncreaseLevel = true;
    effect.LevelType = Resource_Magic;
    effect.Modifiers.AddAbilityModifier(Ability_Swift, Cards::Duration_Static, nullptr, false, Ability_Invalid, false,
                                        false);
    effect.GlobalEffect = true;
    effect.GlobalEffectType = CardModifier_GlobalEffect::CantDraw;

    CardModifierList& list = m_Hero->GetModifierList();
    effect.ApplyModifiers(list, m_Source, m_Hero);
    constexpr S32 Turn = Cards::Duration_UntilEndOfTurn;
    EXPECT_EQ(Kinds(list), (std::vector<std::pair<S32, S32>>{{CardModifier::MT_GlobalEffect, Turn},
                                                             {CardModifier::MT_Ability, Turn},
                                                             {CardModifier::MT_Level, Turn},
                                                             {CardModifier::MT_MaxHp, Turn},
                                                             {CardModifier::MT_Attack, Turn},
                                                             {CardModifier::MT_Cost, Turn},
                                                             {CardModifier::MT_Damage, Turn},
                                                             {CardModifier::MT_Retaliate, Turn},
                                                             {CardModifier::MT_SubType, Turn},
                                                             {CardModifier::MT_PlayEffect, Turn},
                                                             {CardModifier::MT_AbilityValue, Turn}}));
    for (const CardModifier* modifier : list.GetModifiers())
    {
        EXPECT_EQ(modifier->GetEffectCard(), m_Source) << modifier->GetType();
        EXPECT_TRUE(modifier->GetPersistUntilDuration()) << modifier->GetType();
        if (modifier->GetType() != CardModifier::MT_Ability) // the record's own modifiers keep theirs
        {
            EXPECT_EQ(modifier->GetOwnerAbility(), Ability_Heal) << modifier->GetType();
            EXPECT_TRUE(modifier->IsEvaluatedLast()) << modifier->GetType();
        }
    }
    EXPECT_EQ(list.GetLevels(Cards::Level()), Cards::Level(0, 2, 0));
    EXPECT_EQ(list.GetAttack(1), 3);
}

TEST_F(EffectModifiersTest, YourNextTurnOnAnEnemyCardMeansTheEnemysNextTurn)
{
    CardUnit* const enemy = m_Duel.Make<CardUnit>("Enemy", Player_2);
    CardUnit* const friendly = m_Duel.Make<CardUnit>("Friend", Player_1);
    struct Case
    {
        Cards::Duration given;
        Card* target;
        Cards::Duration laid;
    } const cases[] = {
        {Cards::Duration_UntilYourNextTurn, friendly, Cards::Duration_UntilYourNextTurn},
        {Cards::Duration_UntilYourNextTurn, enemy, Cards::Duration_UntilEnemyNextTurn},
        {Cards::Duration_UntilEndOfTurn, enemy, Cards::Duration_UntilEndOfTurn},
    };
    for (const Case& c : cases)
    {
        TargetInfo step(m_Source);
        step.GetEffects().ModifyAttack = true;
        step.GetEffects().Duration = c.given;
        CardModifierList& list = c.target->GetModifierList();
        list.Clear(true);
        step.GetEffects().ApplyModifiers(list, m_Source, c.target);
        EXPECT_EQ(Kinds(list), (std::vector<std::pair<S32, S32>>{{CardModifier::MT_Attack, c.laid}}))
            << c.target->GetName().CZar();
    }
}

TEST_F(EffectModifiersTest, NothingWithoutATargetAndAGlobalEffectBelongsOnAHero)
{
    CardEffects::Effect& effect = m_Step.GetEffects();
    effect.GlobalEffect = true;
    effect.GlobalEffectType = CardModifier_GlobalEffect::CantDraw;
    effect.Duration = Cards::Duration_Permanent;
    CardModifierList& list = m_Source->GetModifierList();
    effect.ApplyModifiers(list, m_Source, nullptr);
    EXPECT_TRUE(list.GetModifiers().IsEmpty());

    VimbleTest::RecordingAssertHandler asserts;
    effect.ApplyModifiers(list, m_Source, m_Source);
    EXPECT_EQ(
        asserts.ConditionsAndMessages(),
        std::vector<std::string>{"pTargetCard->GetHeroCard() / GameplayAssert: Invalid target for GlobalEffect\n"});
    EXPECT_EQ(list.GetModifiers().Size(), 1u); // reported, laid all the same
}

TEST_F(EffectModifiersTest, AStepLaysItsModifiersOnTheCardsItMayActOnForItsCardsLastOption)
{
    m_Duel.Board().SetHero(Player_1, m_Hero);
    TargetInfo& global = m_Duel.AddStep(
        *m_Source,
        R"(<Target Zone="Hero" Side="Friendly" Amount="All"><Effect Type="MaxHp" Value="3" Duration="Permanent"/></Target>)");
    TargetInfo& optional = m_Duel.AddStep(*m_Source, R"(<Target Zone="Hero" Side="Friendly" Amount="All">
        <Option Value="1"/><Effect Type="ModifyAttack" Value="1" Duration="Permanent"/></Target>)");
    struct Case
    {
        const TargetInfo* step;
        bool otherCard;
        S32 lastOption;
        size_t laid;
    } const cases[] = {
        {&global, false, -1, 1},
        {&global, true, -1, 0}, // the board lays a global step on other cards
        {&optional, false, 0, 0},
        {&optional, false, 1, 1},
    };
    for (const Case& c : cases)
    {
        m_Source->SetLastOption(c.lastOption);
        CardModifierList list(GameEntity::GE_StaticStorage);
        c.step->InjectModifierListFromContext(list, m_Hero, c.otherCard);
        EXPECT_EQ(list.GetModifiers().Size(), c.laid) << c.otherCard << " " << c.lastOption;
    }
    // A card the step may not act on gets nothing.
    CardModifierList list(GameEntity::GE_StaticStorage);
    global.InjectModifierListFromContext(list, m_Source, false);
    EXPECT_TRUE(list.GetModifiers().IsEmpty());
}
