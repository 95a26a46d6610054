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
// Defines the special members of T that the compiler makes only where they
// are used (copy assignment, copy and default constructors, destructor).
// Trivial copies are no functions: a host copies such records by their bytes.
template <class T> void UseSpecialMembers(T& target, const T& source)
{
    if constexpr (std::is_copy_assignable_v<T>)
        target = source;
    if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
    {
        const T copy(source);
        if constexpr (std::is_copy_assignable_v<T>)
            target = copy;
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    {
        const T made;
        if constexpr (std::is_copy_assignable_v<T>)
            target = made;
    }
}

template void UseSpecialMembers(BattlegroundPosition&, const BattlegroundPosition&);
template void UseSpecialMembers(ButtonClickContext&, const ButtonClickContext&);
template void UseSpecialMembers(ButtonClickInfo&, const ButtonClickInfo&);
template void UseSpecialMembers(CardInfo&, const CardInfo&);
template void UseSpecialMembers(CardModifier_Ability&, const CardModifier_Ability&);
template void UseSpecialMembers(CardVector&, const CardVector&);
template void UseSpecialMembers(ClickInfo&, const ClickInfo&);
template void UseSpecialMembers(CurrencyRewardComposition&, const CurrencyRewardComposition&);
template void UseSpecialMembers(DebugConfigCommand&, const DebugConfigCommand&);
template void UseSpecialMembers(Deck&, const Deck&);
template void UseSpecialMembers(GameCommand&, const GameCommand&);
template void UseSpecialMembers(GameCommandResult&, const GameCommandResult&);
template void UseSpecialMembers(GameDrawCommand&, const GameDrawCommand&);
template void UseSpecialMembers(GameLostCommand&, const GameLostCommand&);
template void UseSpecialMembers(GameWonCommand&, const GameWonCommand&);
template void UseSpecialMembers(MatchStatistic&, const MatchStatistic&);
template void UseSpecialMembers(MulliganCommand&, const MulliganCommand&);
template void UseSpecialMembers(NextPhaseGameCommand&, const NextPhaseGameCommand&);
template void UseSpecialMembers(QuillCallbackHandler&, const QuillCallbackHandler&);
template void UseSpecialMembers(QuillServerCallbackHandler&, const QuillServerCallbackHandler&);
template void UseSpecialMembers(StartGameCommand&, const StartGameCommand&);
template void UseSpecialMembers(SynchronizeTimeCommand&, const SynchronizeTimeCommand&);
template void UseSpecialMembers(TargetInfoPtrList&, const TargetInfoPtrList&);
template void UseSpecialMembers(XPRewardComposition&, const XPRewardComposition&);

// The parameter interface's own constructors are protected: a class of its
// own uses them.
struct CommandParameter : IGameCommandParameter
{
    CommandParameter() = default;
    explicit CommandParameter(const CommandParameter& other)
        : IGameCommandParameter(other)
    {
    }
    Vimble::VimbleStringA ToString() const override { return Vimble::VimbleStringA(); }
};
template void UseSpecialMembers(CommandParameter&, const CommandParameter&);
} // namespace ExportedInlineMembers
