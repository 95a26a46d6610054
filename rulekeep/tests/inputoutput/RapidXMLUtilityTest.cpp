#include "rulekeep/inputoutput/RapidXMLUtility.h"

#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace RapidXMLUtility;
using VimbleTest::RecordingAssertHandler;

using Element = RulekeepTest::ParsedXml;

TEST(RapidXMLUtilityTest, GetAttributeMatchesTheNameExactlyAndTakesTheFirst)
{
    Element card(R"(<Card Name="" name="lower" ID="7" ID="8" Amp="a&amp;b"/>)");
    EXPECT_STREQ(GetAttribute(card.Root(), "Name"), "");
    EXPECT_STREQ(GetAttribute(card.Root(), "name"), "lower");
    EXPECT_STREQ(GetAttribute(card.Root(), "ID"), "7");
    EXPECT_STREQ(GetAttribute(card.Root(), "Amp"), "a&b");
    EXPECT_EQ(GetAttribute(card.Root(), "NAME"), nullptr);
    EXPECT_EQ(GetAttribute(card.Root(), "Cost"), nullptr);

    Element lowerOnly(R"(<Card name="x"/>)");
    EXPECT_EQ(GetAttribute(lowerOnly.Root(), "Name"), nullptr);
}

TEST(RapidXMLUtilityTest, AMissingNodeOrNameReadsAsAMissingAttribute)
{
    EXPECT_EQ(GetAttribute(nullptr, "Name"), nullptr);
    Element card(R"(<Card Name="x"/>)");
    EXPECT_EQ(GetAttribute(card.Root(), nullptr), nullptr);
    EXPECT_FALSE(CheckAttributeEqual(nullptr, "Unique", "True"));
    Vimble::S32 value = 5;
    EXPECT_FALSE(ExtractAttribute(nullptr, "Cost", value));
    EXPECT_EQ(value, 5);
}

TEST(RapidXMLUtilityTest, CheckAttributeEqualIsTrueOnlyForTheExactValue)
{
    struct Case
    {
        const char* xml;
        bool expected;
    };
    const Case cases[] = {
        {R"(<Card Unique="True"/>)", true},   {R"(<Card Unique="true"/>)", false}, {R"(<Card Unique="TRUE"/>)", false},
        {R"(<Card Unique="True "/>)", false}, {R"(<Card Unique="1"/>)", false},    {R"(<Card/>)", false},
        {R"(<Card unique="True"/>)", false},
    };
    for (const Case& test : cases)
    {
        Element card(test.xml);
        EXPECT_EQ(CheckAttributeEqual(card.Root(), "Unique", "True"), test.expected) << test.xml;
    }
}

TEST(RapidXMLUtilityTest, ExtractAttributeConvertsTheLeadingNumber)
{
    Element card(R"(<Card A="-2" B=" 7" C="3abc" D="-1" E="1.5" F="2.5e1" G="+4" H="4294967295"/>)");
    struct SignedCase
    {
        const char* name;
        Vimble::S32 value;
    };
    for (const SignedCase& test : {SignedCase{"A", -2}, SignedCase{"B", 7}, SignedCase{"C", 3}, SignedCase{"G", 4}})
    {
        Vimble::S32 value = 0;
        EXPECT_TRUE(ExtractAttribute(card.Root(), test.name, value)) << test.name;
        EXPECT_EQ(value, test.value) << test.name;
    }
    struct UnsignedCase
    {
        const char* name;
        Vimble::U32 value;
    };
    for (const UnsignedCase& test :
         {UnsignedCase{"D", 4294967295u}, UnsignedCase{"A", 4294967294u}, UnsignedCase{"H", 4294967295u}})
    {
        Vimble::U32 value = 0;
        EXPECT_TRUE(ExtractAttribute(card.Root(), test.name, value)) << test.name;
        EXPECT_EQ(value, test.value) << test.name;
    }
    float value = 0.0f;
    EXPECT_TRUE(ExtractAttribute(card.Root(), "E", value));
    EXPECT_EQ(value, 1.5f);
    EXPECT_TRUE(ExtractAttribute(card.Root(), "F", value));
    EXPECT_EQ(value, 25.0f);
}

TEST(RapidXMLUtilityTest, AnAbsentAttributeLeavesTheDefault)
{
    Element hero(R"(<Card Type="Hero"/>)");
    Vimble::S32 health = 20;
    EXPECT_FALSE(ExtractAttribute(hero.Root(), "Health", health));
    EXPECT_EQ(health, 20);
    float ratio = 0.25f;
    EXPECT_FALSE(ExtractAttribute(hero.Root(), "Ratio", ratio));
    EXPECT_EQ(ratio, 0.25f);
}

TEST(RapidXMLUtilityTest, AValueWithoutANumberOfItsTypeIsReportedAndLeavesTheDefault)
{
    Element card(R"(<Card Empty="" Word="abc" Big="3000000000" Huge="99999999999" Float="1e99"/>)");
    struct Case
    {
        const char* name;
        const char* value;
    };
    const Case cases[] = {{"Empty", ""}, {"Word", "abc"}, {"Big", "3000000000"}, {"Huge", "99999999999"}};
    for (const Case& test : cases)
    {
        RecordingAssertHandler recorder;
        Vimble::S32 value = 20;
        EXPECT_FALSE(ExtractAttribute(card.Root(), test.name, value)) << test.name;
        EXPECT_EQ(value, 20) << test.name;
        ASSERT_EQ(recorder.Count(), 1u) << test.name;
        EXPECT_EQ(recorder.Records()[0].message, std::string("GameplayError: The attribute ") + test.name +
                                                     " holds no number of its type: \"" + test.value + "\"\n");
    }
    RecordingAssertHandler recorder;
    Vimble::U32 unsignedValue = 1;
    EXPECT_FALSE(ExtractAttribute(card.Root(), "Huge", unsignedValue));
    EXPECT_EQ(unsignedValue, 1u);
    float floatValue = 1.0f;
    EXPECT_FALSE(ExtractAttribute(card.Root(), "Float", floatValue));
    EXPECT_EQ(floatValue, 1.0f);
    EXPECT_EQ(recorder.Count(), 2u);
}
