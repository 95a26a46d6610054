#include "rulekeep/card/EffectVariable.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardEffectsXml.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardmodifiers/CardModifierKeywords.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"
#include "rulekeep/typesdef/TypeHelper.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "card/effectvariable";

// Player_1, Player_2 or both (3), as a side selects them relative to player.
EPlayers PlayersOfSide(Targets::Side side, EPlayers player)
{
    switch (side)
    {
    case Targets::Side_Friendly:
        return player;
    case Targets::Side_Enemy:
        return Player::GetOtherPlayer(player);
    default:
        return Player_Both;
    }
}

S32 ResourcesOf(EPlayers player)
{
    const Player* const owner = Quill::GetCurrentPlayerOf(player);
    return owner ? owner->GetResources() : 0;
}

S32 HandCountOf(EPlayers player)
{
    Player* const owner = Quill::GetCurrentPlayerOf(player);
    return owner ? static_cast<S32>(owner->GetHand().GetCount(true)) : 0;
}

const CardHero* HeroOf(EPlayers player)
{
    Battleground* const board = Quill::GetCurrentBattleground();
    return board && (player == Player_1 || player == Player_2) ? board->GetHeroCard(player) : nullptr;
}

bool Present(const char* value)
{
    return value != nullptr;
}
} // namespace

EffectVariable::EffectVariable()
    : m_type(VariableType_None)
    , m_pCard(nullptr)
    , m_pTargetInfo(nullptr)
    , m_valueModifier(0)
    , m_levelType(Resource_None)
    , m_side(Targets::Side_Friendly)
    , m_counterType(static_cast<CardModifier_Counter::CounterType>(0))
    , m_ability(Ability_Count)
    , m_unitType(Unit::Type_Any)
    , m_school(Cards::School_None)
    , m_includeFaction(Cards::Faction_All)
    , m_excludeFaction(Cards::Faction_None)
    , m_sources(0)
{
}

EffectVariable::EffectVariable(const EffectVariable& other)
    : m_type(other.m_type)
    , m_pCard(other.m_pCard)
    , m_pTargetInfo(other.m_pTargetInfo != nullptr ? QUILL_NEW(TargetInfo, *other.m_pTargetInfo) : nullptr)
    , m_valueModifier(other.m_valueModifier)
    , m_levelType(other.m_levelType)
    , m_side(other.m_side)
    , m_counterType(other.m_counterType)
    , m_ability(other.m_ability)
    , m_unitType(other.m_unitType)
    , m_school(other.m_school)
    , m_includeFaction(other.m_includeFaction)
    , m_excludeFaction(other.m_excludeFaction)
    , m_sources(other.m_sources)
{
    m_filter = other.m_filter;
}

EffectVariable::~EffectVariable()
{
    QUILL_DELETE(m_pTargetInfo);
}

void EffectVariable::SetCard(Card* card)
{
    m_pCard = card;
    if (m_pTargetInfo != nullptr)
        m_pTargetInfo->SetCard(card);
}

void EffectVariable::SetTargetInfo(TargetInfo* targetInfo)
{
    if (m_pTargetInfo != targetInfo)
        QUILL_DELETE(m_pTargetInfo);
    m_pTargetInfo = targetInfo;
}

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

void EffectVariable::InitFromXML(rapidxml::xml_node<char>* element, Card* card)
{
    using RapidXMLUtility::CheckAttributeEqual;
    using RapidXMLUtility::GetAttribute;

    m_pCard = card;
    m_type = TypeHelper::ReadVariableType(element);
    m_side = TypeHelper::ReadSide(element, "Side");
    const char* const unitType = GetAttribute(element, "UnitType");
    m_unitType = Present(unitType) ? TypeHelper::GetUnitTypeFromString(unitType) : Unit::Type_Any;
    if (const char* const modifier = GetAttribute(element, "ValueModifier"))
        m_valueModifier = IntOperator(modifier, IntOperator::Add);
    if (CheckAttributeEqual(element, "UseCurrentTarget", "True"))
        m_sources |= Source_CurrentTarget;
    if (CheckAttributeEqual(element, "UseLastTarget", "True"))
        m_sources |= Source_LastTarget;
    if (CheckAttributeEqual(element, "FromTrigger", "True"))
        m_sources |= Source_FromTrigger;
    if (CheckAttributeEqual(element, "UseParent", "True"))
        m_sources |= Source_Parent;

    switch (m_type)
    {
    case VariableType_AbilityValue:
        m_ability = AbilityDef::GetAbilityFromString(GetAttribute(element, "Ability"));
        break;
    case VariableType_CardChildrenCount:
        m_school = TypeHelper::ReadIncludeSchool(element);
        [[fallthrough]];
    case VariableType_OccupantCount:
        m_includeFaction = TypeHelper::ReadFactionFilter(element, false);
        m_excludeFaction = TypeHelper::ReadFactionFilter(element, true);
        break;
    case VariableType_CardInGraveyardThisTurnCount:
    case VariableType_CardPlayedCount:
    case VariableType_LibraryTopCard:
        if (rapidxml::xml_node<char>* const filter = element ? element->first_node("CardFilter") : nullptr)
            m_filter.InitFromXML(filter);
        break;
    case VariableType_CardLevel:
    case VariableType_Level:
        m_levelType = TypeHelper::ReadResourceType(element, "LevelType");
        break;
    case VariableType_CounterCount:
    case VariableType_InPlayCounterCount:
        if (const char* const counter = GetAttribute(element, "CounterType"))
            m_counterType = GetCounterTypeFromString(counter);
        else
            m_counterType = static_cast<CardModifier_Counter::CounterType>(0);
        break;
    case VariableType_TargetCount:
    {
        const bool mustBeTargetable = CheckAttributeEqual(element, "MustBeTargetable", "True");
        TargetInfoPtrList targetInfoList;
        if (rapidxml::xml_node<char>* const target = element ? element->first_node("Target") : nullptr)
            ParseTargetInfo(target, card, false, targetInfoList);
        QUILL_ASSERT_MSG(targetInfoList.Size() == 1, SourceFile, "Invalid target info count");
        // Only the first step counts: the variable takes it, the list frees the others.
        Vector<TargetInfo*> steps = targetInfoList.ReleaseAll();
        for (U32 index = 1; index < steps.Size(); ++index)
            targetInfoList.PushBackInternal(steps[index]);
        if (!steps.IsEmpty())
        {
            steps[0]->SetTransactionDirtyFlag(false);
            steps[0]->SetIsCardCount(true, mustBeTargetable);
            SetTargetInfo(steps[0]);
        }
        break;
    }
    default:
        if (m_type <= VariableType_None || m_type > VariableType_UnitAttackHeroCount)
            QUILL_ERROR(SourceFile, "Unknonw Variable Type");
        break;
    }
}

// ---------------------------------------------------------------------------
// Counting
// ---------------------------------------------------------------------------

const Card* EffectVariable::MeasuredCard(const TargetInfo* step, const Card* card, EPlayers& player) const
{
    const Card* measured = m_pCard;
    if (m_sources & Source_CurrentTarget)
    {
        const Card* const current = card ? card : (step ? step->GetEffects().TargetCard : nullptr);
        if (current)
        {
            measured = current;
            player = current->GetController();
        }
    }
    if ((m_sources & Source_FromTrigger) && step)
    {
        const PlayerTransaction* const transaction = step->GetPlayerTransaction();
        measured = transaction ? transaction->GetTargetInfoData().m_pTriggerTarget : nullptr;
    }
    if ((m_sources & Source_Parent) && m_pCard && m_pCard->GetParent())
        measured = m_pCard->GetParent();
    if (m_sources & Source_LastTarget)
        measured = step ? step->GetPreviousCard() : nullptr;
    return measured;
}

S32 EffectVariable::GetValue(const TargetInfo* step, const Card* card, EPlayers player) const
{
    EPlayers counted = player;
    const Card* const measured = MeasuredCard(step, card, counted);
    S32 value = Count(measured, card, counted);
    m_valueModifier.Apply(value);
    return value;
}

S32 EffectVariable::Count(const Card* measured, const Card* card, EPlayers player) const
{
    const EPlayers other = Player::GetOtherPlayer(player);
    const EPlayers sidePlayer = m_side == Targets::Side_Enemy ? other : player;
    const CardUnit* const unit = measured ? measured->GetUnitCard() : nullptr;
    Battleground* const board = Quill::GetCurrentBattleground();

    switch (m_type)
    {
    case VariableType_AbilityValue:
        return measured ? measured->GetIntAbilityValue(m_ability) : 0;
    case VariableType_AttackerCount:
        return board ? board->GetNbAttacker(m_unitType, PlayersOfSide(m_side, player)) : 0;
    case VariableType_AttackerCountPerLine:
    {
        const BattlegroundPosition* const position = unit ? unit->GetBattlegroundPosition() : nullptr;
        return board && position ? board->GetNbAttackerPerLine(position->GetLine()) : 0;
    }
    case VariableType_BaseCardCost:
        return measured ? measured->GetUnmodifiedCost() : 0;
    case VariableType_CardAttack:
        return unit ? unit->GetLastAliveAttack() : 0;
    case VariableType_CardChildrenCount:
    {
        if (!measured)
            return 0;
        S32 count = static_cast<S32>(measured->GetChildrenCount());
        for (U32 index = 0; m_school != Cards::School_None && index < measured->GetChildrenCount(); ++index)
        {
            const CardSpell* const spell = measured->GetChild(index)->GetSpellCard();
            if (!spell || (spell->GetSchool() & m_school) == 0)
                --count;
        }
        return count;
    }
    case VariableType_CardCost:
        return measured ? measured->GetCost(Player_Invalid) : 0;
    case VariableType_CardDamage:
        return measured ? measured->GetDamage() : 0;
    case VariableType_CardHealth:
        if (unit)
            return unit->GetLastAliveRemainingHP();
        return measured ? measured->GetRemainingHP() : 0;
    case VariableType_CardInGraveyardThisTurnCount:
    {
        S32 count = 0;
        const Player* const own = Quill::GetCurrentPlayerOf(player);
        const Player* const opponent = Quill::GetCurrentPlayerOf(other);
        if ((m_side == Targets::Side_Friendly || m_side == Targets::Side_Any) && own)
            count += own->GetCardInGraveyardThisTurn(m_filter);
        if ((m_side == Targets::Side_Enemy || m_side == Targets::Side_Any) && opponent)
            count += opponent->GetCardInGraveyardThisTurn(m_filter);
        if (m_side == Targets::Side_Context && card)
        {
            if (const Player* const controller = Quill::GetCurrentPlayerOf(card->GetController()))
                count += controller->GetCardInGraveyardThisTurn(m_filter);
        }
        return count;
    }
    case VariableType_CardInHandCount:
        if (m_side == Targets::Side_Context && card)
            return HandCountOf(card->GetController());
        return HandCountOf(sidePlayer);
    case VariableType_CardLevel:
        return measured ? measured->GetLevels()[m_levelType] : 0;
    case VariableType_CardPlayedCount:
    {
        S32 count = 0;
        const Player* const own = Quill::GetCurrentPlayerOf(player);
        const Player* const opponent = Quill::GetCurrentPlayerOf(other);
        if (!own)
            return 0;
        if (m_side == Targets::Side_Any || m_side == Targets::Side_Friendly)
            count += own->GetCardPlayedThisTurn(m_filter);
        if ((m_side == Targets::Side_Any || m_side == Targets::Side_Enemy) && opponent)
            count += opponent->GetCardPlayedThisTurn(m_filter);
        return count;
    }
    case VariableType_CardRetaliation:
        return unit ? unit->GetLastAliveRetaliate() : 0;
    case VariableType_CardUnmodifiedAttack:
        return unit ? unit->GetUnmodifiedAttack() : 0;
    case VariableType_CounterCount:
        return unit ? unit->GetCounter(m_counterType) : 0;
    case VariableType_HeroHP:
    {
        // A hero struck past its last hit point has none left (its damage
        // may exceed them until the duel ends).
        const CardHero* const hero = HeroOf(sidePlayer);
        const S32 left = hero ? hero->GetRemainingHP() : 0;
        return left > 0 ? left : 0;
    }
    case VariableType_InPlayCounterCount:
    {
        const EPlayers players = m_side == Targets::Side_Context ? Player_Both : PlayersOfSide(m_side, player);
        return board ? board->GetCounterCount(m_counterType, players) : 0;
    }
    case VariableType_Level:
    {
        const CardHero* const hero = player == Player_Invalid ? nullptr : HeroOf(sidePlayer);
        if (!hero)
            return 0;
        Cards::Level levels;
        hero->GetCurrentLevels(levels);
        return levels[m_levelType];
    }
    case VariableType_LibraryTopCard:
    {
        Player* const owner = player == Player_Invalid ? nullptr : Quill::GetCurrentPlayerOf(sidePlayer);
        const Card* const top = owner ? owner->GetLibrary().GetTopCard() : nullptr;
        return top && m_filter.IsCardValid(top, static_cast<const Card*>(nullptr)) ? 1 : 0;
    }
    case VariableType_OccupantCount:
    {
        const CardBuilding* const building = measured ? measured->GetBuildingCard() : nullptr;
        const BattlegroundPosition* const position =
            building && building->GetLocation() == Cards::Loc_InPlay ? building->GetBattlegroundPosition() : nullptr;
        const Card* const occupant = position ? position->GetCard(Cards::Type_Creature) : nullptr;
        return occupant && (occupant->GetFaction() & m_includeFaction) != 0 &&
                       (occupant->GetFaction() & m_excludeFaction) == 0
                   ? 1
                   : 0;
    }
    case VariableType_Resources:
        if (m_side == Targets::Side_Context && card)
            return ResourcesOf(card->GetController());
        return ResourcesOf(sidePlayer);
    case VariableType_TargetCount:
    {
        if (!m_pTargetInfo)
            return 0;
        m_pTargetInfo->SetCard(const_cast<Card*>(measured));
        m_pTargetInfo->SetCardCountPlayer(player);
        m_pTargetInfo->GetAllValidTargets();
        return static_cast<S32>(m_pTargetInfo->GetCardInputs().Size());
    }
    case VariableType_UnitAttackCount:
        return unit && unit->HasAttackedThisTurn() ? 1 : 0;
    case VariableType_UnitAttackHeroCount:
        return unit && unit->HasAttackedHeroThisTurn() ? 1 : 0;
    default:
        QUILL_ERROR(SourceFile, "Unknonw Variable Type");
        return 0;
    }
}
