// The keyword readers of the modifier kinds that the card data names: play
// effects, global effects and counters (case-free, first row that matches, an
// unknown keyword reported as a rules error and read as 0), and the
// "IncludeCounter" attribute of filter elements. Stateless; rules thread.
#pragma once

#include "rulekeep/card/cardmodifiers/CardModifier_Counter.h"
#include "rulekeep/card/cardmodifiers/CardModifier_GlobalEffect.h"
#include "rulekeep/card/cardmodifiers/CardModifier_PlayEffect.h"

#include <rapidxml.hpp>

CardModifier_PlayEffect::PlayEffect GetPlayEffectFromString(const char* keyword);
CardModifier_GlobalEffect::GlobalEffect GetGlobalEffectFromString(const char* keyword);
CardModifier_Counter::CounterType GetCounterTypeFromString(const char* keyword);
// 0 without the attribute, silently.
CardModifier_Counter::CounterType GetIncludeCounter(rapidxml::xml_node<char>* node);
