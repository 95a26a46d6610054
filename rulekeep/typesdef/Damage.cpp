#include "rulekeep/typesdef/Damage.h"

#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/typesdef/KeywordList.h"
#include "rulekeep/typesdef/KeywordRow.h"

namespace
{
const KeywordRow<Damage::Flags> FlagTable[] = {
    {Damage::None, "None"},         {Damage::Attack, "Attack"}, {Damage::Retaliate, "Retaliate"},
    {Damage::Combat, "Combat"},     {Damage::Melee, "Melee"},   {Damage::Flyer, "Flyer"},
    {Damage::Shooter, "Shooter"},   {Damage::Magic, "Magic"},   {Damage::Splash, "Splash"},
    {Damage::Explode, "Explode"},   {Damage::Mirror, "Mirror"}, {Damage::Creature, "Creature"},
    {Damage::Fortune, "Fortune"},   {Damage::Spell, "Spell"},   {Damage::Hero, "Hero"},
    {Damage::Event, "Event"},       {Damage::Air, "Air"},       {Damage::Earth, "Earth"},
    {Damage::Fire, "Fire"},         {Damage::Water, "Water"},   {Damage::Dark, "Dark"},
    {Damage::Light, "Light"},       {Damage::Prime, "Prime"},   {Damage::All, "All"},
    {Damage::Building, "Building"},
};
} // namespace

Damage::Flags Damage::GetFlagsFromString(const char* list)
{
    Flags flags = None;
    KeywordList words(list);
    while (words.Next())
    {
        const KeywordRow<Flags>* const row = words.FindRow(FlagTable);
        if (!row)
        {
            QUILL_ERROR("typesdef/damage", "Unknown Damage Type : %.*s", words.GetWordLength(), words.GetWord());
            break;
        }
        flags |= row->m_eValue;
    }
    return flags;
}

bool Damage::MatchesFlags(Flags damageFlags, Flags include, Flags exclude)
{
    if (include == All)
        return true;
    if ((include & Combat) == Combat && (damageFlags & Combat) != None)
    {
        include &= ~Combat;
        damageFlags &= ~Combat;
    }
    return (damageFlags & include) == include && (damageFlags & exclude) == None;
}
