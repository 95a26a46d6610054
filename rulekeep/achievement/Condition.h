// Condition: one achievement condition of a campaign, mission or encounter
// (an amount of currency or paid currency, a number of friends, a deck
// limitation, a completed mission), read from the element's "Conditions"
// child when the campaign document is read and kept with the element. The
// rules never evaluate it; the host reads it. Rules thread only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

namespace rapidxml
{
template <class Ch> class xml_node;
} // namespace rapidxml

class QUILL_API Condition
{
public:
    using XmlNode = rapidxml::xml_node<char>;

    enum ConditionType : Vimble::S32
    {
        ConditionType_None = 0, // "Type" absent or not recognised
        ConditionType_Currency = 1,
        ConditionType_PaidCurrency = 2,
        ConditionType_FriendCount = 3,
        ConditionType_DeckLimitation = 4,
        ConditionType_MissionComplete = 5,
    };

    // Appends one new condition per "Condition" child of conditions, in
    // order; a null element appends nothing. The caller owns what it gets.
    static void ParseConditionList(XmlNode* conditions, Vimble::U32 owner, Vimble::S32 number, Vector<Condition*>& out);

    // Reads "Type" and "Value" (0 when absent) of a "Condition" element.
    Condition(XmlNode* node, Vimble::U32 owner, Vimble::S32 number);

    // "Currency", "PaidCurrency", "FriendCount", "DeckLimitation" or
    // "MissionComplete" in any case; no "Type" gives ConditionType_None
    // silently, any other text after the assertion report "Unknown Condition
    // Type : <text>".
    static ConditionType ReadType(XmlNode* node);

    ConditionType GetType() const { return m_Type; }
    Vimble::U32 GetOwner() const { return m_Owner; }
    Vimble::S32 GetNumber() const { return m_Number; }
    Vimble::U32 GetValue() const { return m_Value; }

private:
    ConditionType m_Type;
    Vimble::U32 m_Owner;
    Vimble::S32 m_Number;
    Vimble::U32 m_Value;
};
