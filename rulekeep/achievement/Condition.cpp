#include "rulekeep/achievement/Condition.h"

#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "vimble/string/Zar.h"

#include <rapidxml.hpp>

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "achievement/condition";

struct TypeName
{
    const char* m_pText;
    Condition::ConditionType m_Type;
};

// In the order in which a text is tried.
constexpr TypeName TypeNames[] = {
    {"Currency", Condition::ConditionType_Currency},
    {"PaidCurrency", Condition::ConditionType_PaidCurrency},
    {"FriendCount", Condition::ConditionType_FriendCount},
    {"DeckLimitation", Condition::ConditionType_DeckLimitation},
    {"MissionComplete", Condition::ConditionType_MissionComplete},
};
} // namespace

void Condition::ParseConditionList(XmlNode* conditions, U32 owner, S32 number, Vector<Condition*>& out)
{
    if (!conditions)
        return;
    for (XmlNode* node = conditions->first_node("Condition", 0, true); node;
         node = node->next_sibling("Condition", 0, true))
    {
        if (Condition* const condition = QUILL_NEW(Condition, node, owner, number))
            out.PushBack(condition);
    }
}

Condition::Condition(XmlNode* node, U32 owner, S32 number)
    : m_Type(ReadType(node))
    , m_Owner(owner)
    , m_Number(number)
    , m_Value(0)
{
    RapidXMLUtility::ExtractAttribute(node, "Value", m_Value);
}

Condition::ConditionType Condition::ReadType(XmlNode* node)
{
    const char* const text = RapidXMLUtility::GetAttribute(node, "Type");
    if (!text)
        return ConditionType_None;
    for (const TypeName& name : TypeNames)
    {
        if (Vimble::Zar::StringCompare(text, name.m_pText, Vimble::Zar::CaseInsensitivePolicy{}) == 0)
            return name.m_Type;
    }
    GameplayReport::AssertFailed("false", SourceFile, __LINE__, "Unknown Condition Type : %s", text);
    return ConditionType_None;
}
