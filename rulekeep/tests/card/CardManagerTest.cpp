#include "rulekeep/card/CardManager.h"

#include "rulekeep/card/CardSpell.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/log/QuillException.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/staticdata/StaticDataManager.h"

#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <rapidxml.hpp>

#include <string>
#include <utility>
#include <vector>

using Vimble::S32;
using Vimble::U32;

TEST(CardManagerTest, IdentifiersAreInvalidUntilGiven)
{
    EXPECT_EQ(GP_CARD_ID().GetValue(), CARD_ID_Invalid);
    EXPECT_EQ(DB_CARD_ID().GetValue(), CARD_ID_Invalid);
    EXPECT_EQ(CardManager::GetGameplayIDFromDatabaseID(DB_CARD_ID()).GetValue(), CARD_ID_Invalid & ID_GameplayMask);
}

TEST(CardManagerTest, DatabaseIdsRoundTripThroughTheirFields)
{
    struct Case
    {
        U32 gameplay;
        S32 set;
        bool premium;
        U32 packed;
    };
    const Case cases[] = {
        {5, 3, true, 0x10030005},        {5, 3, false, 0x00030005}, {0, 0, false, 0},
        {0x3FFE, 255, true, 0x10FF3FFE}, {1234, 0, false, 1234},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.packed);
        const DB_CARD_ID id = CardManager::GetDatabaseIDFromGameplayID(GP_CARD_ID(c.gameplay), c.set, c.premium);
        EXPECT_EQ(id.GetValue(), c.packed);
        EXPECT_EQ(CardManager::GetGameplayIDFromDatabaseID(id), GP_CARD_ID(c.gameplay));
        EXPECT_EQ(CardManager::GetSetFromDatabaseID(id), c.set);
        EXPECT_EQ(CardManager::GetPremiumFromDatabaseID(id), c.premium);
        EXPECT_EQ(CardManager::GetAlternateArtFromDatabaseID(id), 0);
    }
}

TEST(CardManagerTest, FieldsReadTheirBitsOnly)
{
    struct Case
    {
        U32 packed;
        U32 gameplay;
        S32 set;
        S32 alternateArt;
        bool premium;
    };
    const Case cases[] = {
        {0x20000007, 7, 0, 0, true}, // bit 29 alone reads as premium
        {0x0F000007, 7, 0, 15, false},       {0x0A7B0010, 16, 0x7B, 10, false},
        {0xFFFFFFFF, 0x3FFF, 255, 15, true}, {0x0000C001, 1, 0, 0, false}, // reserved bits belong to no field
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.packed);
        const DB_CARD_ID id(c.packed);
        EXPECT_EQ(CardManager::GetGameplayIDFromDatabaseID(id).GetValue(), c.gameplay);
        EXPECT_EQ(CardManager::GetSetFromDatabaseID(id), c.set);
        EXPECT_EQ(CardManager::GetAlternateArtFromDatabaseID(id), c.alternateArt);
        EXPECT_EQ(CardManager::GetPremiumFromDatabaseID(id), c.premium);
    }
}

TEST(CardManagerTest, GameplayIdsOrderAsUnsignedNumbers)
{
    EXPECT_TRUE(GP_CARD_ID(2) < GP_CARD_ID(10));
    EXPECT_FALSE(GP_CARD_ID(10) < GP_CARD_ID(10));
    EXPECT_TRUE(GP_CARD_ID(0x3FFE) < GP_CARD_ID());
    EXPECT_NE(GP_CARD_ID(1), GP_CARD_ID(2));
    EXPECT_NE(DB_CARD_ID(1), DB_CARD_ID(0x10000001));
}

namespace
{
class CardManagerRegistryTest : public ::testing::Test
{
protected:
    CardManager& Registry() { return *CardManager::Instance(); }

    RulekeepTest::RulesLibraryScope m_Rules;
};
} // namespace

TEST_F(CardManagerRegistryTest, InitTurnsOnInstanceIdsOnceAndKeepsTheFirstDirectory)
{
    EXPECT_FALSE(Registry().IsInitialized());
    Registry().Init("data/first");
    Registry().Init("data/second");
    EXPECT_TRUE(Registry().IsInitialized());
    EXPECT_STREQ(Registry().GetDataDirectory(), "data/first");
    Registry().Uninit();
    EXPECT_FALSE(Registry().IsInitialized());
}

TEST_F(CardManagerRegistryTest, ATemplateIsFoundByTheGameplayIdOfAnyDatabaseId)
{
    CardSpell* const spell = QUILL_NEW(CardSpell, GP_CARD_ID(12), "Spe_012");
    ASSERT_TRUE(Registry().AddTemplateCard(spell));
    EXPECT_EQ(Registry().GetTemplateCard(GP_CARD_ID(12)), spell);
    EXPECT_EQ(Registry().GetTemplateCard(GP_CARD_ID(13)), nullptr);
    EXPECT_TRUE(Registry().IsValidID(CardManager::GetDatabaseIDFromGameplayID(GP_CARD_ID(12), 3, true)));
    EXPECT_FALSE(Registry().IsValidID(DB_CARD_ID(13)));
}

TEST_F(CardManagerRegistryTest, ATemplateThatCannotBeHeldIsRefusedAndStaysTheCallers)
{
    CardSpell* const first = QUILL_NEW(CardSpell, GP_CARD_ID(12), "Spe_012");
    CardSpell* const sameId = QUILL_NEW(CardSpell, GP_CARD_ID(12), "Spe_012b");
    CardSpell* const invalidId = QUILL_NEW(CardSpell, GP_CARD_ID(0x3FFF), "Spe_3FFF");
    ASSERT_TRUE(Registry().AddTemplateCard(first));
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_FALSE(Registry().AddTemplateCard(sameId));
    EXPECT_FALSE(Registry().AddTemplateCard(invalidId));
    EXPECT_FALSE(Registry().AddTemplateCard(nullptr));
    ASSERT_EQ(asserts.Count(), 3u);
    EXPECT_EQ(asserts.Records()[0].message, "GameplayError: Two cards with the same ID (12, Spe_012b)\n");
    EXPECT_EQ(asserts.Records()[2].condition, "card != nullptr");
    EXPECT_EQ(Registry().GetTemplateCard(GP_CARD_ID(12)), first);
    QUILL_DELETE(sameId);
    QUILL_DELETE(invalidId);
}

TEST_F(CardManagerRegistryTest, AskingForAnInvalidTemplateIdIsReported)
{
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(Registry().GetTemplateCard(GP_CARD_ID()), nullptr);
    EXPECT_EQ(Registry().GetTemplateCard(GP_CARD_ID(0x3FFF)), nullptr);
    EXPECT_EQ(
        asserts.Conditions(),
        std::vector<std::string>(2, "iTemplateID!=CARD_ID_Invalid && iTemplateID!=(CARD_ID_Invalid&ID_GameplayMask)"));
    EXPECT_EQ(asserts.Records()[0].message, "GameplayAssert: Trying to get invalid card\n");
}

TEST_F(CardManagerRegistryTest, CardReferencesByNumberNameAndDisplayName)
{
    CardSpell* const spell = QUILL_NEW(CardSpell, GP_CARD_ID(12), "Spe_012");
    spell->SetDisplayName("Fire Bolt");
    ASSERT_TRUE(Registry().AddTemplateCard(spell));
    ASSERT_TRUE(Registry().AddTemplateCard(QUILL_NEW(CardSpell, GP_CARD_ID(40), "Spe_040")));
    RulekeepTest::RecordingLog log;
    GameplayLogger::Instance()->RegisterLogImplementation(&log);

    const U32 invalid = CARD_ID_Invalid;
    struct Case
    {
        const char* text;
        U32 expected;
        bool warned;
    } const cases[] = {
        {"12", 12, false},        {"12abc", 12, false},
        {" 40", 40, false},       {"0x00050028", invalid, true},  // 0 names no card, the text no name
        {"Spe_040", 40, false},   {"spe_040", invalid, true},     // names match in their letter case
        {"fIRE bOLT", 12, false},                                 // display names in any case
        {"13", invalid, true},    {"99999999999", invalid, true}, // past 32 bits
        {"", invalid, true},
    };
    for (const Case& c : cases)
    {
        const size_t linesBefore = log.Lines().size();
        EXPECT_EQ(Registry().GetIDFromString(c.text).GetValue(), c.expected) << c.text;
        ASSERT_EQ(log.Lines().size() - linesBefore, c.warned ? 1u : 0u) << c.text;
        if (c.warned)
        {
            EXPECT_EQ(log.Lines().back(),
                      std::string("GameplayWarning: GetIDFromString: Unknown card name ") + c.text + "\n\n");
        }
    }
    EXPECT_EQ(Registry().GetIDFromString(nullptr).GetValue(), invalid);
    EXPECT_EQ(Registry().GetIDFromName("Spe_012").GetValue(), 12u);
    EXPECT_STREQ(Registry().GetNameFromDisplayName("FIRE BOLT").CZar(), "Spe_012");
    Registry().Uninit();
    EXPECT_EQ(Registry().GetIDFromName("Spe_012").GetValue(), invalid);
}

namespace
{
// A card registry reading a set list and card documents registered in the
// table of data texts (and, where a test writes them, files of a data folder),
// with the gameplay log recorded.
class CardSetLoadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StaticDataManager::CreateInstance();
        GameplayLogger::Instance()->RegisterLogImplementation(&m_Log);
    }

    static void Register(const char* name, const std::string& text)
    {
        StaticDataManager::GetInstance()->RegisterDynamicData(name, text.c_str());
    }

    // A card document of the given Card elements.
    static std::string Document(const std::string& cards) { return "<Cards>" + cards + "</Cards>"; }
    static std::string Spell(U32 id, const std::string& name)
    {
        return "<Card Type=\"Spell\" ID=\"" + std::to_string(id) + "\" Name=\"" + name +
               "\" Rarity=\"Common\" School=\"Fire\"/>";
    }

    CardManager& Registry() { return *CardManager::Instance(); }
    // The set of the template named name, or "none".
    std::string SetOf(const char* name)
    {
        S32 set = 0;
        const GP_CARD_ID id = CardManager::GetGameplayIDFromDatabaseID(Registry().GetIDFromName(name));
        return Registry().GetCardSet(id, set) ? std::to_string(set) : "none";
    }
    std::vector<std::string> Warnings() const { return m_Log.Lines("GameplayWarning: "); }

    RulekeepTest::RecordingLog m_Log;
    RulekeepTest::RulesLibraryScope m_Rules;
};
} // namespace

TEST_F(CardSetLoadingTest, EachLineIsASetWhoseDocumentsAreReadInOrder)
{
    Register("cards_set.txt", "a1\r\nb1,b1_1 ; second set\nc1\n");
    Register("cards_a1.xml", Document(Spell(1, "Spe_A") + Spell(2, "Spe_B")));
    Register("cards_b1.xml", Document(Spell(3, "Spe_C")));
    Register("cards_b1_1.xml", Document(Spell(4, "Spe_D")));
    Register("cards_c1.xml", Document(Spell(16384 + 5, "Spe_E")));

    Registry().Init("");
    EXPECT_TRUE(Registry().IsInitialized());
    EXPECT_EQ(Registry().GetTemplateCount(), 5u);
    const std::vector<std::pair<const char*, std::string>> sets = {
        {"Spe_A", "-1"}, {"Spe_B", "-1"}, {"Spe_C", "0"}, {"Spe_D", "0"}, {"Spe_E", "1"}};
    for (const auto& [name, set] : sets)
        EXPECT_EQ(SetOf(name), set) << name;
    EXPECT_EQ(Registry().GetIDFromName("Spe_E").GetValue(), 5u); // the id's low 14 bits
    EXPECT_STREQ(Registry().GetSetPrefix(-1), "a1");
    EXPECT_STREQ(Registry().GetSetPrefix(0), "b1");
    EXPECT_STREQ(Registry().GetSetPrefix(1), "c1");
    EXPECT_EQ(Registry().GetSetPrefix(2), nullptr);
    EXPECT_EQ(Registry().GetSetPrefix(-2), nullptr);
    EXPECT_EQ(Registry().GetSetFromPrefix("b1"), 0);
    EXPECT_EQ(Registry().GetSetFromPrefix("B1"), CardManager::NoSet);
    EXPECT_TRUE(Warnings().empty());

    Registry().Uninit();
    EXPECT_EQ(Registry().GetTemplateCount(), 0u);
    EXPECT_EQ(Registry().GetSetPrefix(-1), nullptr);
}

TEST_F(CardSetLoadingTest, TokensAreTakenAsWrittenAndMissingDocumentsAreReportedAndSkipped)
{
    // An empty line is a set with an empty prefix; a blank after a comma
    // belongs to the next token.
    Register("cards_set.txt", "a1\n\na1_1, x\n");
    Register("cards_a1.xml", Document(Spell(1, "Spe_A")));
    Register("cards_a1_1.xml", Document(Spell(2, "Spe_B")));

    Registry().Init("");
    EXPECT_EQ(SetOf("Spe_A"), "-1");
    EXPECT_EQ(SetOf("Spe_B"), "1");
    EXPECT_STREQ(Registry().GetSetPrefix(0), "");
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"GameplayWarning: Card document cards_.xml not found\n",
                                                    "GameplayWarning: Card document cards_ x.xml not found\n"}));
}

TEST_F(CardSetLoadingTest, WithoutASetListTheRegistryStartsWithoutCards)
{
    StaticDataManager::DestroyInstance();
    Registry().Init("");
    EXPECT_TRUE(Registry().IsInitialized());
    EXPECT_EQ(Registry().GetTemplateCount(), 0u);
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(CardSetLoadingTest, AMalformedDocumentIsReportedAndSkippedWhileTheOthersLoad)
{
    struct Case
    {
        const char* document;
        const char* warning;
    };
    const Case cases[] = {
        {"<Cards><Card Type=\"Spell\" ID=\"7\" Name=\"Spe_X\"></Cards>",
         "Card document cards_bad.xml skipped: unexpected end of data at offset 54\n"},
        {"<Card Type=\"Spell\" ID=\"7\" Name=\"Spe_X\"/>",
         "Card document cards_bad.xml skipped: its root is not Cards\n"},
        {"", "Card document cards_bad.xml skipped: its root is not Cards\n"},
        {"<Cards><Card Type=\"Spell\" ID=\"7\" Name=\"Spe_X\"/><Card Type=\"Spell\" Name=\"Spe_Y\"/></Cards>",
         "Card document cards_bad.xml skipped: card 1 has no ID\n"},
        {"<Cards><Card Type=\"Spell\" ID=\"seven\" Name=\"Spe_X\"/></Cards>",
         "Card document cards_bad.xml skipped: card 0 has an ID that is no number\n"},
        {"<Cards><Card Type=\"Spell\" ID=\"7\" Name=\"\"/></Cards>",
         "Card document cards_bad.xml skipped: card 0 has no Name\n"},
        {"<Cards><Card ID=\"7\" Name=\"Spe_X\"/></Cards>", "Card document cards_bad.xml skipped: card 0 has no Type\n"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.document);
        Register("cards_set.txt", "bad\ngood");
        Register("cards_bad.xml", test.document);
        Register("cards_good.xml", Document(Spell(1, "Spe_Good")));
        const size_t before = Warnings().size();
        // Assertions throw: a skipped document must not get as far as its cards.
        QuillException::s_throwExceptionOnAssert = true;
        EXPECT_NO_THROW(Registry().Init(""));
        QuillException::s_throwExceptionOnAssert = false;
        ASSERT_EQ(Warnings().size(), before + 1);
        EXPECT_EQ(Warnings().back(), std::string("GameplayWarning: ") + test.warning);
        EXPECT_EQ(Registry().GetTemplateCount(), 1u);
        EXPECT_EQ(SetOf("Spe_Good"), "0");
        Registry().Uninit();
    }
}

TEST_F(CardSetLoadingTest, DocumentNamesNeverLeaveTheDataFolder)
{
    RulekeepTest::TemporaryFolder folder;
    folder.Write("cards_out.xml", Document(Spell(9, "Spe_Outside")));
    folder.Write("data/cards_in.xml", Document(Spell(1, "Spe_Inside")));
    Register("cards_set.txt", "in,x/../../out,..\\..\\out");
    Registry().Init((folder.Path() / "data").c_str());
    EXPECT_EQ(Registry().GetTemplateCount(), 1u);
    EXPECT_EQ(SetOf("Spe_Inside"), "-1");
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{
                  "GameplayWarning: Card document \"cards_x/../../out.xml\" skipped: not a data file name\n",
                  "GameplayWarning: Card document \"cards_..\\..\\out.xml\" skipped: not a data file name\n"}));
}

TEST_F(CardSetLoadingTest, ADocumentNamedTwiceIsParsedOnceAndItsSecondCardsAreRefused)
{
    Register("cards_set.txt", "a1\na1");
    Register("cards_a1.xml", Document(Spell(1, "Spe_A")));
    VimbleTest::RecordingAssertHandler asserts;
    Registry().Init("");
    EXPECT_EQ(Registry().GetTemplateCount(), 1u);
    EXPECT_EQ(SetOf("Spe_A"), "-1");
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              std::vector<std::string>{" / GameplayError: Two cards with the same ID (1, Spe_A)\n"});
}

TEST_F(CardSetLoadingTest, DocumentsGivenAsTextAddCardsWithoutSetAndKeepTheirOwnCopy)
{
    Register("cards_set.txt", "a1");
    Register("cards_a1.xml", Document(Spell(1, "Spe_A")));
    Registry().Init("");
    std::string text = Document(Spell(20, "Spe_Pack1") + Spell(21, "Spe_Pack2"));
    EXPECT_TRUE(Registry().CreateCardsFromXMLStream(text.c_str(), "DLC", CardManager::NoSetIndex));
    const std::string given = text;
    text.assign(text.size(), 'x');
    EXPECT_EQ(given, Document(Spell(20, "Spe_Pack1") + Spell(21, "Spe_Pack2")));
    EXPECT_EQ(Registry().GetTemplateCount(), 3u);
    EXPECT_EQ(SetOf("Spe_Pack1"), "none");
    CardManager::XmlNode* const node = Registry().GetCardXMLNode(GP_CARD_ID(21));
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->first_attribute("Name")->value(), "Spe_Pack2");

    EXPECT_FALSE(Registry().CreateCardsFromXMLStream("<Cards>", "DLC", CardManager::NoSetIndex));
    EXPECT_FALSE(Registry().CreateCardsFromXMLStream(nullptr, "DLC", CardManager::NoSetIndex));
    EXPECT_EQ(Warnings().size(), 2u);
    EXPECT_EQ(Registry().GetTemplateCount(), 3u);
}

TEST_F(CardSetLoadingTest, DownloadedDocumentsAreReadFromEveryFolderBelowDLC)
{
    RulekeepTest::TemporaryFolder folder;
    folder.Write("data/DLC/pack.xml", Document(Spell(30, "Spe_Pack")));
    folder.Write("data/DLC/more/deeper/extra.xml", Document(Spell(31, "Spe_Extra")));
    folder.Write("data/DLC/more/broken.xml", "<Cards><Card");
    folder.Write("data/other.xml", Document(Spell(32, "Spe_NotDLC")));
    Register("cards_set.txt", "a1");
    Register("cards_a1.xml", Document(Spell(1, "Spe_A")));
    Registry().Init((folder.Path() / "data").c_str());
    Registry().LoadDLCCards();
    EXPECT_EQ(Registry().GetTemplateCount(), 3u);
    EXPECT_EQ(SetOf("Spe_Pack"), "none");
    EXPECT_EQ(SetOf("Spe_Extra"), "none");
    EXPECT_EQ(Registry().GetIDFromName("Spe_NotDLC"), DB_CARD_ID());
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("broken.xml skipped: "), std::string::npos);

    // A second walk reads nothing again: every card it meets is already there.
    VimbleTest::RecordingAssertHandler asserts;
    Registry().LoadDLCCards();
    EXPECT_EQ(Registry().GetTemplateCount(), 3u);
    EXPECT_EQ(asserts.Count(), 2u);
}

TEST_F(CardSetLoadingTest, CardReferencesMayNameTheSetByItsPrefix)
{
    Register("cards_set.txt", "npl\nb01\nrew");
    Register("cards_npl.xml", Document(Spell(1, "Spe_Npl")));
    Register("cards_b01.xml", Document(Spell(2, "Spe_Base")));
    Register("cards_rew.xml", Document(Spell(3, "Spe_Reward")));
    Registry().Init("");

    const U32 invalid = CARD_ID_Invalid;
    const U32 set1 = 1u << ID_SetShift;
    struct Case
    {
        const char* text;
        U32 expected;
        size_t warnings;
    } const cases[] = {
        {"b01_Spe_Base", 2, 0},
        {"B01 Spe_Base", 2, 0},
        {"rew_Spe_Base", 2 | set1, 0},
        {"npl_Spe_Reward", 3, 0}, // the first line's prefix gives set 0
        {"rew_3", 3 | set1, 0},
        {"xyz_Spe_Base", invalid, 1},
        {"b01_Spe_Nothing", invalid, 2}, // the inner look-up warns first
        {"b01_", invalid, 1},
    };
    for (const Case& c : cases)
    {
        const size_t before = m_Log.Lines().size();
        EXPECT_EQ(Registry().GetIDFromString(c.text).GetValue(), c.expected) << c.text;
        EXPECT_EQ(m_Log.Lines().size() - before, c.warnings) << c.text;
    }
}

TEST_F(CardSetLoadingTest, TheCollectionIsWalkedInGameplayIdOrderWithoutTheCardsThatNoDeckTakes)
{
    const auto unplayable = [](U32 id, const std::string& name) {
        return "<Card Type=\"Spell\" ID=\"" + std::to_string(id) + "\" Name=\"" + name +
               "\" Rarity=\"NotPlayable\" School=\"Fire\"/>";
    };
    Register("cards_set.txt", "npl\nb01\nrew");
    Register("cards_npl.xml", Document(unplayable(2, "Spe_Shown")));
    Register("cards_b01.xml", Document(Spell(4, "Spe_D") + Spell(1, "Spe_A")));
    Register("cards_rew.xml", Document(Spell(3, "Spe_C") + unplayable(5, "Spe_Token")));
    Registry().Init("");

    EXPECT_EQ(Registry().GetPlayableCardCount(), 3u);
    const U32 set1 = 1u << ID_SetShift;
    std::vector<U32> walked;
    for (DB_CARD_ID id = Registry().GetNextDBCardID(DB_CARD_ID(CARD_ID_Invalid));
         id.GetValue() != CARD_ID_Invalid && walked.size() < 10; id = Registry().GetNextDBCardID(id))
        walked.push_back(id.GetValue());
    EXPECT_EQ(walked, (std::vector<U32>{1, 3 | set1, 4}));

    const struct
    {
        U32 from;
        U32 next;
    } steps[] = {
        {2, 3 | set1},              // a card that no deck takes still has a successor
        {1 | (1u << 28), 3 | set1}, // premium and set bits are not looked at
        {9, CARD_ID_Invalid},       // no template
        {4, CARD_ID_Invalid},       // after the last one only a token follows
    };
    for (const auto& step : steps)
        EXPECT_EQ(Registry().GetNextDBCardID(DB_CARD_ID(step.from)).GetValue(), step.next) << step.from;
}

TEST_F(CardSetLoadingTest, ReloadingReadsTheDocumentsAgainFromTheSameDirectory)
{
    Register("cards_set.txt", "b01");
    Register("cards_b01.xml", Document(Spell(1, "Spe_A")));
    Registry().Init("data/first");
    Register("cards_b01.xml", Document(Spell(1, "Spe_A") + Spell(2, "Spe_B")));

    Registry().Reload();
    EXPECT_TRUE(Registry().IsInitialized());
    EXPECT_STREQ(Registry().GetDataDirectory(), "data/first");
    EXPECT_EQ(Registry().GetTemplateCount(), 2u);
    EXPECT_NE(Registry().GetTemplateCard(GP_CARD_ID(2)), nullptr);
}
