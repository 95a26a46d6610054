// Measures one update round of the controller (Quill::Update while the active
// player is in its action phase, so that no phase advances and one round
// runs) on a mid-game board: the sixteen cells held by units and four more
// units in the hands, each with three to five modifiers of its own and a
// trigger list, two heroes and two spells in play whose global effects reach
// every unit. Reports the time of a round and the rules library's allocations
// in it. The board is built for each run of the benchmark and taken down
// after it, outside the timing. The reference, in the same run: a round on a
// board that holds only the two heroes (argument 0). Figures:
// bench/RESULTS.md.
#include "rulekeep/card/CardEffectsXml.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/AllocationCounter.h"
#include "support/BenchFramework.h"

#include <benchmark/benchmark.h>
#include <rapidxml.hpp>

#include <string>

namespace
{
using Vimble::S32;
using Vimble::U32;

// The duel of the benchmark: the heroes, then, when asked, the units and
// the spells.
class MidGameBoard
{
public:
    explicit MidGameBoard(bool midGame)
    {
        VimbleBench::BenchFramework::Start();
        Quill& controller = *Quill::Instance();
        controller.Init();
        RandomGenerator::Instance()->Init(7, 7);
        controller.SetOwnPlayerAndAuthority(Player_1, Player_1);
        controller.SetActivePlayer(Player_1, true);
        controller.GetPlayer(Player_1)->SetPhase(PlayerPhase_Action);
        controller.GetPlayer(Player_2)->SetPhase(PlayerPhase_OtherPlayersTurn);
        Battleground& board = *controller.GetBattleground();
        for (const EPlayers player : {Player_1, Player_2})
        {
            CardHero* const hero = QUILL_NEW(CardHero, GP_CARD_ID(NextID()), "Hero");
            Own(hero, player);
            hero->GetDamageableComponent()->SetBaseMaxHP(30);
            board.SetHero(player, hero);
        }
        for (S32 index = 0; midGame && index < 20; ++index)
        {
            const EPlayers player = index % 2 == 0 ? Player_1 : Player_2;
            CardUnit* const unit = MakeUnit(index, player);
            if (index < 16)
            {
                const S32 line = player == Player_1 ? 2 + (index / 2) % 2 : (index / 2) % 2;
                board.DeployToBattlegroundPosition(unit, board.GetAbsoluteBattlegroundPosition(line, index / 4));
            }
            else
                controller.GetPlayer(player)->GetHand().AddCard(unit, false);
        }
        // Global effects of two spells in play: every friendly unit gains
        // attack, every enemy one loses retaliation.
        if (midGame)
        {
            AddGlobalSpell(Player_1, R"(<Target Zone="Battleground" Side="Friendly" Amount="all">
                                          <Effect Type="ModifyAttack" Value="1" Duration="Permanent"/></Target>)");
            AddGlobalSpell(Player_2, R"(<Target Zone="Battleground" Side="Enemy" Amount="all">
                                          <Effect Type="ModifyRetaliate" Value="-1" Duration="Permanent"/></Target>)");
        }
        controller.Update();
    }
    ~MidGameBoard()
    {
        Quill::EndDuel();
        CardManager::DestroyInstance();
        GameEntity::ResetUniqueIDs();
    }
    MidGameBoard(const MidGameBoard&) = delete;
    MidGameBoard& operator=(const MidGameBoard&) = delete;

private:
    U32 NextID() { return ++m_LastID; }

    static void Own(Card* card, EPlayers player)
    {
        card->SetOwner(player);
        card->SetController(player);
        CardManager::Instance()->AddCardInstance(card, true);
    }

    // A unit with 3 to 5 modifiers of its own and a trigger at the end of
    // the turn.
    CardUnit* MakeUnit(S32 index, EPlayers player)
    {
        CardUnit* const unit = QUILL_NEW(CardUnit, GP_CARD_ID(NextID()), "Unit");
        Own(unit, player);
        unit->SetUnitType(Unit::Type_Melee);
        unit->SetAttack(2 + index % 3);
        unit->SetRetaliate(1 + index % 2);
        unit->GetDamageableComponent()->SetBaseMaxHP(4 + index % 4);
        unit->AddAttackModifier(IntOperator(1), Cards::Duration_Permanent, unit, Ability_Invalid, false, false);
        unit->AddRetaliateModifier(IntOperator(1), Cards::Duration_UntilEndOfTurn, unit, Ability_Invalid, false, false);
        unit->AddCounter(CardModifier_Counter::Enrage, 1, Ability_Invalid);
        if (index % 3 >= 1)
            unit->AddCostModifier(-1, Cards::Duration_Permanent, unit, Ability_Invalid, false, false);
        if (index % 3 == 2)
            unit->GetModifierList().AddAbilityModifier(Ability_Swift, Cards::Duration_Permanent, unit, false,
                                                       Ability_Invalid, false, false);
        unit->GetTriggerListRef() = QUILL_NEW(CardTriggerList, unit);
        unit->GetTriggerListRef()->AddTrigger(TriggerType_OnTurnEnd, TargetInfoList(), Targets::Side_Friendly,
                                              Damage::All, Damage::None, nullptr, false, false);
        return unit;
    }

    void AddGlobalSpell(EPlayers player, const char* targetXml)
    {
        CardSpell* const spell = QUILL_NEW(CardSpell, GP_CARD_ID(NextID()), "Spell");
        Own(spell, player);
        spell->SetOngoingDuration(Cards::Duration_Permanent);
        std::string text(targetXml);
        rapidxml::xml_document<char> document;
        document.parse<0>(text.data());
        TargetInfoPtrList read;
        ParseTargetInfo(document.first_node(), spell, false, read);
        spell->GetTargetInfoList().TakeAll(read);
        Quill::Instance()->GetBattleground()->AddCard(spell, false);
    }

    U32 m_LastID = 100;
};

void UpdateRound(benchmark::State& state)
{
    // Argument 1: the mid-game board; 0: the heroes alone.
    MidGameBoard board(state.range(0) != 0);
    Quill& controller = *Quill::Instance();
    RulekeepBench::AllocationCounter allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(controller.Update());
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(allocations.Bytes()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(UpdateRound)->Arg(0)->Arg(1);
} // namespace
