// The decks built into the library (rulekeep/data/starter1.txt to
// starter6.txt, MissionZero_deck1.txt and MissionZero_deck2.txt): each reads
// whole against the built-in card set and keeps every rule of the standard
// deck scheme, with one hero of its faction, eight events and the rest.
#include "rulekeep/card/CardManager.h"
#include "rulekeep/deck/Deck.h"
#include "rulekeep/deck/DeckInfoStruct.h"
#include "rulekeep/deck/DeckManager.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/log/QuillException.h"
#include "rulekeep/staticdata/StaticDataManager.h"

#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <string>

using Vimble::S32;

TEST(BuiltInDeckTest, EveryBuiltInDeckReadsWholeAndKeepsTheStandardScheme)
{
    struct Case
    {
        const char* name;
        const char* hero;
        Cards::Faction faction;
    };
    const Case cases[] = {
        {"starter1.txt", "Her_Qrn_001", Cards::Faction_Quorin},
        {"starter2.txt", "Her_Blm_001", Cards::Faction_Belmire},
        {"starter3.txt", "Her_Skr_001", Cards::Faction_Skorra},
        {"starter4.txt", "Her_Mrt_001", Cards::Faction_Mortane},
        {"starter5.txt", "Her_Grk_001", Cards::Faction_Grakkor},
        {"starter6.txt", "Her_Ish_001", Cards::Faction_Ishven},
        {"MissionZero_deck1.txt", "Her_Skr_002", Cards::Faction_Skorra},
        {"MissionZero_deck2.txt", "Her_Mrt_002", Cards::Faction_Mortane},
    };
    RulekeepTest::RulesLibraryScope rules;
    RulekeepTest::RecordingLog log;
    GameplayLogger::Instance()->RegisterLogImplementation(&log);
    StaticDataManager::CreateInstance();
    QuillException::s_throwExceptionOnAssert = true;
    CardManager& cards = *CardManager::Instance();
    cards.Init("");
    DeckManager::Instance()->Init();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const char* const text = StaticDataManager::GetInstance()->GetData(Vimble::VimbleStringA(test.name));
        ASSERT_NE(text, nullptr);
        Deck deck;
        deck.SetType(DeckTypes::DeckType_Standard);
        EXPECT_TRUE(deck.LoadFromDefinition(Vimble::VimbleStringA(text), false));
        ASSERT_EQ(deck.GetRuleCount(), 7u);
        EXPECT_TRUE(deck.ValidateDeck()) << deck.GetDeckValidationRulesCount() << " rules fail";

        DeckInfoStruct info;
        deck.FillDeckInfoStruct(info);
        EXPECT_EQ(
            info.m_HeroId,
            static_cast<S32>(CardManager::GetGameplayIDFromDatabaseID(cards.GetIDFromName(test.hero)).GetValue()));
        EXPECT_EQ(info.m_Faction, test.faction);
        EXPECT_EQ(info.m_EventCount, 8);
        EXPECT_GE(info.m_CreatureCount + info.m_SpellCount + info.m_FortuneCount + info.m_BuildingCount, 50);
        // A mix of every playable type.
        EXPECT_GT(info.m_CreatureCount, 20);
        EXPECT_GT(info.m_SpellCount, 10);
        EXPECT_GT(info.m_FortuneCount, 5);
        EXPECT_GT(info.m_BuildingCount, 0);
        // Every line names its card with the prefix of the card's own set.
        for (Vimble::U32 entry = 0; entry < deck.GetTemplateCount(); ++entry)
        {
            const DB_CARD_ID id = deck.GetTemplate(entry).m_First;
            S32 set = 0;
            ASSERT_TRUE(cards.GetCardSet(CardManager::GetGameplayIDFromDatabaseID(id), set));
            EXPECT_EQ(CardManager::GetSetFromDatabaseID(id), set < 0 ? 0 : set) << id.GetValue();
        }
    }
    QuillException::s_throwExceptionOnAssert = false;
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.rfind("GameplayTrace: ", 0), 0u) << line;
}
