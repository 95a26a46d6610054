#include "rulekeep/network/GameCommandParameter.h"

#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"

#include "support/RecordingAssertHandler.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;
using VimbleTest::RecordingAssertHandler;

namespace
{
using Type = GameCommandParameter::Type;

GameCommandParameter Read(Type type, const char* text)
{
    return GameCommandParameter(type, VimbleStringA(text));
}
} // namespace

TEST(GameCommandParameterTest, ValuesReadFromTokensAndTheirShape)
{
    RulekeepTest::RulesLibraryScope rules;
    struct Case
    {
        Type type;
        const char* text;
        bool wellFormed;
        std::string value;
    };
    const Case cases[] = {
        {Type::Type_String, "click c12", true, "click c12"},
        {Type::Type_String, "", true, ""},
        {Type::Type_Boolean, "1", true, "1"},
        {Type::Type_Boolean, "0", true, "0"},
        {Type::Type_UnsignedInt, "4294967295", true, "4294967295"},
        {Type::Type_UnsignedInt, "7x", true, "7"},
        {Type::Type_UnsignedInt, "-1", false, "0"},
        {Type::Type_UnsignedInt, "x", false, "0"},
        {Type::Type_Int, "-2147483648", true, "-2147483648"},
        {Type::Type_Int, "2147483648", false, "0"},
        {Type::Type_Pointer, "(null)", true, ""},
        {Type::Type_Invalid, "5", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const GameCommandParameter parameter = Read(c.type, c.text);
        EXPECT_EQ(parameter.GetType(), c.type);
        EXPECT_STREQ(parameter.GetRawText().CZar(), c.text);
        EXPECT_EQ(parameter.IsWellFormed(), c.wellFormed);
        switch (c.type)
        {
        case Type::Type_String:
            EXPECT_EQ(parameter.GetString().CZar(), c.value);
            break;
        case Type::Type_Boolean:
            EXPECT_EQ(parameter.GetBool() ? "1" : "0", c.value);
            break;
        case Type::Type_UnsignedInt:
            EXPECT_EQ(std::to_string(parameter.GetUnsignedInt()), c.value);
            break;
        case Type::Type_Int:
            EXPECT_EQ(std::to_string(parameter.GetInt()), c.value);
            break;
        case Type::Type_Pointer:
            EXPECT_TRUE(parameter.NamesNoObject());
            EXPECT_EQ(parameter.GetPointer(), nullptr);
            break;
        default:
            break;
        }
    }
}

TEST(GameCommandParameterTest, ABooleanOtherThanOneOrZeroIsANetworkError)
{
    RulekeepTest::RulesLibraryScope rules;
    RecordingAssertHandler asserts;
    const GameCommandParameter parameter = Read(Type::Type_Boolean, "2");
    EXPECT_FALSE(parameter.GetBool());
    EXPECT_FALSE(parameter.IsWellFormed());
    EXPECT_EQ(asserts.ConditionsAndMessages(), (std::vector<std::string>{" / GameplayError: Network error\n"}));
}

TEST(GameCommandParameterTest, ReadingAnotherTypeIsReportedAndGivesTheField)
{
    RulekeepTest::RulesLibraryScope rules;
    RecordingAssertHandler asserts;
    const GameCommandParameter text("x");
    EXPECT_FALSE(text.GetBool());
    EXPECT_EQ(text.GetUnsignedInt(), 0u);
    EXPECT_EQ(text.GetInt(), 0);
    EXPECT_EQ(text.GetPointer(), nullptr);
    EXPECT_STREQ(GameCommandParameter(true).GetString().CZar(), "");
    EXPECT_EQ(
        asserts.Conditions(),
        (std::vector<std::string>{"GetType() == Type_Boolean", "GetType() == Type_UnsignedInt", "GetType() == Type_Int",
                                  "GetType() == Type_Pointer", "GetType() == Type_String"}));
}

// A pointer travels as its object's text and is looked up again, at every
// read, among the duel's own objects.
TEST(GameCommandParameterTest, PointersAreLookedUpByTheirTextAtEveryRead)
{
    RulekeepTest::RulesLibraryScope rules;
    Battleground* const board = Quill::Instance()->GetBattleground();
    const auto* const cell7 =
        dynamic_cast<const BattlegroundPosition*>(Read(Type::Type_Pointer, "Battleground7").GetPointer());
    ASSERT_NE(cell7, nullptr);
    EXPECT_EQ(cell7, board->GetPositionFromID(7));
    EXPECT_EQ(cell7->GetLine(), 1);
    EXPECT_EQ(cell7->GetColumn(), 2);
    EXPECT_EQ(Read(Type::Type_Pointer, "Battleground25").GetPointer(), nullptr);
    EXPECT_EQ(Read(Type::Type_Pointer, "Battleground-1").GetPointer(), nullptr);

    CardUnit* const card = QUILL_NEW(CardUnit, GP_CARD_ID(3), "Scout");
    const std::string text = "GameEntity" + std::to_string(card->GetUniqueID());
    const GameCommandParameter parameter = Read(Type::Type_Pointer, text.c_str());
    EXPECT_EQ(parameter.GetPointer(), card);
    EXPECT_STREQ(parameter.ToToken().CZar(), ("P" + text).c_str());
    QUILL_DELETE(card);
    EXPECT_EQ(parameter.GetPointer(), nullptr);
    EXPECT_FALSE(parameter.NamesNoObject());
    // The text of a vanished object still travels as it came.
    EXPECT_STREQ(parameter.ToToken().CZar(), ("P" + text).c_str());

    RecordingAssertHandler asserts;
    const GameCommandParameter unknown = Read(Type::Type_Pointer, "Hand3");
    EXPECT_EQ(unknown.FindPointer(), nullptr);
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(unknown.GetPointer(), nullptr);
    EXPECT_EQ(asserts.ConditionsAndMessages(), (std::vector<std::string>{" / GameplayError: Implement me\n"}));
}

TEST(GameCommandParameterTest, ParametersBuiltInCodeWriteTheirTokens)
{
    RulekeepTest::RulesLibraryScope rules;
    const BattlegroundPosition* const cell = Quill::Instance()->GetBattleground()->GetPositionFromID(24);
    struct Case
    {
        GameCommandParameter parameter;
        Type type;
        const char* token;
    };
    const Case cases[] = {
        {GameCommandParameter("rclick o1"), Type::Type_String, "Srclick/ o1"},
        {GameCommandParameter(VimbleStringA("a\\b")), Type::Type_String, "Sa\\\\b"},
        {GameCommandParameter(true), Type::Type_Boolean, "B1"},
        {GameCommandParameter(false), Type::Type_Boolean, "B0"},
        {GameCommandParameter(4000000000u), Type::Type_UnsignedInt, "U4000000000"},
        {GameCommandParameter(Player_2), Type::Type_UnsignedInt, "U1"},
        {GameCommandParameter(S32(-5)), Type::Type_Int, "I-5"},
        {GameCommandParameter(cell), Type::Type_Pointer, "PBattleground24"},
        {GameCommandParameter(static_cast<const IGameCommandParameter*>(nullptr)), Type::Type_Pointer, "P(null)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(c.parameter.GetType(), c.type);
        EXPECT_TRUE(c.parameter.IsWellFormed());
        EXPECT_STREQ(c.parameter.ToToken().CZar(), c.token);
    }
    EXPECT_EQ(GameCommandParameter(cell).GetPointer(), cell);

    RecordingAssertHandler asserts;
    EXPECT_STREQ(GameCommandParameter().ToToken().CZar(), "");
    EXPECT_EQ(asserts.ConditionsAndMessages(), (std::vector<std::string>{" / GameplayError: Implement me\n"}));
}
