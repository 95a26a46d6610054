// The modifier kinds: typed views, equality, copies, counters, the global
// effect's value source and the keyword readers.
#include "rulekeep/card/cardmodifiers/CardModifier.h"

#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/EffectVariable.h"
#include "rulekeep/card/cardmodifiers/CardModifierKeywords.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Ability.h"
#include "rulekeep/card/cardmodifiers/CardModifier_AbilityValue.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Attack.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Cost.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Counter.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Damage.h"
#include "rulekeep/card/cardmodifiers/CardModifier_GlobalEffect.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Level.h"
#include "rulekeep/card/cardmodifiers/CardModifier_MaxHp.h"
#include "rulekeep/card/cardmodifiers/CardModifier_PlayEffect.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Retaliate.h"
#include "rulekeep/card/cardmodifiers/CardModifier_SubType.h"
#include "rulekeep/memory/QuillMemory.h"
#include "vimble/pattern/RefCountedPtr.h"

#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using Vimble::S32;
using VimbleTest::RecordingAssertHandler;

namespace
{
constexpr Cards::Duration Static = Cards::Duration_Static;
constexpr Cards::Duration EndOfTurn = Cards::Duration_UntilEndOfTurn;

struct ModifierDeleter
{
    void operator()(CardModifier* modifier) const { QUILL_DELETE(modifier); }
};
using ModifierPtr = std::unique_ptr<CardModifier, ModifierDeleter>;

class CardModifierTest : public ::testing::Test
{
protected:
    // An attack modifier of value 1 from m_Card with the given flags.
    CardModifier_Attack Attack(bool persist, bool evaluateLast) const
    {
        return CardModifier_Attack(IntOperator(1), EndOfTurn, m_Card.get(), Ability_Invalid, persist, evaluateLast);
    }

    // A card whose variable in slot holds its printed cost.
    void GiveCostVariable(Card& card, Vimble::U32 slot) const
    {
        EffectVariable* const variable = QUILL_NEW(EffectVariable);
        variable->SetType(VariableType_BaseCardCost);
        variable->SetCard(&card);
        card.SetVariable(slot, variable);
    }

    RulekeepTest::RulesLibraryScope m_Rules;
    struct CardDeleter
    {
        void operator()(Card* card) const { QUILL_DELETE(card); }
    };
    std::unique_ptr<Card, CardDeleter> m_Card{QUILL_NEW(CardSpell, GP_CARD_ID(1), "Spe_001")};
};
} // namespace

TEST_F(CardModifierTest, EachKindAnswersOnlyItsOwnTypedView)
{
    const Vimble::RefCountedPtr<CardFilter> filter(QUILL_NEW(CardFilter));
    Card* const card = m_Card.get();
    const IntOperator one(1);
    std::vector<ModifierPtr> kinds;
    kinds.emplace_back(
        QUILL_NEW(CardModifier_Ability, Ability_Heal, Static, card, false, Ability_Invalid, false, false));
    kinds.emplace_back(
        QUILL_NEW(CardModifier_AbilityValue, Ability_Heal, one, Static, card, Ability_Invalid, false, false));
    kinds.emplace_back(QUILL_NEW(CardModifier_Attack, one, Static, card, Ability_Invalid, false, false));
    kinds.emplace_back(QUILL_NEW(CardModifier_Cost, one, Static, card, Ability_Invalid, false, false));
    kinds.emplace_back(QUILL_NEW(CardModifier_Counter, CardModifier_Counter::Poison, 1, card, Ability_Invalid));
    kinds.emplace_back(QUILL_NEW(CardModifier_Damage, one, Damage::All, Damage::None, false, Static, card, 0,
                                 Ability_Invalid, false, false));
    kinds.emplace_back(QUILL_NEW(CardModifier_GlobalEffect, CardModifier_GlobalEffect::CantDraw, Static, card,
                                 filter.Get(), Ability_Invalid, 0, one, false, false));
    kinds.emplace_back(QUILL_NEW(CardModifier_Level, one, 0, Static, card, Ability_Invalid, false, false));
    kinds.emplace_back(QUILL_NEW(CardModifier_MaxHp, one, Static, card, Ability_Invalid, false, false));
    kinds.emplace_back(QUILL_NEW(CardModifier_PlayEffect, CardModifier_PlayEffect::Decoy, one, Static, card,
                                 filter.Get(), Ability_Invalid, false, false));
    kinds.emplace_back(QUILL_NEW(CardModifier_Retaliate, one, Static, card, Ability_Invalid, false, false));
    kinds.emplace_back(QUILL_NEW(CardModifier_SubType, Unit::Type_Flyer, Static, card, Ability_Invalid, false, false));
    for (size_t index = 0; index < kinds.size(); ++index)
    {
        const CardModifier* const modifier = kinds[index].get();
        ASSERT_EQ(modifier->GetType(), static_cast<CardModifier::Type>(index));
        const void* const views[] = {
            modifier->GetModifier_Ability(),      modifier->GetModifier_AbilityValue(), modifier->GetModifier_Attack(),
            modifier->GetModifier_Cost(),         modifier->GetModifier_Counter(),      modifier->GetModifier_Damage(),
            modifier->GetModifier_GlobalEffect(), modifier->GetModifier_Level(),        modifier->GetModifier_MaxHp(),
            modifier->GetModifier_PlayEffect(),   modifier->GetModifier_Retaliate(),    modifier->GetModifier_SubType(),
        };
        for (size_t view = 0; view < std::size(views); ++view)
            EXPECT_EQ(views[view], view == index ? static_cast<const void*>(modifier) : nullptr)
                << "kind " << index << " view " << view;
        // A duplicate is a new record equal to its source, priority kept.
        kinds[index]->SetPriority(77);
        kinds[index]->EvaluateLast();
        const ModifierPtr copy(modifier->Duplicate());
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy.get(), modifier);
        EXPECT_TRUE(copy->IsEqual(modifier)) << index;
        EXPECT_EQ(copy->GetPriority(), 77u);
        EXPECT_TRUE(copy->IsEvaluatedLast());
    }
}

TEST_F(CardModifierTest, EqualityComparesTheBaseValuesButNotThePriority)
{
    CardModifier_Attack plain = Attack(false, false);
    CardModifier_Attack other = Attack(false, false);
    other.SetPriority(5);
    EXPECT_TRUE(plain.IsEqual(&other));
    EXPECT_FALSE(plain != other);
    EXPECT_FALSE(plain.IsEqual(nullptr));

    const CardModifier_Attack evaluateLast = Attack(false, true);
    const CardModifier_Attack persistent = Attack(true, false);
    EXPECT_TRUE(plain != evaluateLast);
    EXPECT_TRUE(plain != persistent);

    // An added and a multiplying value with the same number differ.
    const CardModifier_Cost add(IntOperator(2), Static, m_Card.get(), Ability_Invalid, false, false);
    const CardModifier_Cost multiply(IntOperator(2.0f, IntOperator::Multiply), Static, m_Card.get(), Ability_Invalid,
                                     false, false);
    EXPECT_FALSE(add.IsEqual(&multiply));

    // Filters compare by identity, not by content.
    const Vimble::RefCountedPtr<CardFilter> first(QUILL_NEW(CardFilter));
    const Vimble::RefCountedPtr<CardFilter> second(QUILL_NEW(CardFilter));
    const CardModifier_PlayEffect wardFirst(CardModifier_PlayEffect::Ward, IntOperator(), Static, nullptr, first.Get(),
                                            Ability_Invalid, false, false);
    const CardModifier_PlayEffect wardSecond(CardModifier_PlayEffect::Ward, IntOperator(), Static, nullptr,
                                             second.Get(), Ability_Invalid, false, false);
    EXPECT_FALSE(wardFirst.IsEqual(&wardSecond));

    // Another kind with the same base values is not equal.
    const CardModifier_Retaliate retaliate(IntOperator(1), EndOfTurn, m_Card.get(), Ability_Invalid, false, false);
    EXPECT_FALSE(plain.IsEqual(&retaliate));
}

TEST_F(CardModifierTest, AbilityModifiersCompareTheNumbersOfTheirValues)
{
    Card* const card = m_Card.get();
    const auto heal = [card](IntOperator value, bool remove)
    { return CardModifier_Ability(Ability_Heal, 0, value, EndOfTurn, card, remove, Ability_Invalid, false, false); };
    const CardModifier_Ability addTwo = heal(IntOperator(2), false);
    const CardModifier_Ability timesTwo = heal(IntOperator(2.0f, IntOperator::Multiply), false);
    const CardModifier_Ability addThree = heal(IntOperator(3), false);
    const CardModifier_Ability removeTwo = heal(IntOperator(2), true);
    EXPECT_TRUE(addTwo.IsEqual(&timesTwo));
    EXPECT_FALSE(addTwo.IsEqual(&addThree));
    EXPECT_FALSE(addTwo.IsEqual(&removeTwo));
}

TEST_F(CardModifierTest, CountersNeverGoBelowZeroWhenRemoved)
{
    CardModifier_Counter counter(CardModifier_Counter::Poison, 3, nullptr, Ability_Invalid);
    EXPECT_EQ(counter.GetDuration(), Cards::Duration_Permanent);
    counter.RemoveCount(5);
    EXPECT_EQ(counter.GetCount(), 0);
    counter.AddCount(1);
    counter.AddCount(-2);
    EXPECT_EQ(counter.GetCount(), -1);
    counter.AddCount(INT_MAX);
    counter.AddCount(INT_MAX);
    EXPECT_EQ(counter.GetCount(), INT_MAX);
}

TEST_F(CardModifierTest, AbilityValuesComeFromTheBoundVariableOrTheStoredNumber)
{
    Card* const card = m_Card.get();
    card->SetCost(3);
    GiveCostVariable(*card, 0);
    struct Case
    {
        const char* name;
        Vimble::U32 binding;
        IntOperator value;
        S32 expected;
        const char* report;
    } const cases[] = {
        {"stored 2", 0, IntOperator(2), 2, nullptr},
        {"infinite", 0, IntOperator("INFINITE", IntOperator::Add), INT_MAX, nullptr},
        {"first variable", 10, IntOperator(7), 3, nullptr},
        {"missing second variable", 11, IntOperator(7), 7, "GameplayAssert: Invalid variable for CardEffect\n"},
        {"no binding", 9, IntOperator(7), 7, nullptr},
    };
    for (const Case& c : cases)
    {
        RecordingAssertHandler recorder;
        const CardModifier_Ability ability(Ability_Heal, c.binding, c.value, Static, card, false, Ability_Invalid,
                                           false, false);
        EXPECT_EQ(ability.GetType(), AT_Int);
        EXPECT_EQ(ability.GetIntValue(), c.expected) << c.name;
        if (c.report == nullptr)
        {
            EXPECT_EQ(recorder.Count(), 0u) << c.name;
            continue;
        }
        ASSERT_EQ(recorder.Count(), 1u) << c.name;
        EXPECT_EQ(recorder.Records()[0].condition, "false");
        EXPECT_EQ(recorder.Records()[0].message, c.report);
    }

    RecordingAssertHandler recorder;
    const CardModifier_Ability anchored(Ability_Anchored, Static, card, false, Ability_Invalid, false, false);
    EXPECT_EQ(anchored.GetType(), AT_Flag);
    EXPECT_EQ(anchored.GetVariableBinding(), 0u);
    EXPECT_EQ(anchored.GetIntValue(), 0);
    EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"m_eType==AT_Int"}));
    EXPECT_STREQ(anchored.GetDef().GetName(), "Anchored");
}

TEST_F(CardModifierTest, TheNineWardsRunFromAirWardToWaterWard)
{
    struct Case
    {
        EAbility ability;
        bool ward;
    } const cases[] = {
        {Ability_RangedGuard, false}, {Ability_AirWard, true},   {Ability_EnemySpellWard, true},
        {Ability_FortuneWard, true},  {Ability_WaterWard, true}, {Ability_AirHeal, false},
    };
    for (const Case& c : cases)
    {
        const CardModifier_Ability ability(c.ability, Static, nullptr, false, Ability_Invalid, false, false);
        EXPECT_EQ(ability.IsWardAbility(), c.ward) << c.ability;
    }
}

TEST_F(CardModifierTest, AGlobalEffectTakesItsValueFromTheEffectCardsVariable)
{
    Card* const card = m_Card.get();
    card->SetCost(4);
    GiveCostVariable(*card, 2);
    struct Case
    {
        S32 valueSource;
        S32 expected;
        size_t reports;
    } const cases[] = {{12, 4, 0}, {9, 6, 0}, {11, 6, 1}, {18, 6, 0}};
    for (const Case& c : cases)
    {
        RecordingAssertHandler recorder;
        const CardModifier_GlobalEffect effect(CardModifier_GlobalEffect::ModifyCost, Static, card, nullptr,
                                               Ability_Invalid, c.valueSource, IntOperator(6.0f, IntOperator::Multiply),
                                               false, false);
        const IntOperator value = effect.GetValue();
        EXPECT_EQ(value.GetIntValue(), c.expected) << c.valueSource;
        EXPECT_EQ(value.IsAdd(), c.valueSource == 12) << c.valueSource;
        EXPECT_EQ(recorder.Count(), c.reports) << c.valueSource;
    }
}

TEST_F(CardModifierTest, KeywordsReadWithoutRegardToCaseAndUnknownOnesAreErrors)
{
    struct Case
    {
        S32 (*read)(const char*);
        const char* keyword;
        S32 expected;
        const char* error;
    };
    const auto playEffect = [](const char* keyword) -> S32 { return GetPlayEffectFromString(keyword); };
    const auto globalEffect = [](const char* keyword) -> S32 { return GetGlobalEffectFromString(keyword); };
    const auto counter = [](const char* keyword) -> S32 { return GetCounterTypeFromString(keyword); };
    const Case cases[] = {
        {playEffect, "ward", 7, nullptr},
        {playEffect, "WARD", 7, nullptr},
        {playEffect, "Ward", 7, nullptr},
        {playEffect, "Wardx", 0, "GameplayError: Unknown PlayEffect Type string Wardx\n"},
        {playEffect, "bANISHoNlEAVEpLAY", 2, nullptr},
        {globalEffect, "IgnoreRequirement", 15, nullptr},
        {globalEffect, "modifycost", 13, nullptr},
        {globalEffect, "Cant", 0, "GameplayError: Unknown GlobalEffect Type string Cant\n"},
        {counter, "Any", 255, nullptr},
        {counter, "fierce", 8, nullptr},
        {counter, "", 0, "GameplayError: Unknown Counter Type string \n"},
    };
    for (const Case& c : cases)
    {
        RecordingAssertHandler recorder;
        EXPECT_EQ(c.read(c.keyword), c.expected) << c.keyword;
        if (c.error == nullptr)
            EXPECT_EQ(recorder.Count(), 0u) << c.keyword;
        else
            EXPECT_EQ(recorder.ConditionsAndMessages(), (std::vector<std::string>{std::string(" / ") + c.error}));
    }
}

TEST_F(CardModifierTest, TheIncludeCounterAttributeIsOptional)
{
    RecordingAssertHandler recorder;
    const RulekeepTest::ParsedXml withoutCounter("<CardFilter Side=\"Friendly\"/>");
    const RulekeepTest::ParsedXml anyCounter("<CardFilter IncludeCounter=\"Any\"/>");
    EXPECT_EQ(GetIncludeCounter(withoutCounter.Root()), 0);
    EXPECT_EQ(GetIncludeCounter(anyCounter.Root()), CardModifier_Counter::Any);
    EXPECT_EQ(GetIncludeCounter(nullptr), 0);
    EXPECT_EQ(recorder.Count(), 0u);
}

TEST_F(CardModifierTest, AbilityListsOfFiltersLeaveUnknownWordsOut)
{
    struct Case
    {
        const char* xml;
        std::vector<EAbility> include;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"<F IncludeAbility=\"Enrage|Honor\" ExcludeAbility=\"Phased\"/>", {Ability_Enrage, Ability_Honor}, {}},
        {"<F IncludeAbility=\"Enrage|Flying|honor\"/>",
         {Ability_Enrage, Ability_Honor},
         {" / GameplayError: Unknown ability Flying\n"}},
        {"<F IncludeAbility=\"Invalid\"/>", {}, {" / GameplayError: Unknown ability Invalid\n"}},
        {"<F/>", {}, {}},
    };
    for (const Case& c : cases)
    {
        RecordingAssertHandler recorder;
        const RulekeepTest::ParsedXml xml(c.xml);
        const Vector<EAbility> include = CardModifier_Ability::ReadIncludeAbility(xml.Root());
        EXPECT_EQ(std::vector<EAbility>(include.Begin(), include.End()), c.include) << c.xml;
        EXPECT_EQ(recorder.ConditionsAndMessages(), c.errors) << c.xml;
    }
    const RulekeepTest::ParsedXml both("<F IncludeAbility=\"Enrage\" ExcludeAbility=\"Phased|Swift\"/>");
    const Vector<EAbility> exclude = CardModifier_Ability::ReadExcludeAbility(both.Root());
    EXPECT_EQ(std::vector<EAbility>(exclude.Begin(), exclude.End()),
              (std::vector<EAbility>{Ability_Phased, Ability_Swift}));
}
