// CardModifierList: ownership and copies, priority bands, effective values,
// damage, counters, abilities and effects, expiry by the game events, and the
// reading of "Ability" elements.
//
// Index: [Copies] [Priorities] [Values] [Abilities and effects] [Counters]
//        [Expiry] [Reading]
#include "rulekeep/card/cardmodifiers/CardModifierList.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Ability.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Cost.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Counter.h"
#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "vimble/pattern/RefCountedPtr.h"

#include "support/DuelScope.h"
#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using Vimble::S32;
using Vimble::U32;
using VimbleTest::RecordingAssertHandler;

namespace
{
constexpr Cards::Duration Static = Cards::Duration_Static;
const IntOperator Plus1(1);

class CardModifierListTest : public ::testing::Test
{
protected:
    CardModifierListTest()
        : m_Owner(m_Duel.Make<CardUnit>("Owner"))
    {
        m_Owner->SetPriorityStamp(7);
    }

    CardModifierList& List() { return m_Owner->GetModifierList(); }

    // A card of the other player with that priority stamp.
    CardSpell* Source(const char* name, U32 stamp)
    {
        CardSpell* const card = m_Duel.Make<CardSpell>(name, Player_2);
        card->SetPriorityStamp(stamp);
        return card;
    }

    // A cost modifier of value amount from effectCard.
    void AddCost(CardModifierList& list, S32 amount, Card* effectCard, Cards::Duration duration = Static,
                 EAbility ownerAbility = Ability_Invalid, bool evaluateLast = false)
    {
        list.AddCostModifier(IntOperator(amount), duration, effectCard, ownerAbility, false, evaluateLast);
    }

    // The values of the cost modifiers, in list order.
    static std::vector<S32> Costs(const CardModifierList& list)
    {
        std::vector<S32> costs;
        for (const CardModifier* modifier : list.GetModifiers())
            costs.push_back(modifier->GetModifier_Cost()->GetValue().GetIntValue());
        return costs;
    }

    static std::vector<Cards::Duration> Durations(const CardModifierList& list)
    {
        std::vector<Cards::Duration> durations;
        for (const CardModifier* modifier : list.GetModifiers())
            durations.push_back(modifier->GetDuration());
        return durations;
    }

    RulekeepTest::DuelScope m_Duel;
    CardUnit* m_Owner;
};
} // namespace

// ---------------------------------------------------------------------------
// [Copies]
// ---------------------------------------------------------------------------

TEST_F(CardModifierListTest, ACopyIsANewEntityWithDuplicatesOfTheModifiers)
{
    CardSpell* const source = Source("Source", 3);
    AddCost(List(), 2, source, Cards::Duration_UntilEndOfTurn);
    List().AddAttackModifier(Plus1, Static, m_Owner, Ability_Invalid, false, false);
    List().SetExpireOnEvents(false);

    const CardModifierList copy(List());
    EXPECT_NE(copy.GetUniqueID(), List().GetUniqueID());
    EXPECT_EQ(copy.GetCard(), m_Owner);
    EXPECT_EQ(copy.GetParent(), m_Owner);
    EXPECT_FALSE(copy.GetExpireOnEvents());
    EXPECT_TRUE(copy == List());
    ASSERT_EQ(copy.GetModifiers().Size(), 2u);
    EXPECT_NE(copy.GetModifiers()[0], List().GetModifiers()[0]);
    EXPECT_EQ(copy.GetModifiers()[0]->GetEffectCard(), source);

    CardModifierList changed(List());
    changed.GetModifiers()[1]->SetDuration(Cards::Duration_Permanent);
    EXPECT_TRUE(changed != List());

    // Assigning a list to itself changes nothing.
    CardModifierList& self = changed;
    changed = self;
    EXPECT_EQ(changed.GetModifiers().Size(), 2u);
    EXPECT_EQ(changed.GetModifiers()[1]->GetDuration(), Cards::Duration_Permanent);
}

TEST_F(CardModifierListTest, AnAssignedListTakesTheOwnerAndRepointsItsModifiers)
{
    CardSpell* const other = Source("Other", 3);
    CardModifierList list;
    list.SetCard(other);
    const U32 id = list.GetUniqueID();
    AddCost(List(), 1, m_Owner);
    list = List();
    EXPECT_EQ(list.GetUniqueID(), id);
    EXPECT_EQ(list.GetCard(), m_Owner);
    EXPECT_TRUE(list == List());

    // A copied modifier whose effect card was the previous owner of the
    // assigned list takes its new owner.
    CardModifierList fromOther;
    fromOther.SetCard(other);
    AddCost(fromOther, 1, m_Owner);
    CardModifierList target;
    target.SetCard(m_Owner);
    target = fromOther;
    EXPECT_EQ(target.GetModifiers()[0]->GetEffectCard(), other);
    EXPECT_TRUE(target != fromOther);
}

TEST_F(CardModifierListTest, ModifiersReadFromDataGetTheirEffectCardWithTheOwner)
{
    CardModifierList list;
    AddCost(list, 1, nullptr);
    list.AddAbilityModifier(Ability_Heal, Static, nullptr, false, Ability_Invalid, false, false);
    CardSpell* const elsewhere = Source("Elsewhere", 1);
    AddCost(list, 2, elsewhere);
    list.SetCard(m_Owner);
    EXPECT_EQ(list.GetModifiers()[0]->GetEffectCard(), m_Owner);
    EXPECT_EQ(list.GetModifiers()[1]->GetEffectCard(), m_Owner);
    EXPECT_EQ(list.GetModifiers()[2]->GetEffectCard(), elsewhere);
    EXPECT_EQ(list.GetParent(), m_Owner);
}

TEST_F(CardModifierListTest, AppendedCopiesMayTakeTheDurationAndSourceOfAnEffect)
{
    CardModifierList prepared;
    prepared.AddAttackModifier(Plus1, Static, nullptr, Ability_Invalid, false, true);
    prepared.AddRetaliateModifier(Plus1, Static, nullptr, Ability_Invalid, true, false);
    CardSpell* const spell = Source("Spell", 2);
    List().AppendCopies(prepared, Cards::Duration_UntilYourNextTurn, spell, false);
    List().AppendCopies(prepared);
    ASSERT_EQ(List().GetModifiers().Size(), 4u);
    for (U32 index = 0; index < 2; ++index)
    {
        const CardModifier* const modifier = List().GetModifiers()[index];
        EXPECT_EQ(modifier->GetDuration(), Cards::Duration_UntilYourNextTurn);
        EXPECT_EQ(modifier->GetEffectCard(), spell);
        EXPECT_FALSE(modifier->GetPersistUntilDuration());
    }
    EXPECT_TRUE(List().GetModifiers()[0]->IsEvaluatedLast());
    EXPECT_TRUE(List().GetModifiers()[3]->IsEqual(prepared.GetModifiers()[1]));
}

// ---------------------------------------------------------------------------
// [Priorities]
// ---------------------------------------------------------------------------

TEST_F(CardModifierListTest, TheWorkedExampleOrdersOwnerStaticOtherAndLastModifiers)
{
    CardSpell* const x = Source("X", 5);
    CardSpell* const y = Source("Y", 3);
    x->GetEffectiveModifiers().AddAbilityModifier(Ability_Heal, Static, x, false, Ability_Invalid, false, false);
    AddCost(List(), 1, m_Owner);                                             // A
    AddCost(List(), 2, x, Static, Ability_Heal);                             // B
    AddCost(List(), 3, y);                                                   // C
    AddCost(List(), 4, x, Cards::Duration_Permanent, Ability_Invalid, true); // D
    List().UpdatePriorities();
    EXPECT_EQ(Costs(List()), (std::vector<S32>{1, 2, 3, 4}));
    std::vector<U32> priorities;
    for (const CardModifier* modifier : List().GetModifiers())
        priorities.push_back(modifier->GetPriority());
    EXPECT_EQ(priorities, (std::vector<U32>{0, 10005, 100003, 1000005}));

    // An owner ability that the effect card no longer has statically makes
    // the modifier an ordinary one.
    x->GetEffectiveModifiers().Clear(true);
    List().UpdatePriorities();
    EXPECT_EQ(Costs(List()), (std::vector<S32>{1, 3, 2, 4}));
}

TEST_F(CardModifierListTest, ShortListsKeepTheOrderOfModifiersOfOneBandAndCard)
{
    // 16 modifiers from three cards in the "other" band and the owner's:
    // within a card the list order stays.
    CardSpell* const early = Source("Early", 2);
    CardSpell* const late = Source("Late", 9);
    CardSpell* const middle = Source("Middle", 4);
    Card* const sources[] = {late, m_Owner, early, middle};
    for (S32 value = 0; value < 16; ++value)
        AddCost(List(), value, sources[value % 4]);
    List().UpdatePriorities();
    EXPECT_EQ(Costs(List()), (std::vector<S32>{1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12}));
}

TEST_F(CardModifierListTest, AModifierWithoutEffectCardCountsAsTheOwners)
{
    CardSpell* const x = Source("X", 5);
    AddCost(List(), 1, x);
    AddCost(List(), 2, nullptr);
    AddCost(List(), 3, m_Owner);
    List().UpdatePriorities(); // reports nothing
    EXPECT_EQ(Costs(List()), (std::vector<S32>{2, 3, 1}));
    std::vector<U32> priorities;
    for (const CardModifier* modifier : List().GetModifiers())
        priorities.push_back(modifier->GetPriority());
    EXPECT_EQ(priorities, (std::vector<U32>{0, 1, 100005}));
}

TEST_F(CardModifierListTest, APriorityOutOfItsBandIsReportedAndKept)
{
    struct Case
    {
        const char* name;
        U32 stamp;
        bool evaluateLast;
        bool staticSource;
        U32 priority;
        const char* message;
    } const cases[] = {
        {"static past its band", 95000, false, true, 105000, "The priority of the other static modifier is invalid"},
        {"other past its band", 950000, false, false, 1050000, "The priority of the other modifier is invalid"},
        {"unstamped evaluate-last wraps", 0xFFFFFFFF, true, false, 999999,
         "The priority of the evaluate last modifier is invalid"},
        {"unstamped other wraps", 0xFFFFFFFF, false, false, 99999, "The priority of the other modifier is invalid"},
    };
    for (const Case& c : cases)
    {
        CardSpell* const source = Source("Source", c.stamp);
        if (c.staticSource)
            source->GetEffectiveModifiers().AddAbilityModifier(Ability_Heal, Static, source, false, Ability_Invalid,
                                                               false, false);
        CardModifierList list;
        list.SetCard(m_Owner);
        AddCost(list, 1, source, Static, Ability_Heal, c.evaluateLast);
        RecordingAssertHandler recorder;
        list.UpdatePriorities();
        EXPECT_EQ(list.GetModifiers()[0]->GetPriority(), c.priority) << c.name;
        ASSERT_EQ(recorder.Count(), 1u) << c.name;
        EXPECT_EQ(recorder.Records()[0].message, std::string("GameplayAssert: ") + c.message + "\n") << c.name;
    }
}

TEST_F(CardModifierListTest, TheTenThousandthOwnerModifierIsOutOfItsBand)
{
    CardModifierList list;
    list.SetCard(m_Owner);
    for (S32 index = 0; index <= 10000; ++index)
        AddCost(list, index, m_Owner);
    RecordingAssertHandler recorder;
    list.UpdatePriorities();
    EXPECT_EQ(recorder.Conditions(),
              (std::vector<std::string>{"ownerModifierPriority < OTHER_STATIC_MODIFIER_PRIORITY_LEVEL"}));
    EXPECT_EQ(list.GetModifiers()[10000]->GetPriority(), 10000u);
}

// ---------------------------------------------------------------------------
// [Values]
// ---------------------------------------------------------------------------

TEST_F(CardModifierListTest, EachValueFoldsItsOwnKindInListOrder)
{
    CardModifierList& list = List();
    list.AddCostModifier(IntOperator(-5), Static, m_Owner, Ability_Invalid, false, false);
    list.AddAttackModifier(IntOperator(2.0f, IntOperator::Multiply), Static, m_Owner, Ability_Invalid, false, false);
    list.AddAttackModifier(IntOperator(3), Static, m_Owner, Ability_Invalid, false, false);
    list.AddRetaliateModifier(IntOperator("1mi", IntOperator::Add), Static, m_Owner, Ability_Invalid, false, false);
    list.AddMaxHpModifier(IntOperator(4), Static, m_Owner, Ability_Invalid, false, false);
    list.AddLevelModifier(IntOperator(1), Resource_Magic, Static, m_Owner, Ability_Invalid, false, false);
    list.AddLevelModifier(IntOperator("3ma", IntOperator::Add), Resource_Destiny, Static, m_Owner, Ability_Invalid,
                          false, false);
    list.AddSubTypeModifier(Unit::Type_Flyer, Static, m_Owner, Ability_Invalid, false, false);
    list.AddSubTypeModifier(Unit::Type_Magic, Static, m_Owner, Ability_Invalid, false, false);
    EXPECT_EQ(list.GetCost(2), -3); // no clamp here; the card clamps its cost
    EXPECT_EQ(list.GetAttack(2), 7);
    EXPECT_EQ(list.GetRetaliate(5), 1);
    EXPECT_EQ(list.GetMaxHp(6), 10);
    EXPECT_EQ(list.GetLevels(Cards::Level(1, 1, 1)), Cards::Level(1, 2, 3));
    EXPECT_EQ(list.GetSubTypes(), Unit::Type_Flyer | Unit::Type_Magic);

    RecordingAssertHandler recorder;
    list.AddLevelModifier(IntOperator(9), 3, Static, m_Owner, Ability_Invalid, false, false);
    EXPECT_EQ(list.GetLevels(Cards::Level(1, 1, 1)), Cards::Level(1, 2, 3));
    EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"t>=0 && t<LEV_MAX"}));
}

TEST_F(CardModifierListTest, AnIntegerAbilitySumsItsModifiersThenAppliesItsValueModifiers)
{
    CardModifierList& list = List();
    list.AddAbilityModifier(Ability_Heal, 0, IntOperator(2), Static, m_Owner, false, Ability_Invalid, false, false);
    list.AddAbilityModifier(Ability_Heal, 0, IntOperator(3), Cards::Duration_Permanent, m_Owner, false, Ability_Invalid,
                            false, false);
    list.AddAbilityValueModifier(Ability_Heal, IntOperator(2.0f, IntOperator::Multiply), Static, m_Owner,
                                 Ability_Invalid, false, false);
    list.AddAbilityValueModifier(Ability_Fear, IntOperator(7), Static, m_Owner, Ability_Invalid, false, false);
    EXPECT_EQ(list.GetIntAbilityValue(Ability_Heal), 10);
    list.AddAbilityModifier(Ability_Heal, Cards::Duration_UntilEndOfTurn, m_Owner, true, Ability_Invalid, false, false);
    EXPECT_EQ(list.GetIntAbilityValue(Ability_Heal), 0);

    RecordingAssertHandler recorder;
    list.AddAbilityModifier(Ability_Anchored, Static, m_Owner, false, Ability_Invalid, false, false);
    list.GetIntAbilityValue(Ability_Anchored);
    EXPECT_TRUE(recorder.Saw("AbilityDef::GetAbilityDefinition(eAbility).GetType()==AT_Int"));
}

TEST_F(CardModifierListTest, DamageModifiersApplyInTheirPriorityOrder)
{
    struct Case
    {
        const char* name;
        IntOperator first;
        IntOperator second;
        S32 expected;
    } const cases[] = {
        {"+1 then x2", IntOperator(1), IntOperator(2.0f, IntOperator::Multiply), 8},
        {"x2 then +1", IntOperator(2.0f, IntOperator::Multiply), IntOperator(1), 7},
        {"-5 is stored as 0", IntOperator(-5), IntOperator(0), 0},
    };
    for (const Case& c : cases)
    {
        CardModifierList list;
        list.SetCard(m_Owner);
        list.AddDamageModifier(c.first, Damage::All, Damage::None, false, Static, m_Owner, 0, Ability_Invalid, false,
                               false);
        list.AddDamageModifier(c.second, Damage::All, Damage::None, false, Static, m_Owner, 0, Ability_Invalid, false,
                               false);
        list.UpdatePriorities();
        Damage damage(3, Damage::Attack, nullptr);
        list.ApplyDamageModifiers(damage);
        EXPECT_EQ(damage.GetAmount(), c.expected) << c.name;
    }
}

TEST_F(CardModifierListTest, ADamageModifierMatchesByFlagsAndBySide)
{
    CardSpell* const friendly = m_Duel.Make<CardSpell>("Friendly", Player_1);
    CardSpell* const enemy = m_Duel.Make<CardSpell>("Enemy", Player_2);
    struct Case
    {
        const char* name;
        Damage::Flags include;
        Damage::Flags exclude;
        S32 side;
        Damage::Flags flags;
        Card* source;
        bool matches;
    } const cases[] = {
        {"all", Damage::All, Damage::Magic, 0, Damage::Magic, enemy, true},
        {"combat takes retaliation", Damage::Combat, Damage::None, 0, Damage::Retaliate, enemy, true},
        {"combat with melee needs melee", Damage::Combat | Damage::Melee, Damage::None, 0, Damage::Attack, enemy,
         false},
        {"magic excluded", Damage::Spell, Damage::Magic, 0, Damage::Spell | Damage::Magic, enemy, false},
        {"own side", Damage::All, Damage::None, 1, Damage::Attack, friendly, true},
        {"own side, enemy source", Damage::All, Damage::None, 1, Damage::Attack, enemy, false},
        {"other side", Damage::All, Damage::None, 2, Damage::Attack, enemy, true},
        {"other side without a source", Damage::All, Damage::None, 2, Damage::Attack, nullptr, false},
        {"unknown side", Damage::All, Damage::None, 3, Damage::Attack, enemy, false},
    };
    for (const Case& c : cases)
    {
        CardModifierList list;
        list.SetCard(m_Owner);
        list.AddDamageModifier(IntOperator(-1), c.include, c.exclude, true, Static, m_Owner, c.side, Ability_Invalid,
                               false, false);
        Damage damage(3, c.flags, c.source);
        list.ApplyDamageModifiers(damage);
        EXPECT_EQ(damage.GetAmount(), c.matches ? 2 : 3) << c.name;
        EXPECT_EQ(damage.IsReversed(), c.matches) << c.name;
    }
}

TEST_F(CardModifierListTest, TheShownReductionCountsAddingModifiersOfExactlyThoseFlags)
{
    CardModifierList& list = List();
    const Damage::Flags melee = Damage::Combat | Damage::Melee;
    list.AddDamageModifier(IntOperator(-2), melee, Damage::None, false, Static, m_Owner, 0, Ability_Invalid, false,
                           false);
    list.AddDamageModifier(IntOperator(-1), melee, Damage::None, false, Cards::Duration_UntilEndOfTurn, m_Owner, 0,
                           Ability_Invalid, false, false);
    list.AddDamageModifier(IntOperator(0.5f, IntOperator::Multiply), melee, Damage::None, false, Static, m_Owner, 0,
                           Ability_Invalid, false, false);
    list.AddDamageModifier(IntOperator(-4), melee, Damage::Magic, false, Static, m_Owner, 0, Ability_Invalid, false,
                           false);
    list.AddDamageModifier(IntOperator(-8), Damage::Melee, Damage::None, false, Static, m_Owner, 0, Ability_Invalid,
                           false, false);
    EXPECT_EQ(list.GetDamageReduction(melee), 3);
    EXPECT_EQ(list.GetDamageReduction(Damage::Magic), 0);
    EXPECT_TRUE(list.HasDamageModifier(true));
    EXPECT_EQ(list.FindModifier(CardModifier::MT_Damage, Cards::Duration_UntilEndOfTurn), list.GetModifiers()[1]);
    EXPECT_EQ(list.FindModifier(CardModifier::MT_Cost, Static), nullptr);
}

// ---------------------------------------------------------------------------
// [Abilities and effects]
// ---------------------------------------------------------------------------

TEST_F(CardModifierListTest, TheFirstRemovingModifierMetTakesTheAbilityAway)
{
    CardModifierList& list = List();
    const auto add = [&](EAbility ability, Cards::Duration duration, bool remove)
    { list.AddAbilityModifier(ability, duration, m_Owner, remove, Ability_Invalid, false, false); };
    add(Ability_Switch, Static, false);
    add(Ability_Phased, Cards::Duration_UntilEndOfTurn, false);
    add(Ability_Anchored, Cards::Duration_Permanent, false);
    add(Ability_Anchored, Cards::Duration_UntilEndOfTurn, true);
    add(Ability_Swift, Static, true);
    add(Ability_Swift, Cards::Duration_Permanent, false);
    struct Case
    {
        EAbility ability;
        bool excludeStatic;
        bool has;
        bool hasStatic;
    } const cases[] = {
        {Ability_Switch, false, true, true},        {Ability_Switch, true, false, true},
        {Ability_Phased, true, true, false},        {Ability_Anchored, false, false, false},
        {Ability_Swift, false, false, false},       {Ability_Swift, true, true, false},
        {Ability_Unblockable, false, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(list.HasAbility(c.ability, c.excludeStatic), c.has) << c.ability << " " << c.excludeStatic;
        EXPECT_EQ(list.HasStaticAbilityModifier(c.ability), c.hasStatic) << c.ability;
    }
}

TEST_F(CardModifierListTest, ACancelledAbilityTakesTheModifiersItProducedWithIt)
{
    CardModifierList& list = List();
    list.AddAbilityModifier(Ability_Heal, Static, m_Owner, false, Ability_Invalid, false, false);
    list.AddAttackModifier(Plus1, Static, m_Owner, Ability_Heal, false, false);
    list.AddAbilityModifier(Ability_Heal, Cards::Duration_UntilEndOfTurn, m_Owner, true, Ability_Invalid, false, false);
    list.AddRetaliateModifier(Plus1, Static, m_Owner, Ability_Fear, false, false);
    list.AddAbilityModifier(Ability_Swift, Static, m_Owner, false, Ability_Invalid, false, false);
    list.RemoveCancelledAbilities();
    ASSERT_EQ(list.GetModifiers().Size(), 2u);
    EXPECT_EQ(list.GetModifiers()[0]->GetType(), CardModifier::MT_Retaliate);
    EXPECT_EQ(list.GetModifiers()[1]->GetModifier_Ability()->GetAbility(), Ability_Swift);
}

TEST_F(CardModifierListTest, OfSeveralModifiersOfAnAbilityTheStaticOrTheLowestStampWins)
{
    CardSpell* const five = Source("Five", 5);
    CardSpell* const three = Source("Three", 3);
    CardSpell* const nine = Source("Nine", 9);
    constexpr Cards::Duration Turn = Cards::Duration_UntilEndOfTurn;
    struct Given
    {
        EAbility ability;
        Cards::Duration duration;
        Card* from; // null: the owner, stamp 7
        bool remove;
    };
    struct Case
    {
        const char* name;
        std::vector<Given> modifiers;
        std::vector<int> winners; // indexes into modifiers, by ability
    } const cases[] = {
        {"the lower stamp replaces", {{Ability_Heal, Turn, five, false}, {Ability_Heal, Turn, three, false}}, {1}},
        {"a higher stamp does not", {{Ability_Heal, Turn, three, false}, {Ability_Heal, Turn, five, false}}, {0}},
        {"no effect card: the owner's stamp",
         {{Ability_Heal, Turn, nine, false}, {Ability_Heal, Turn, nullptr, false}},
         {1}},
        {"a static one replaces any", {{Ability_Heal, Turn, three, false}, {Ability_Heal, Static, nine, false}}, {1}},
        {"nothing replaces a static one",
         {{Ability_Heal, Static, nine, false}, {Ability_Heal, Turn, three, false}},
         {0}},
        {"the later static one", {{Ability_Heal, Static, three, false}, {Ability_Heal, Static, nine, false}}, {1}},
        {"by ability, increasing",
         {{Ability_Swift, Turn, five, false},
          {Ability_Fear, Turn, five, false},
          {Ability_AreaBlast, Turn, five, false}},
         {2, 1, 0}},
        {"a removed ability has none",
         {{Ability_Heal, Static, five, false}, {Ability_Heal, Turn, three, true}, {Ability_Swift, Turn, five, false}},
         {2}},
    };
    for (const Case& c : cases)
    {
        CardModifierList& list = List();
        list.Clear(true);
        for (const Given& given : c.modifiers)
            list.AddAbilityModifier(given.ability, given.duration, given.from, given.remove, Ability_Invalid, false,
                                    false);
        Vector<const CardModifier_Ability*> winners;
        list.GetWinningAbilities(winners);
        std::vector<int> indexes;
        for (const CardModifier_Ability* winner : winners)
        {
            for (U32 index = 0; index < list.GetModifiers().Size(); ++index)
            {
                if (list.GetModifiers()[index] == winner)
                    indexes.push_back(static_cast<int>(index));
            }
        }
        EXPECT_EQ(indexes, c.winners) << c.name;
    }
}

TEST_F(CardModifierListTest, FilteredPlayEffectsApplyToTheCardsTheirFilterAccepts)
{
    const Vimble::RefCountedPtr<CardFilter> spellsOnly(QUILL_NEW(CardFilter));
    spellsOnly->SetCardType(Cards::Type_Spell);
    const Vimble::RefCountedPtr<CardFilter> enemiesOnly(QUILL_NEW(CardFilter));
    enemiesOnly->SetSide(Targets::Side_Enemy);
    CardSpell* const friendSpell = m_Duel.Make<CardSpell>("FriendSpell", Player_1);
    CardSpell* const enemySpell = m_Duel.Make<CardSpell>("EnemySpell", Player_2);
    CardUnit* const enemyUnit = m_Duel.Make<CardUnit>("EnemyUnit", Player_2);
    CardModifierList& list = List();
    list.AddPlayEffectModifier(CardModifier_PlayEffect::Ward, IntOperator(), Static, m_Owner, spellsOnly.Get(),
                               Ability_Invalid, false, false);
    list.AddPlayEffectModifier(CardModifier_PlayEffect::Decoy, IntOperator(), Cards::Duration_Permanent, enemyUnit,
                               enemiesOnly.Get(), Ability_Invalid, false, false);
    list.AddPlayEffectModifier(CardModifier_PlayEffect::CannotTarget, IntOperator(), Static, m_Owner, spellsOnly.Get(),
                               Ability_Invalid, false, false);
    struct Case
    {
        const char* name;
        CardModifier_PlayEffect::PlayEffect effect;
        const Card* card;
        bool excludeStatic;
        bool applies;
    } const cases[] = {
        {"ward against a spell", CardModifier_PlayEffect::Ward, enemySpell, false, true},
        {"ward against a unit", CardModifier_PlayEffect::Ward, enemyUnit, false, false},
        {"ward, static skipped", CardModifier_PlayEffect::Ward, enemySpell, true, false},
        {"ward without a card", CardModifier_PlayEffect::Ward, nullptr, false, false},
        // An enemy of the owner, or else of the modifier's effect card.
        {"decoy, enemy of the owner", CardModifier_PlayEffect::Decoy, enemySpell, false, true},
        {"decoy, enemy of its source", CardModifier_PlayEffect::Decoy, friendSpell, false, true},
        {"unfiltered kind", CardModifier_PlayEffect::CannotTarget, nullptr, false, true},
        {"absent kind", CardModifier_PlayEffect::KeepEnrage, enemySpell, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.HasPlayEffect(c.effect, c.card, c.excludeStatic) != nullptr, c.applies) << c.name;
    EXPECT_EQ(list.HasPlayEffect(CardModifier_PlayEffect::Decoy, enemySpell, false), list.GetModifiers()[1]);

    // One of two equal wards is enough.
    list.AddPlayEffectModifier(CardModifier_PlayEffect::Ward, IntOperator(), Static, m_Owner, spellsOnly.Get(),
                               Ability_Invalid, false, false);
    EXPECT_EQ(list.GetModifiers().Size(), 3u);
    list.AddPlayEffectModifier(CardModifier_PlayEffect::Ward, IntOperator(), Static, m_Owner, enemiesOnly.Get(),
                               Ability_Invalid, false, false);
    EXPECT_EQ(list.GetModifiers().Size(), 4u);
}

TEST_F(CardModifierListTest, AGlobalEffectSkipsWardedCardsInPlayAndFilteredOutCards)
{
    const Vimble::RefCountedPtr<CardFilter> unitsOnly(QUILL_NEW(CardFilter));
    unitsOnly->SetCardType(Cards::Type_Creature);
    CardHero* const hero = m_Duel.Make<CardHero>("Hero", Player_2);
    CardSpell* const curse = Source("Curse", 4);
    CardUnit* const unit = m_Duel.Make<CardUnit>("Unit", Player_1);
    unit->SetUnitType(Unit::Type_Melee); // a filter refuses a unit of no unit type
    CardUnit* const warded = m_Duel.Make<CardUnit>("Warded", Player_1);
    CardSpell* const spell = m_Duel.Make<CardSpell>("Spell", Player_1);
    warded->GetEffectiveModifiers().AddPlayEffectModifier(CardModifier_PlayEffect::Ward, IntOperator(), Static, warded,
                                                          nullptr, Ability_Invalid, false, false);
    m_Duel.Board().DeployToBattlegroundPosition(warded, m_Duel.Board().GetAbsoluteBattlegroundPosition(2, 1));
    CardModifierList& effects = hero->GetEffectiveModifiers();
    effects.AddGlobalEffectModifier(CardModifier_GlobalEffect::ModifyCost, Static, curse, unitsOnly.Get(),
                                    Ability_Invalid, 0, Plus1, false, false);
    effects.AddGlobalEffectModifier(CardModifier_GlobalEffect::CantDraw, Static, curse, unitsOnly.Get(),
                                    Ability_Invalid, 0, Plus1, false, false);
    effects.AddGlobalEffectModifier(CardModifier_GlobalEffect::ModifyCost, Static, hero, nullptr, Ability_Invalid, 0,
                                    Plus1, false, false);
    struct Case
    {
        const char* name;
        CardModifier_GlobalEffect::GlobalEffect effect;
        const Card* card;
        U32 count;
    } const cases[] = {
        {"filtered, accepted", CardModifier_GlobalEffect::ModifyCost, unit, 2},
        {"filtered, refused", CardModifier_GlobalEffect::ModifyCost, spell, 1},
        {"warded in play", CardModifier_GlobalEffect::ModifyCost, warded, 0},
        {"unfiltered kind ignores the filter", CardModifier_GlobalEffect::CantDraw, spell, 1},
        {"no card takes every one", CardModifier_GlobalEffect::ModifyCost, nullptr, 2},
        {"absent kind", CardModifier_GlobalEffect::CantPlay, unit, 0},
    };
    for (const Case& c : cases)
    {
        Vector<const CardModifier*> found;
        effects.GetGlobalEffects(c.effect, c.card, found);
        EXPECT_EQ(found.Size(), c.count) << c.name;
        EXPECT_EQ(effects.HasGlobalEffect(c.effect, c.card), c.count > 0) << c.name;
    }
    EXPECT_TRUE(effects.HasModifierFromCard(curse));
    EXPECT_FALSE(effects.HasModifierFromCard(unit));
}

// ---------------------------------------------------------------------------
// [Counters]
// ---------------------------------------------------------------------------

TEST_F(CardModifierListTest, CountersGrowShrinkAndAreRemovedAsAsked)
{
    CardModifierList& list = List();
    list.AddCounter(CardModifier_Counter::Any, 2, Ability_Invalid);
    EXPECT_TRUE(list.GetModifiers().IsEmpty()); // Any creates nothing
    list.AddCounter(CardModifier_Counter::Poison, 1, Ability_Infect);
    list.AddCounter(CardModifier_Counter::Enrage, 2, Ability_Enrage);
    list.AddCounter(CardModifier_Counter::Poison, 2, Ability_Infect);
    list.AddCounter(CardModifier_Counter::Any, 4, Ability_Invalid); // the first counter of any type
    ASSERT_EQ(list.GetModifiers().Size(), 2u);
    const CardModifier_Counter* const poison = list.GetModifiers()[0]->GetModifier_Counter();
    EXPECT_EQ(poison->GetCount(), 7);
    EXPECT_EQ(poison->GetEffectCard(), m_Owner);
    EXPECT_EQ(poison->GetOwnerAbility(), Ability_Infect);
    const auto mask = [](S32 bits) { return static_cast<CardModifier_Counter::CounterType>(bits); };
    EXPECT_EQ(list.GetCounter(mask(CardModifier_Counter::Enrage | CardModifier_Counter::Poison)), 9);
    EXPECT_EQ(list.GetCounter(CardModifier_Counter::Turn), 0);

    list.RemoveCounter(CardModifier_Counter::Poison, 10);
    EXPECT_EQ(list.GetCounter(CardModifier_Counter::Poison), 0);
    EXPECT_EQ(list.GetModifiers().Size(), 2u); // stays at 0
    list.RemoveCounter(CardModifier_Counter::Poison, CardModifierList::AllCounters);
    ASSERT_EQ(list.GetModifiers().Size(), 1u);
    list.RemoveCounter(CardModifier_Counter::Any, CardModifierList::AllCounters);
    EXPECT_TRUE(list.GetModifiers().IsEmpty());
}

TEST_F(CardModifierListTest, ACardThatCannotTakeCountersGetsNone)
{
    m_Owner->GetEffectiveModifiers().AddPlayEffectModifier(CardModifier_PlayEffect::CannotPutCounter, IntOperator(),
                                                           Static, m_Owner, nullptr, Ability_Invalid, false, false);
    List().AddCounter(CardModifier_Counter::Poison, 3, Ability_Invalid);
    EXPECT_TRUE(List().GetModifiers().IsEmpty());
}

// ---------------------------------------------------------------------------
// [Expiry]
// ---------------------------------------------------------------------------

TEST_F(CardModifierListTest, TurnsEndTheModifiersOfTheirDurations)
{
    const Cards::Duration timed[] = {
        Cards::Duration_UntilEndOfTurn,
        Cards::Duration_UntilYourEndOfTurn,
        Cards::Duration_UntilEnemyEndOfTurn,
        Cards::Duration_UntilYourNextTurn,
        Cards::Duration_UntilEnemyNextTurn,
        Cards::Duration_Permanent,
        Static,
    };
    for (const Cards::Duration duration : timed)
        AddCost(List(), 1, m_Owner, duration);
    m_Owner->CheckForUpdate();
    m_Duel.Handler().ClearJournal();
    Quill& controller = m_Duel.Controller();
    controller.SetActivePlayer(Player_2, false);
    List().OnTurnBegin(0); // the enemy's turn
    List().OnTurnEnd();
    EXPECT_EQ(Durations(List()),
              (std::vector<Cards::Duration>{Cards::Duration_UntilYourEndOfTurn, Cards::Duration_UntilYourNextTurn,
                                            Cards::Duration_Permanent, Static}));
    controller.SetActivePlayer(Player_1, false);
    List().OnTurnBegin(0);
    List().OnTurnEnd();
    EXPECT_EQ(Durations(List()), (std::vector<Cards::Duration>{Cards::Duration_Permanent, Static}));
    // The owner is marked for the host.
    m_Owner->CheckForUpdate();
    EXPECT_EQ(m_Duel.Handler().Lines("CardUpdated"), (std::vector<std::string>{"CardUpdated Owner"}));
}

TEST_F(CardModifierListTest, AListThatDoesNotExpireOnEventsKeepsItsTimedModifiers)
{
    CardModifierList& effective = m_Owner->GetEffectiveModifiers();
    AddCost(effective, 1, m_Owner, Cards::Duration_UntilEndOfTurn);
    AddCost(effective, 1, m_Owner, Cards::Duration_UntilYourNextTurn);
    AddCost(effective, 1, m_Owner, Cards::Duration_UntilDamaged);
    AddCost(effective, 1, m_Owner, Cards::Duration_UntilPlaySpellThisTurn);
    effective.OnTurnBegin(0);
    effective.OnTurnEnd();
    Damage damage(2, Damage::Attack, nullptr);
    effective.OnPostDamage(nullptr, damage, damage, m_Owner);
    EXPECT_EQ(effective.GetModifiers().Size(), 4u);
    // Spells and deployments are not turn or damage events.
    CardSpell* const spell = m_Duel.Make<CardSpell>("Spell");
    effective.OnPostPlay(spell, Player_2);
    EXPECT_EQ(effective.GetModifiers().Size(), 3u);
}

TEST_F(CardModifierListTest, SpellsDeploymentsAndDamageEndTheirModifiers)
{
    CardSpell* const spell = m_Duel.Make<CardSpell>("Spell", Player_2);
    CardBuilding* const building = m_Duel.Make<CardBuilding>("Building");
    CardUnit* const creature = m_Duel.Make<CardUnit>("Creature");
    AddCost(List(), 1, m_Owner, Cards::Duration_UntilPlaySpellThisTurn);
    AddCost(List(), 2, m_Owner, Cards::Duration_UntilDeployThisTurn);
    AddCost(List(), 3, m_Owner, Cards::Duration_UntilDamaged);
    List().OnPostPlay(creature, Player_1);
    List().OnPostDeploy(building);
    Damage none(0, Damage::Attack, nullptr);
    List().OnPostDamage(nullptr, none, none, m_Owner);
    Damage elsewhere(2, Damage::Attack, nullptr);
    List().OnPostDamage(nullptr, elsewhere, elsewhere, creature);
    EXPECT_EQ(Costs(List()), (std::vector<S32>{1, 2, 3}));
    List().OnPostPlay(spell, Player_2);
    List().OnPostDeploy(creature);
    Damage hit(2, Damage::Attack, nullptr);
    List().OnPostDamage(nullptr, hit, hit, m_Owner);
    EXPECT_TRUE(List().GetModifiers().IsEmpty());
}

TEST_F(CardModifierListTest, ACardLeavingPlayTakesItsModifiersFromOtherCards)
{
    CardSpell* const source = Source("Source", 2);
    AddCost(List(), 1, source, Cards::Duration_Permanent);
    List().AddCostModifier(IntOperator(2), Cards::Duration_Permanent, source, Ability_Invalid, true, false);
    AddCost(List(), 3, m_Owner, Cards::Duration_Permanent);
    List().OnPreCardLeavePlay(m_Owner); // the owner's own stay
    EXPECT_EQ(Costs(List()), (std::vector<S32>{1, 2, 3}));
    List().OnPreCardLeavePlay(source);
    EXPECT_EQ(Costs(List()), (std::vector<S32>{2, 3}));
}

TEST_F(CardModifierListTest, ClearingKeepsStaticModifiersOrEverything)
{
    AddCost(List(), 1, m_Owner, Static);
    AddCost(List(), 2, m_Owner, Cards::Duration_Permanent);
    AddCost(List(), 3, m_Owner, Static);
    AddCost(List(), 4, m_Owner, Cards::Duration_UntilEndOfTurn);
    List().Clear(false);
    EXPECT_EQ(Costs(List()), (std::vector<S32>{1, 3}));
    List().Clear(true);
    EXPECT_FALSE(List().HasModifiers());
}

namespace
{
// A creature on the board carrying spells that gave it timed modifiers.
class AttachedSourcesTest : public CardModifierListTest
{
protected:
    AttachedSourcesTest()
    {
        m_Owner->SetActive(true);
        m_Duel.Board().DeployToBattlegroundPosition(m_Owner, m_Duel.Board().GetAbsoluteBattlegroundPosition(2, 1));
    }

    CardSpell* AttachedSpell(const char* name, Cards::Duration duration)
    {
        CardSpell* const spell = m_Duel.Make<CardSpell>(name);
        m_Owner->Attach(spell);
        AddCost(List(), 1, spell, duration);
        return spell;
    }
};
} // namespace

TEST_F(AttachedSourcesTest, AnExpiringModifierSendsItsAttachedSourceToItsDetachTarget)
{
    CardSpell* const first = AttachedSpell("First", Cards::Duration_UntilEndOfTurn);
    CardSpell* const second = AttachedSpell("Second", Cards::Duration_UntilEndOfTurn);
    // The first spell also keeps a lasting modifier, which goes when it leaves play.
    AddCost(List(), 5, first, Cards::Duration_Permanent);
    CardSpell* const third = AttachedSpell("Third", Cards::Duration_Permanent);
    m_Duel.Handler().ClearJournal();
    List().OnTurnEnd();
    EXPECT_EQ(m_Duel.Handler().Lines("CardPutToDetachTarget"),
              (std::vector<std::string>{"CardPutToDetachTarget First", "CardPutToDetachTarget Second"}));
    Graveyard& graveyard = m_Duel.GetPlayer(Player_1).GetGraveyard();
    EXPECT_EQ(first->GetCardHolder(), &graveyard);
    EXPECT_EQ(second->GetCardHolder(), &graveyard);
    EXPECT_FALSE(first->IsAttached());
    EXPECT_EQ(m_Owner->GetChildrenCount(), 1u);
    ASSERT_EQ(List().GetModifiers().Size(), 1u);
    EXPECT_EQ(List().GetModifiers()[0]->GetEffectCard(), third);
}

TEST_F(AttachedSourcesTest, ClearingAllAndCancellingAbilitiesDetachNothing)
{
    CardSpell* const spell = AttachedSpell("Spell", Cards::Duration_UntilEndOfTurn);
    List().AddAbilityModifier(Ability_Heal, Cards::Duration_UntilEndOfTurn, spell, true, Ability_Invalid, false, false);
    List().RemoveCancelledAbilities();
    List().Clear(true);
    EXPECT_TRUE(spell->IsAttached());
    EXPECT_TRUE(m_Duel.Handler().Lines("CardPutToDetachTarget").empty());
}

// ---------------------------------------------------------------------------
// [Reading]
// ---------------------------------------------------------------------------

TEST_F(CardModifierListTest, AbilityElementsBecomeStaticAbilitiesOfTheOwner)
{
    RulekeepTest::RecordingLog log;
    GameplayLogger::Instance()->RegisterLogImplementation(&log);
    const RulekeepTest::ParsedXml xml("<Card>"
                                      "<Ability Type=\"heal\" Value=\"2\"/>"
                                      "<Ability Type=\"Fear\" Value=\"Variable3\"/>"
                                      "<Ability Type=\"Anchored\" Remove=\"True\"/>"
                                      "<Ability Type=\"Flying\"/>"
                                      "<Abilities Type=\"Swift\"/>"
                                      "<Ability Type=\"AreaBlast\" Value=\"Variable9\"/>"
                                      "</Card>");
    RecordingAssertHandler recorder;
    CardModifierList& list = List();
    list.ReadAbilities(xml.Root(), false);
    GameplayLogger::Instance()->RegisterLogImplementation(nullptr);
    ASSERT_EQ(list.GetModifiers().Size(), 4u);
    struct Expected
    {
        EAbility ability;
        U32 binding;
        S32 value;
        bool remove;
    } const expected[] = {
        {Ability_Heal, 0, 2, false},
        {Ability_Fear, 12, 0, false},
        {Ability_Anchored, 0, 0, true},
        {Ability_AreaBlast, 0, 0, false},
    };
    for (U32 index = 0; index < 4; ++index)
    {
        const CardModifier_Ability* const ability = list.GetModifiers()[index]->GetModifier_Ability();
        ASSERT_NE(ability, nullptr);
        EXPECT_EQ(ability->GetAbility(), expected[index].ability);
        EXPECT_EQ(ability->GetVariableBinding(), expected[index].binding);
        EXPECT_EQ(ability->IsRemove(), expected[index].remove);
        EXPECT_EQ(ability->GetDuration(), Static);
        EXPECT_EQ(ability->GetEffectCard(), m_Owner);
        EXPECT_EQ(ability->GetOwnerAbility(), expected[index].ability);
        EXPECT_EQ(ability->GetType(), AT_Int);
    }
    EXPECT_EQ(list.GetModifiers()[0]->GetModifier_Ability()->GetIntValue(), 2);
    EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"variableIndexSupported"}));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"GameplayWarning: Unknown ability Flying\n"}));
}
