#include "rulekeep/card/CardHero.h"

#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/ClickInfo.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TypeHelper.h"
#include "vimble/core/Assert.h"

using Vimble::S32;

namespace
{
constexpr const char* SourceFile = "card/cardhero";
constexpr S32 DefaultHeroHP = 20;
constexpr S32 HighestLevel = 9999;

// The level index is one of the three; reported otherwise.
bool IsLevel(S32 level)
{
    if (level >= 0 && level < Cards::LEV_MAX)
        return true;
    Vimble::ReportAssert("t>=0 && t<LEV_MAX", "", "typesdef/cards", static_cast<Vimble::U32>(__LINE__), 0);
    return false;
}

// Might, Magic and Destiny as effect codes 17, 18 and 19.
const E_Effect LevelEffects[Cards::LEV_MAX] = {Effect_MightChanged, Effect_MagicChanged, Effect_DestinyChanged};
} // namespace

CardHero::CardHero(GP_CARD_ID gameplayID, const char* name)
    : Card(gameplayID, name)
    , m_schools(Cards::School_None)
{
    SetDetachLocation(Cards::Loc_InPlay);
    CreateDamageableComponent();
    SetOngoingDuration(Cards::Duration_Permanent);
    SetRevealState(true);
}

CardHero::CardHero(const CardHero& other) = default;

CardHero::~CardHero() = default;

Card* CardHero::NewCard() const
{
    return QUILL_NEW(CardHero, *this);
}

void CardHero::ParseTypeSpecificCardInfo(rapidxml::xml_node<char>* node)
{
    S32 hp = DefaultHeroHP;
    RapidXMLUtility::ExtractAttribute(node, "HP", hp);
    if (DamageableCardComponent* const component = GetDamageableComponent())
        component->SetBaseMaxHP(hp);
    m_schools = Cards::School_None;
    for (rapidxml::xml_node<char>* school = node != nullptr ? node->first_node("School") : nullptr; school != nullptr;
         school = school->next_sibling("School"))
        m_schools |= TypeHelper::GetSchoolFromString(RapidXMLUtility::GetAttribute(school, "Name"));
}

void CardHero::ReportLevels(const Cards::Level& levels) const
{
    Quill::GetCurrentCallbackHandler()->SetLevels(GetController(), static_cast<Vimble::U32>(levels[Resource_Might]),
                                                  static_cast<Vimble::U32>(levels[Resource_Magic]),
                                                  static_cast<Vimble::U32>(levels[Resource_Destiny]), true);
}

void CardHero::SetLevel(S32 level, S32 value, bool additional)
{
    if (!IsLevel(level))
        return;
    (additional ? m_additionalLevels : m_baseLevels)[level] = value;
    Cards::Level current;
    GetCurrentLevels(current);
    ReportLevels(current);
}

S32 CardHero::ModifiedLevel(S32 current, IntOperator op)
{
    op.Apply(current);
    if (current < 0)
        current = 0;
    if (current > HighestLevel)
        Vimble::ReportAssert("currentLevel<=9999", "", SourceFile, static_cast<Vimble::U32>(__LINE__), 0);
    return current;
}

void CardHero::ModifyLevel(S32 level, IntOperator op)
{
    if (!IsLevel(level))
        return;
    SetLevel(level, ModifiedLevel(m_baseLevels[level], op), false);
    Quill::GetCurrentCallbackHandler()->Effect(nullptr, nullptr, GetController(), LevelEffects[level]);
}

void CardHero::ModifyAdditionalLevel(S32 level, IntOperator op)
{
    if (!IsLevel(level))
        return;
    SetLevel(level, ModifiedLevel(m_additionalLevels[level], op), true);
}

void CardHero::GetCurrentLevels(Cards::Level& out) const
{
    out = GetEffectiveModifiers().GetLevels(m_baseLevels + m_additionalLevels);
}

void CardHero::OnGameStart()
{
    for (S32 level = Resource_Might; level <= Resource_Destiny; ++level)
        SetLevel(level, GetLevels()[level], false);
}

void CardHero::OnTurnEnd()
{
    Card::OnTurnEnd();
}

void CardHero::UpdateEffectiveModifiers()
{
    Card::UpdateEffectiveModifiers();
    Cards::Level current;
    GetCurrentLevels(current);
    if (current == m_reportedLevels)
        return;
    m_reportedLevels = current;
    ReportLevels(current);
}

void CardHero::UpdateCardInfo()
{
    Card::UpdateCardInfo();
    UpdateHitPointsInfo();
}

// ---------------------------------------------------------------------------
// [Computer player]
// ---------------------------------------------------------------------------

namespace
{
constexpr S32 NoCheapestCost = 1000;
constexpr S32 SmallestLevelCap = 2;

// The level that pays for a card of that type, or -1.
S32 LevelPayingFor(Cards::Type type)
{
    switch (type)
    {
    case Cards::Type_Creature:
        return Resource_Might;
    case Cards::Type_Spell:
        return Resource_Magic;
    case Cards::Type_Fortune:
        return Resource_Destiny;
    default:
        return -1;
    }
}
} // namespace

bool CardHero::ProcessAI(TargetInfo& targetInfo)
{
    Player* const player = Quill::GetCurrentPlayerOf(GetController());
    if (player == nullptr || !player->IsAI() || !player->IsAIReady() || IsDirtyAI())
        return false;
    const S32 option = ChooseAIOption(targetInfo);
    SetDirtyAI(option != Option_OtherSecond);
    ClickInfo click;
    click.GetLeftButton().SetDecision(nullptr, nullptr, option);
    click.GetLeftButton().SetClicked(true);
    player->AiDecisionCallback(&click, false);
    return true;
}

S32 CardHero::ChooseAIOption(TargetInfo& targetInfo)
{
    Player* const active = Quill::GetCurrentPlayerOf(Quill::GetCurrentActivePlayer());
    if (active == nullptr)
        return NoOption;

    // What the hand needs of each level, and of the cards the hero's level of
    // their type does not reach, the cheapest.
    Cards::Level need;
    S32 cheapest[Cards::LEV_MAX] = {NoCheapestCost, NoCheapestCost, NoCheapestCost};
    Cards::Level levels;
    GetCurrentLevels(levels);
    const CardVector& hand = active->GetHand().GetAllCards();
    for (Vimble::U32 index = 0; index < hand.Size(); ++index)
    {
        const Card* const card = hand[index];
        for (S32 level = 0; level < Cards::LEV_MAX; ++level)
            need[level] = card->GetLevels()[level] > need[level] ? card->GetLevels()[level] : need[level];
        const S32 paying = LevelPayingFor(card->GetType());
        const S32 cost = card->GetCost(Player_Invalid);
        if (paying >= 0 && levels[paying] < cost && cost < cheapest[paying])
            cheapest[paying] = cost;
    }
    const S32 cap = active->GetResources() > SmallestLevelCap ? active->GetResources() : SmallestLevelCap;
    for (S32 level = 0; level < Cards::LEV_MAX; ++level)
        need[level] = need[level] < cap ? need[level] : cap;

    if (levels[Resource_Might] < need[Resource_Might] && levels[Resource_Magic] < need[Resource_Magic])
    {
        return cheapest[Resource_Magic] - levels[Resource_Magic] < cheapest[Resource_Might] - levels[Resource_Might]
                   ? Resource_Magic
                   : Resource_Might;
    }
    for (S32 level = 0; level < Cards::LEV_MAX; ++level)
    {
        if (levels[level] < need[level])
            return level;
    }
    if (!targetInfo.HasChoiceEffect())
        return NoOption;

    // The hero's two other options, when its choice offers them now.
    const ChoiceEffect& choice = targetInfo.GetEffects().ChoiceOption;
    const bool firstUsable = !active->GetLibrary().GetAllCards().IsEmpty() &&
                             choice.GetOptionState(Option_OtherFirst, targetInfo.GetSubTargets()) == OptionValid_Valid;
    SetLastOption(Option_OtherSecond);
    const bool secondUsable =
        choice.GetOptionState(Option_OtherSecond, targetInfo.GetSubTargets()) == OptionValid_Valid;
    SetLastOption(NoOption);
    if (firstUsable && secondUsable)
        return RandomGenerator::Instance()->RandInt(0, 2) == 0 ? Option_OtherFirst : Option_OtherSecond;
    if (firstUsable)
        return Option_OtherFirst;
    return secondUsable ? Option_OtherSecond : NoOption;
}
