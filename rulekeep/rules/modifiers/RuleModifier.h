// RuleModifier: one change that a rule makes to a duel, the base of the eight
// kinds. A game entity that hears game events after the players and the
// default entities once switched on; switching on is how the rules of the
// selected encounter are marked, and several kinds switch themselves off once
// they have acted. Each kind reads its own attributes and children when it is
// built and acts later on the controller's board and players. Owned by its
// rule; rules thread only.
#pragma once

#include "rulekeep/card/DB_CARD_ID.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/rules/RuleModifierType.h"
#include "vimble/core/Types.h"

namespace rapidxml
{
template <class Ch> class xml_node;
} // namespace rapidxml

class Rule;

class RuleModifier : public GameEntity
{
public:
    using XmlNode = rapidxml::xml_node<char>;

    // Inactive, priority 130, acting for Player_1.
    RuleModifier(Rule* owner, RuleModifierType type);
    // Withdrawn from the game events first.
    ~RuleModifier() override;
    RuleModifier(const RuleModifier&) = delete;
    RuleModifier& operator=(const RuleModifier&) = delete;

    // Performs the modifier's effect.
    virtual void Apply() = 0;
    // Switches the modifier's part in the game events on or off.
    virtual void Enable(bool enable);

    RuleModifierType GetType() const { return m_Type; }
    Rule* GetRule() const { return m_pRule; }
    // The side the modifier acts for.
    EPlayers GetPlayer() const { return m_ePlayer; }

protected:
    // Readers of the modifiers' attributes. A side name is "Player_1" or
    // "Player_2" in any case; true when the attribute names one.
    static bool ReadSideName(XmlNode* node, const char* name, EPlayers& out);
    // A signed decimal: leading blanks, one '-', digits up to the first other
    // character; no digit gives 0, a number beyond 32 bits is reported and
    // gives 0. True when the attribute exists.
    static bool ReadNumber(XmlNode* node, const char* name, Vimble::S32& out);
    // A side given as a number (0 or 1; anything else names no side).
    static bool ReadSideNumber(XmlNode* node, const char* name, EPlayers& out);
    static bool IsSide(EPlayers player) { return player == Player_1 || player == Player_2; }
    // Appends the id of each "Card" child's "Name" (a card name or database
    // id) while limit is not 0, one less each time (-1 lists every card);
    // stops at a card without a name or with an unknown one. Answers how many
    // it appended.
    static Vimble::U32 ReadCardList(XmlNode* node, Vimble::S32 limit, Vector<DB_CARD_ID>& out);

    EPlayers m_ePlayer;

private:
    RuleModifierType m_Type;
    Rule* m_pRule; // not owned
};
