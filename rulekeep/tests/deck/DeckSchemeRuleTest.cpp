#include "rulekeep/deck/DeckSchemeRule.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/deck/CardExactCountRule.h"
#include "rulekeep/deck/CardMaxCountRule.h"
#include "rulekeep/deck/CardMinCountRule.h"
#include "rulekeep/deck/CardRangeCountRule.h"
#include "rulekeep/deck/CardTypeExactCountRule.h"
#include "rulekeep/deck/CardTypeMaxCountRule.h"
#include "rulekeep/deck/CardTypeMinCountRule.h"
#include "rulekeep/deck/CardTypeRangeCountRule.h"
#include "rulekeep/deck/Deck.h"
#include "rulekeep/deck/DeckManager.h"
#include "rulekeep/deck/DuplicateMaxRule.h"
#include "rulekeep/deck/HeroFactionConstraint.h"
#include "rulekeep/deck/HeroSchoolConstraint.h"
#include "rulekeep/deck/UniqueDuplicateMaxRule.h"

#include "support/RecordingAssertHandler.h"
#include "support/RulesLibraryScope.h"
#include "support/TemplateCards.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace RulekeepTest; // the test card ids
using Vimble::U32;

namespace
{
// A rule's whole answer about a deck: the deck answer, then "given" and one
// letter per entry (y kept, n failed) when it answers per entry.
std::string DeckAnswer(const DeckSchemeRule& rule, const Deck& deck)
{
    bool given = false;
    DeckSchemeRule::TemplateAnswers answers;
    answers.PushBack(DeckSchemeRule::TemplateAnswer(GP_CARD_ID(0), false)); // emptied by the rule
    std::string text = rule.CheckDeck(&deck, given, answers) ? "kept" : "failed";
    if (!given)
    {
        EXPECT_TRUE(answers.IsEmpty());
        return text;
    }
    text += " ";
    for (U32 index = 0; index < answers.Size(); ++index)
    {
        EXPECT_EQ(answers[index].m_First, deck.GetTemplateRefId(index));
        text += answers[index].m_Second ? "y" : "n";
    }
    return text;
}

// The answer about one more copy of card: "ok" or "no", and whether it applies.
std::string InsertionAnswer(const DeckSchemeRule& rule, const Deck& deck, U32 card)
{
    bool applies = false;
    const bool kept = rule.CheckInsertion(&deck, applies, GP_CARD_ID(card));
    return std::string(kept ? "ok" : "no") + (applies ? "" : " (does not apply)");
}

class DeckSchemeRuleTest : public ::testing::Test
{
protected:
    void SetUp() override { AddCardsOfEveryKind(); }

    // A deck of (card, count) entries.
    static Deck DeckOf(std::initializer_list<std::pair<U32, Vimble::S32>> entries)
    {
        Deck deck;
        for (const auto& [card, count] : entries)
            deck.AddCard(GP_CARD_ID(card), count);
        return deck;
    }

    RulesLibraryScope m_Rules;
};
} // namespace

// Count rules: the hero, 2 creatures, a spell and 3 events are 7 cards, 3 of
// them counted by the card range rule.
TEST_F(DeckSchemeRuleTest, CountRulesCompareTheCopiesOfTheirTypes)
{
    const Deck deck = DeckOf({{Hero_Neutral, 1}, {Creature_Neutral, 2}, {Spell_Fire, 1}, {Event_Neutral, 3}, {999, 0}});
    struct Case
    {
        std::unique_ptr<DeckSchemeRule> rule;
        std::string deckAnswer;
        std::string insertCreature;
        std::string insertEvent;
    };
    Case cases[] = {
        {std::make_unique<CardExactCountRule>(1, 7), "kept", "no (does not apply)", "no (does not apply)"},
        {std::make_unique<CardExactCountRule>(1, 8), "failed", "ok (does not apply)", "ok (does not apply)"},
        {std::make_unique<CardMinCountRule>(1, 8), "failed", "ok (does not apply)", "ok (does not apply)"},
        {std::make_unique<CardMaxCountRule>(1, 7), "kept", "no (does not apply)", "no (does not apply)"},
        {std::make_unique<CardRangeCountRule>(1, 3, 3), "kept", "no (does not apply)", "no (does not apply)"},
        {std::make_unique<CardRangeCountRule>(1, 4, 10), "failed", "ok (does not apply)", "ok (does not apply)"},
        {std::make_unique<CardTypeExactCountRule>(1, Cards::Type_Event, 3), "kept", "ok (does not apply)",
         "no (does not apply)"},
        {std::make_unique<CardTypeMinCountRule>(1, Cards::Type_Event, 4), "failed yyynn", "ok", "ok"},
        {std::make_unique<CardTypeMaxCountRule>(1, Cards::Type_Event, 3), "kept yyyyn", "ok", "no"},
        {std::make_unique<CardTypeRangeCountRule>(1, Cards::Type_Creature, 1, 2), "kept yyyyn", "no", "ok"},
        // The type of a count is a mask, that of an entry is compared whole.
        {std::make_unique<CardTypeMaxCountRule>(1, Cards::Type_Creature | Cards::Type_Spell, 2), "failed yyyyn", "ok",
         "ok"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.deckAnswer);
        VimbleTest::RecordingAssertHandler asserts; // the entry without template is reported by the deck's counts
        EXPECT_EQ(DeckAnswer(*c.rule, deck), c.deckAnswer);
        EXPECT_EQ(InsertionAnswer(*c.rule, deck, Creature_Neutral), c.insertCreature);
        EXPECT_EQ(InsertionAnswer(*c.rule, deck, Event_Neutral), c.insertEvent);
    }
}

TEST_F(DeckSchemeRuleTest, ANullDeckFailsAndLeavesTheFlagsAlone)
{
    const DuplicateMaxRule rule(1722, 4);
    bool flag = true;
    DeckSchemeRule::TemplateAnswers answers;
    EXPECT_FALSE(rule.CheckDeck(nullptr, flag, answers));
    EXPECT_TRUE(flag);
    flag = false;
    EXPECT_FALSE(rule.CheckInsertion(nullptr, flag, GP_CARD_ID(Creature_Neutral)));
    EXPECT_FALSE(flag);
    EXPECT_EQ(rule.GetId(), 1722u);
}

// Copies are counted over every print of a card.
TEST_F(DeckSchemeRuleTest, CopyRulesCountEveryPrintOfACard)
{
    Deck deck = DeckOf({{Creature_Neutral, 3}, {Creature_Unique, 1}, {Creature_Quorin, 2}});
    deck.AddCard(CardManager::GetDatabaseIDFromGameplayID(GP_CARD_ID(Creature_Neutral), 1, false), 2);
    const DuplicateMaxRule duplicates(1722, 4);
    EXPECT_EQ(DeckAnswer(duplicates, deck), "failed nyyn");
    EXPECT_EQ(InsertionAnswer(duplicates, deck, Creature_Quorin), "ok");
    EXPECT_EQ(InsertionAnswer(duplicates, deck, Creature_Neutral), "no");

    const UniqueDuplicateMaxRule unique(1723, 1);
    EXPECT_EQ(DeckAnswer(unique, deck), "kept yyyy");
    EXPECT_EQ(InsertionAnswer(unique, deck, Creature_Unique), "no");
    EXPECT_EQ(InsertionAnswer(unique, deck, Creature_Quorin), "ok");
    EXPECT_EQ(InsertionAnswer(unique, deck, 999), "no");
    deck.AddCard(GP_CARD_ID(Creature_Unique), 1);
    deck.AddCard(GP_CARD_ID(999), 1);
    EXPECT_EQ(DeckAnswer(unique, deck), "failed ynyyn");
}

// The deck answers by entry, and so does the validation record.
TEST_F(DeckSchemeRuleTest, ASecondHeroFailsTheHeroCountAtDeckLevelOnly)
{
    DeckManager::Instance()->Init();
    Deck deck = DeckOf({{Hero_Neutral, 1}, {Hero_Quorin, 1}, {Creature_Neutral, 2}});
    deck.SetType(DeckTypes::DeckType_Short);
    EXPECT_FALSE(deck.ValidateDeck());
    std::vector<U32> failed;
    for (U32 index = 0; index < deck.GetDeckValidationRulesCount(); ++index)
        failed.push_back(deck.GetRule(deck.GetDeckValidationRuleIndex(index))->GetId());
    EXPECT_EQ(failed, (std::vector<U32>{DeckManager::RuleId_CardCount, DeckManager::RuleId_HeroCount}));
    for (U32 index = 0; index < deck.GetTemplateCount(); ++index)
        EXPECT_TRUE(deck.IsTemplateValid(deck.GetTemplateRefId(index))) << index;

    const HeroFactionConstraint faction(1719);
    EXPECT_EQ(InsertionAnswer(faction, DeckOf({{Hero_Neutral, 1}}), Hero_Quorin), "no");
}

TEST_F(DeckSchemeRuleTest, HeroFactionAnswersDifferForSpellsAndFactionlessCards)
{
    const HeroFactionConstraint rule(1719);
    const Deck quorin = DeckOf({{Hero_Quorin, 1},
                                {Creature_Quorin, 1},
                                {Creature_Neutral, 1},
                                {Creature_Umbrack, 1},
                                {Creature_Factionless, 1},
                                {Spell_Water, 1},
                                {Event_Neutral, 1},
                                {999, 1}});
    EXPECT_EQ(DeckAnswer(rule, quorin), "failed yyynnyyn");
    struct Case
    {
        U32 card;
        const char* answer;
    };
    for (const Case& c : {Case{Creature_Quorin, "ok"}, Case{Creature_Neutral, "ok"}, Case{Creature_Umbrack, "no"},
                          Case{Creature_Factionless, "ok"}, Case{Spell_Water, "no"}, Case{Spell_Fire, "ok"},
                          Case{Event_Quorin, "ok"}, Case{999, "no"}})
        EXPECT_EQ(InsertionAnswer(rule, quorin, c.card), c.answer) << c.card;

    // A Neutral hero takes every card but a second hero.
    const Deck neutral =
        DeckOf({{Hero_Neutral, 1}, {Creature_Umbrack, 1}, {Creature_Factionless, 1}, {Event_Quorin, 1}});
    EXPECT_EQ(DeckAnswer(rule, neutral), "kept yyyy");
    for (const U32 card : {Creature_Quorin, Creature_Umbrack, Creature_Factionless, Spell_Water, Event_Quorin})
        EXPECT_EQ(InsertionAnswer(rule, neutral, card), "ok") << card;

    // Without a hero everything passes, unknown cards included.
    const Deck noHero = DeckOf({{Creature_Umbrack, 1}, {999, 1}});
    EXPECT_EQ(DeckAnswer(rule, noHero), "kept yy");
    EXPECT_EQ(InsertionAnswer(rule, noHero, Creature_Quorin), "ok");
    EXPECT_EQ(InsertionAnswer(rule, noHero, 999), "no");
}

TEST_F(DeckSchemeRuleTest, HeroSchoolsLimitTheSpellsOnly)
{
    const HeroSchoolConstraint rule(3373);
    const Deck quorin = DeckOf({{Hero_Quorin, 1}, {Spell_Fire, 1}, {Spell_Water, 1}, {Creature_Umbrack, 1}, {999, 1}});
    EXPECT_EQ(DeckAnswer(rule, quorin), "failed yynyn");
    EXPECT_EQ(InsertionAnswer(rule, quorin, Spell_Fire), "ok");
    EXPECT_EQ(InsertionAnswer(rule, quorin, Spell_Water), "no");
    EXPECT_EQ(InsertionAnswer(rule, quorin, Creature_Umbrack), "ok");
    EXPECT_EQ(InsertionAnswer(rule, quorin, 999), "no");

    const Deck neutral = DeckOf({{Hero_Neutral, 1}, {Spell_Fire, 1}, {Spell_Water, 1}});
    EXPECT_EQ(DeckAnswer(rule, neutral), "kept yyy");
    const Deck noHero = DeckOf({{Spell_Water, 1}, {999, 1}});
    EXPECT_EQ(DeckAnswer(rule, noHero), "kept yy");
    EXPECT_EQ(InsertionAnswer(rule, noHero, Spell_Water), "ok");
}
