// The effect readers of the card XML: the elements below card level in the card documents: Target
// (one step, its filters, options, sub-targets, variables, conditions and
// triggers), Effect (the effect record of a step), Trigger, the position state
// of a Target, and the effect list of a card, a Subgroup or an effect
// template. Element and attribute names match exactly; "True" is compared
// exactly. Bad data is reported and read on with the safe value the rules
// name; when assertions throw, a reader frees what it had made before the
// exception leaves it. Rules thread (the card loading).
#pragma once

#include "rulekeep/typesdef/TargetInfoPtrList.h"

#include <rapidxml.hpp>

class Card;
class CardTriggerList;
class TargetInfo;
class TargetInfoList;

// Reads one Target element into a new step for the owner card (null in
// template effects) and appends it to out, followed by the extra position
// steps of its Clone, Deploy or Relocate effects (the step chooses the card,
// the position step then places it); nothing is appended when a report
// leaves the reader. immediateByDefault: a step without a duration is
// Immediate (Trigger and AdditionalCost targets), else it takes the owner
// card's ongoing duration.
void ParseTargetInfo(rapidxml::xml_node<char>* element, Card* card, bool immediateByDefault, TargetInfoPtrList& out);

// Reads one Effect element into the record of targetInfo; the flags of
// several Effect elements add up. Extra position steps go to out.
void ParseEffect(rapidxml::xml_node<char>* element, TargetInfo* targetInfo, Card* card, TargetInfoPtrList& out);

// Reads one Trigger element into a new trigger of the list, which it makes
// (for the card) when triggers still holds null.
void ParseTrigger(rapidxml::xml_node<char>* element, Card* card, CardTriggerList*& triggers);

// The "BattlegroundPositionState" of a Target element; without it, a lasting
// effect placed on a position asks for a position without a spell.
void ParseBattlegroundPositionState(rapidxml::xml_node<char>* element, TargetInfo* targetInfo);

// The Target, Trigger and TemplateEffect children of a Card, a Subgroup or an
// effect template, in document order: steps to targets (a TemplateEffect adds
// copies of the steps registered for its ability), triggers to triggers.
void ParseCardEffects(rapidxml::xml_node<char>* element, Card* card, TargetInfoList& targets,
                      CardTriggerList*& triggers);
