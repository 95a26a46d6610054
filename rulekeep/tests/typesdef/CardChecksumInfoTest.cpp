#include "rulekeep/typesdef/CardChecksumInfo.h"

#include "rulekeep/typesdef/FormatToString.h"

#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

TEST(CardChecksumInfoTest, ARecordIsTenWordsInTheirPlacesAndStartsAllZero)
{
    EXPECT_EQ(sizeof(CardChecksumInfo), 40u);
    const std::size_t offsets[] = {
        offsetof(CardChecksumInfo, m_iCost),      offsetof(CardChecksumInfo, m_iAttack),
        offsetof(CardChecksumInfo, m_iRetaliate), offsetof(CardChecksumInfo, m_iRemainingHP),
        offsetof(CardChecksumInfo, m_iMaxHP),     offsetof(CardChecksumInfo, m_iUniqueID),
        offsetof(CardChecksumInfo, m_gameplayID), offsetof(CardChecksumInfo, m_iColumn),
        offsetof(CardChecksumInfo, m_iLine),      offsetof(CardChecksumInfo, m_iParentUniqueID),
    };
    for (std::size_t word = 0; word < std::size(offsets); ++word)
        EXPECT_EQ(offsets[word], word * 4);
    const CardChecksumInfo record;
    const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(&record);
    EXPECT_EQ(std::string(bytes, bytes + 40), std::string(40, '\0'));
}

TEST(CardChecksumInfoTest, FormatToStringReplacesItsTextAndCutsAVeryLongOne)
{
    RulekeepTest::RulesLibraryScope rules;
    Vimble::VimbleStringA text("old");
    EXPECT_STREQ(FormatToString(text, "Hand : %d\n", 5).CZar(), "Hand : 5\n");
    const std::string longText(40000, 'x');
    FormatToString(text, "%s", longText.c_str());
    EXPECT_EQ(text.Length(), 32767u);
}
