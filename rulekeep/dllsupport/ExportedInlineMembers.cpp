// The members that the exported rules classes define in their declarations
// (accessors, flags, setters, default hooks, copies) belong to the library's
// interface like the others. This file is compiled with
// -fkeep-inline-functions, so that every one of them has its code in the
// library even where the library's own calls inline it; the copies that the
// compiler defines only when they are used are used here.
#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardInfo.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/CardVector.h"
#include "rulekeep/card/cardmodifiers/CardModifier.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Ability.h"
#include "rulekeep/card/cardscontainer/CardHolder.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/deck/Deck.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/missions/CurrencyRewardComposition.h"
#include "rulekeep/missions/MatchStatistic.h"
#include "rulekeep/missions/XPRewardComposition.h"
#include "rulekeep/network/DebugConfigCommand.h"
#include "rulekeep/network/GameCommand.h"
#include "rulekeep/network/GameCommandResult.h"
#include "rulekeep/network/GameDrawCommand.h"
#include "rulekeep/network/GameLostCommand.h"
#include "rulekeep/network/GameWonCommand.h"
#include "rulekeep/network/IGameCommandParameter.h"
#include "rulekeep/network/MulliganCommand.h"
#include "rulekeep/network/NextPhaseGameCommand.h"
#include "rulekeep/network/StartGameCommand.h"
#include "rulekeep/network/SynchronizeTimeCommand.h"
#include "rulekeep/player/ButtonClickContext.h"
#include "rulekeep/player/ButtonClickInfo.h"
#include "rulekeep/player/CardPlayInfo.h"
#include "rulekeep/player/ClickInfo.h"
#include "rulekeep/player/DamageInfo.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"
#include "rulekeep/typesdef/TargetInfoPtrList.h"

#include <type_traits>

namespace ExportedInlineMembers
{
// Defines the copy constructor and copy assignment of T (and its default
// constructor) where the compiler makes them. Trivial copies are no
// functions: a host copies such records by their bytes.
template <class T> void UseCopies(T& target, const T& source)
{
    target = source;
    if constexpr (!std::is_abstract_v<T>)
    {
        T copy(source);
        target = copy;
        if constexpr (std::is_default_constructible_v<T>)
        {
            T made;
            target = made;
        }
    }
}

template void UseCopies(BattlegroundPosition&, const BattlegroundPosition&);
template void UseCopies(ButtonClickContext&, const ButtonClickContext&);
template void UseCopies(ButtonClickInfo&, const ButtonClickInfo&);
template void UseCopies(CardInfo&, const CardInfo&);
template void UseCopies(CardModifier_Ability&, const CardModifier_Ability&);
template void UseCopies(ClickInfo&, const ClickInfo&);
template void UseCopies(CurrencyRewardComposition&, const CurrencyRewardComposition&);
template void UseCopies(DebugConfigCommand&, const DebugConfigCommand&);
template void UseCopies(Deck&, const Deck&);
template void UseCopies(GameCommand&, const GameCommand&);
template void UseCopies(GameCommandResult&, const GameCommandResult&);
template void UseCopies(GameDrawCommand&, const GameDrawCommand&);
template void UseCopies(GameLostCommand&, const GameLostCommand&);
template void UseCopies(GameWonCommand&, const GameWonCommand&);
template void UseCopies(MatchStatistic&, const MatchStatistic&);
template void UseCopies(MulliganCommand&, const MulliganCommand&);
template void UseCopies(NextPhaseGameCommand&, const NextPhaseGameCommand&);
template void UseCopies(QuillCallbackHandler&, const QuillCallbackHandler&);
template void UseCopies(QuillServerCallbackHandler&, const QuillServerCallbackHandler&);
template void UseCopies(StartGameCommand&, const StartGameCommand&);
template void UseCopies(SynchronizeTimeCommand&, const SynchronizeTimeCommand&);
template void UseCopies(XPRewardComposition&, const XPRewardComposition&);
} // namespace ExportedInlineMembers
