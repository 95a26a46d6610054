#include "rulekeep/rules/modifiers/BattlegroundModifier.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/quill/Quill.h"

#include <rapidxml.hpp>

using Vimble::S32;
using Vimble::U32;

namespace
{
struct QueryTypeName
{
    const char* m_pText;
    BattlegroundQuery::QueryType m_Type;
};

const QueryTypeName QueryTypeNames[] = {
    {"QT_Single", BattlegroundQuery::QT_Single},
    {"QT_Adjacent", BattlegroundQuery::QT_Adjacent},
    {"QT_Line", BattlegroundQuery::QT_Line},
    {"QT_Column", BattlegroundQuery::QT_Column},
    {"QT_AdjacentColumn", BattlegroundQuery::QT_AdjacentColumn},
    {"QT_AllInFrontOf", BattlegroundQuery::QT_AllInFrontOf},
    {"QT_All", BattlegroundQuery::QT_All},
    {"QT_AllIncludingNeutral", BattlegroundQuery::QT_AllIncludingNeutral},
};
} // namespace

BattlegroundModifier::BattlegroundModifier(Rule* owner, XmlNode* node)
    : RuleModifier(owner, RuleModifierType_Battleground)
{
    if (!node)
        return;
    const CardManager* const cards = CardManager::Instance();
    for (XmlNode* position = node->first_node("Position", 0, true); position;
         position = position->next_sibling("Position", 0, true))
    {
        BattlegroundQuery query;
        if (!ReadQuery(position, query))
            continue;
        if (RapidXMLUtility::CheckAttributeEqualNoCase(position->first_node("Action", 0, true), "Locked", "true"))
            AddEntries(query, DB_CARD_ID(0), m_LockedPositions);
        if (XmlNode* const reference = position->first_node("CardRef", 0, true))
        {
            const char* const name = RapidXMLUtility::GetAttribute(reference, "Name");
            const DB_CARD_ID card = name && cards ? cards->GetIDFromString(name) : DB_CARD_ID();
            if (card != DB_CARD_ID())
                AddEntries(query, card, m_Placements);
        }
    }
}

bool BattlegroundModifier::ReadQuery(XmlNode* position, BattlegroundQuery& query)
{
    if (RapidXMLUtility::CheckAttributeEqualNoCase(position, "Coordinate", "CO_Absolute"))
        query.m_coordinate = BattlegroundQuery::CO_Absolute;
    else if (RapidXMLUtility::CheckAttributeEqualNoCase(position, "Coordinate", "CO_Logical"))
        query.m_coordinate = BattlegroundQuery::CO_Logical;
    else
        return false;
    const QueryTypeName* type = nullptr;
    for (const QueryTypeName& name : QueryTypeNames)
    {
        if (RapidXMLUtility::CheckAttributeEqualNoCase(position, "QueryType", name.m_pText))
        {
            type = &name;
            break;
        }
    }
    if (!type)
        return false;
    query.m_type = type->m_Type;
    ReadNumber(position, "Line", query.m_line);
    ReadNumber(position, "Column", query.m_column);
    S32 player = query.m_player;
    if (ReadNumber(position, "Player", player))
        query.m_player = static_cast<EPlayers>(player);
    return true;
}

void BattlegroundModifier::AddEntries(const BattlegroundQuery& query, DB_CARD_ID card, Vector<PositionCardEntry>& out)
{
    Quill* const controller = Quill::Instance();
    Battleground* const board = controller ? controller->GetBattleground() : nullptr;
    if (!board)
        return;
    Battleground::PositionSet cells;
    board->QueryBattlegroundPositions(query, cells);
    for (auto it = cells.Begin(); it != cells.End(); ++it)
        out.PushBack(PositionCardEntry{(*it)->GetColumn(), (*it)->GetLine(), card});
}

void BattlegroundModifier::Apply()
{
    Quill* const controller = Quill::Instance();
    CardManager* const cards = CardManager::Instance();
    Battleground* const board = controller ? controller->GetBattleground() : nullptr;
    if (!board || !cards)
        return;
    for (U32 index = 0; index < m_Placements.Size(); ++index)
    {
        const PositionCardEntry& entry = m_Placements[index];
        BattlegroundPosition* const position = board->GetAbsoluteBattlegroundPosition(entry.m_Line, entry.m_Column);
        Card* const card = position ? cards->CreateCardInstance(entry.m_Card, true) : nullptr;
        if (!card)
            continue;
        card->SetController(position->GetPlayer());
        card->SetOwner(position->GetPlayer());
        board->DeployToBattlegroundPosition(card, position);
        card->SetDeployedThisTurn(false);
    }
    for (U32 index = 0; index < m_LockedPositions.Size(); ++index)
    {
        const PositionCardEntry& entry = m_LockedPositions[index];
        if (BattlegroundPosition* const position = board->GetAbsoluteBattlegroundPosition(entry.m_Line, entry.m_Column))
            position->SetState(BattlegroundPosition::PosState_Locked);
    }
}
