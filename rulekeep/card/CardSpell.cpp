#include "rulekeep/card/CardSpell.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/TypeHelper.h"

namespace
{
struct SchoolFlag
{
    Cards::School m_eSchool;
    Damage::Flags m_eFlag;
};
const SchoolFlag SchoolFlags[] = {
    {Cards::School_Fire, Damage::Fire},   {Cards::School_Air, Damage::Air},   {Cards::School_Water, Damage::Water},
    {Cards::School_Earth, Damage::Earth}, {Cards::School_Dark, Damage::Dark}, {Cards::School_Light, Damage::Light},
    {Cards::School_Prime, Damage::Prime},
};
} // namespace

CardSpell::CardSpell(GP_CARD_ID gameplayID, const char* name)
    : Card(gameplayID, name)
    , m_school(Cards::School_None)
    , m_schoolDamageFlag(Damage::None)
{
    SetFaction(Cards::Faction_Factionless);
}

CardSpell::CardSpell(const CardSpell& other) = default;

CardSpell::~CardSpell() = default;

Card* CardSpell::NewCard() const
{
    return QUILL_NEW(CardSpell, *this);
}

void CardSpell::ParseTypeSpecificCardInfo(rapidxml::xml_node<char>* node)
{
    m_school = TypeHelper::GetSchoolFromString(RapidXMLUtility::GetAttribute(node, "School"));
    UpdateSchoolDamageFlag();
}

void CardSpell::UpdateSchoolDamageFlag()
{
    for (const SchoolFlag& row : SchoolFlags)
    {
        if (row.m_eSchool == m_school)
        {
            m_schoolDamageFlag = row.m_eFlag;
            return;
        }
    }
    QUILL_ERROR("card/cardspell", "Undefined spell schools");
}

Damage::Flags CardSpell::GetDamageFlags()
{
    return Damage::Spell | Damage::Magic | m_schoolDamageFlag;
}

bool CardSpell::SpecificCheckPlayability() const
{
    return GetLocation() == Cards::Loc_Hand;
}

bool CardSpell::LegalWithHero(const CardHero* hero) const
{
    return hero != nullptr && (hero->GetSchools() & m_school) != 0;
}
