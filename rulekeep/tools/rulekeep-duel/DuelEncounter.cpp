#include "DuelEncounter.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardVector.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/dllsupport/dllext/QuillDuel.h"
#include "rulekeep/dllsupport/dllext/QuillGame.h"
#include "rulekeep/dllsupport/dllext/QuillMissions.h"
#include "rulekeep/dllsupport/dllext/QuillTutorials.h"
#include "rulekeep/missions/Mission.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/rules/Rule.h"
#include "rulekeep/tutorials/Tutorial.h"

#include <vector>

namespace RulekeepDuel
{
namespace
{
const char* SideName(EPlayers side)
{
    switch (side)
    {
    case Player_1:
        return "Player_1";
    case Player_2:
        return "Player_2";
    case Player_Both:
        return "neutral";
    default:
        return "none";
    }
}

// The names of the cards, in the list's order, separated by commas.
std::string CardNames(const CardVector& cards, bool openOnly)
{
    std::string names;
    for (Vimble::U32 index = 0; index < cards.Size(); ++index)
    {
        const Card* const card = cards[index];
        if (card == nullptr || (openOnly && Quill_Tutorial_IsCardBlocked(card->GetGameplayID())))
            continue;
        names += (names.empty() ? "" : ",") + std::string(card->GetName().CZar());
    }
    return names;
}
} // namespace

DuelEncounter* DuelEncounter::ms_Playing = nullptr;

DuelEncounter::DuelEncounter(std::ostream& out)
    : m_Out(out)
{
}

DuelEncounter::~DuelEncounter()
{
    if (ms_Playing != this)
        return;
    Quill_Tutorial_SetAddDialogHelperHandler(nullptr);
    Quill_Tutorial_SetAddArrowHelperHandler(nullptr);
    Quill_Tutorial_SetAddCornerHelperHandler(nullptr);
    Quill_Tutorial_SetClearHelpersHandler(nullptr);
    ms_Playing = nullptr;
}

bool DuelEncounter::Select(const std::string& name, std::string& error)
{
    const Vimble::U32 id = Quill_Mission_GetIDFromName(name.c_str());
    if (Quill_Mission_GetMissionElement(id, Mission::MissionType_Encounter) == nullptr)
    {
        error = "no encounter named " + name + " in the mission list";
        return false;
    }
    m_ID = id;
    return true;
}

const Mission* DuelEncounter::Encounter() const
{
    return Quill_Mission_GetMissionElement(m_ID, Mission::MissionType_Encounter);
}

std::string DuelEncounter::GetDeck(EPlayers side, const std::string& ownDeck) const
{
    const Mission* const encounter = Encounter();
    if (side == Player_2)
        return encounter->GetDeckOpponent();
    return encounter->IsDeckPlayerForced() ? encounter->GetDeckPlayer() : ownDeck;
}

void DuelEncounter::Begin(bool scripted)
{
    const Mission* const encounter = Encounter();
    // The campaign map's choice: the encounter's mission and campaign become
    // the active ones (the duel's new game made the encounter active).
    if (const Mission* const mission = encounter->GetParent())
    {
        Quill_Mission_SetActiveMission(mission->GetID());
        Quill_Mission_SetActiveCampaign(mission->GetRoot()->GetID());
    }
    Quill_Mission_ResetMissionElement(m_ID);
    ms_Playing = this;
    Quill_Tutorial_SetAddDialogHelperHandler(&OnDialog);
    Quill_Tutorial_SetAddArrowHelperHandler(&OnArrow);
    Quill_Tutorial_SetAddCornerHelperHandler(&OnCorner);
    Quill_Tutorial_SetClearHelpersHandler(&OnClear);
    m_Scripted = scripted;
    if (scripted)
        Quill_Tutorial_SetScriptedMode(true);

    std::string rules;
    for (const Rule* const rule : encounter->GetRules())
        rules += (rules.empty() ? "" : ",") + std::string(rule->GetName());
    m_Out << "ENCOUNTER " << encounter->GetName() << " rules=" << rules << " steps=" << encounter->GetTutorials().Size()
          << (scripted ? " scripted" : "") << '\n';
}

void DuelEncounter::PrintSetUp() const
{
    m_Out << "FIRST " << SideName(Quill_Game_GetCurrentPlayer()) << '\n';
    for (const EPlayers side : {Player_1, Player_2})
    {
        const Player* const player = Quill_Game_GetPlayer(side);
        m_Out << "HAND " << SideName(side) << ' ' << CardNames(player->GetHand().GetAllCards(), false) << '\n';
    }
    for (const EPlayers side : {Player_1, Player_2})
        m_Out << "LIFE " << SideName(side) << ' ' << Quill_Game_GetPlayerHero_RemainingHP(side) << '\n';
    const Vimble::U32 size = BattlegroundPosition::Size;
    for (Vimble::U32 line = 0; line < size; ++line)
    {
        for (Vimble::U32 column = 0; column < size; ++column)
        {
            const BattlegroundPosition* const cell = Quill_GetAbsoluteBattlegroundPosition(line, column);
            if (cell == nullptr)
                continue;
            for (const Card* const card : cell->GetCards())
            {
                m_Out << "CELL " << line << ',' << column << ' ' << card->GetName().CZar() << ' '
                      << SideName(card->GetController()) << '\n';
            }
            if (cell->GetState() == BattlegroundPosition::PosState_Locked)
                m_Out << "LOCKED " << line << ',' << column << '\n';
        }
    }
}

void DuelEncounter::Update()
{
    Quill_Mission_UpdateTutorial(m_ID);
    SyncStep();
    SyncBlocking();
}

bool DuelEncounter::TakeShownDialog()
{
    const bool shown = m_DialogShown;
    m_DialogShown = false;
    return shown;
}

bool DuelEncounter::FollowTutorial()
{
    const bool asked = Quill_Game_IsStarted() && Quill_Game_GetCurrentPlayer() == Player_1 &&
                       !Quill_Game_IsCurrentPlayerAIDriven() && Quill_Tutorial_IsEndTurnBlocked();
    const Card* const played = asked ? Quill_Game_GetTransactionalCard() : nullptr;
    if (played == nullptr)
        m_NextInput = 0;
    if (!asked)
        return false;
    if (played == nullptr)
    {
        const CardVector& hand = Quill_Game_GetPlayer(Player_1)->GetHand().GetAllCards();
        for (Vimble::U32 index = 0; index < hand.Size(); ++index)
        {
            const Card* const card = hand[index];
            if (card != nullptr && !Quill_Tutorial_IsCardBlocked(card->GetGameplayID()))
            {
                Quill_HandleAction(("click c" + std::to_string(card->GetUniqueID())).c_str(), card);
                return true;
            }
        }
        return false;
    }
    // Every cell, and the cards on it, in board order; each offered twice at most.
    struct Input
    {
        std::string m_Action;
        const Card* m_Card;
    };
    std::vector<Input> inputs;
    const Vimble::U32 size = BattlegroundPosition::Size;
    for (Vimble::U32 line = 0; line < size; ++line)
    {
        for (Vimble::U32 column = 0; column < size; ++column)
        {
            const BattlegroundPosition* const cell = Quill_GetAbsoluteBattlegroundPosition(line, column);
            if (cell == nullptr)
                continue;
            for (const Card* const card : cell->GetCards())
                inputs.push_back({"click c" + std::to_string(card->GetUniqueID()), card});
            inputs.push_back({"click b(" + std::to_string(column) + ',' + std::to_string(line) + ')',
                              static_cast<const Card*>(nullptr)});
        }
    }
    if (m_NextInput >= 2 * inputs.size())
        return false;
    const Input& input = inputs[m_NextInput++ % inputs.size()];
    Quill_HandleAction(input.m_Action.c_str(), input.m_Card);
    return true;
}

void DuelEncounter::EndScript()
{
    if (!m_Scripted || !m_TutorialDone)
        return;
    m_Scripted = false;
    m_Out << "SCRIPTED off\n";
    Quill_Tutorial_SetScriptedMode(false);
}

void DuelEncounter::SyncStep()
{
    const Mission* const encounter = Encounter();
    const Tutorial* const running = encounter->GetRunningTutorial();
    if (running == m_Running)
        return;
    if (m_Running != nullptr)
        m_Out << "STEP " << m_Running->GetName() << " done\n";
    if (running != nullptr)
    {
        m_Out << "STEP " << running->GetName() << '\n';
        m_LastStarted = running;
    }
    m_Running = running;
    const Vector<Tutorial*>& steps = encounter->GetTutorials();
    m_TutorialDone = running == nullptr && !steps.IsEmpty() && m_LastStarted == *steps.RBegin();
}

void DuelEncounter::SyncBlocking()
{
    std::string blocking = "none";
    if (Quill_Tutorial_IsGlobalBlock())
    {
        blocking = "input";
        if (Quill_Tutorial_IsEndTurnBlocked())
            blocking += " end-turn";
        if (Quill_Tutorial_IsBattlegroundBlocked())
            blocking += " board";
        blocking += " open=" + CardNames(Quill_Game_GetPlayer(Player_1)->GetHand().GetAllCards(), true);
    }
    if (blocking == m_Blocking)
        return;
    m_Blocking = blocking;
    m_Out << "BLOCK " << blocking << '\n';
}

void DuelEncounter::OnDialog(const Vimble::F32& x, const Vimble::F32& y, const char* text, const Vimble::U32& startID,
                             bool modal, const Vimble::U32& textID, bool pauseRetaliate)
{
    DuelEncounter* const self = ms_Playing;
    self->SyncStep();
    self->m_DialogShown = true;
    self->m_Out << "HELPER dialog " << x << ' ' << y << " start=" << startID << " modal=" << modal
                << " text-id=" << textID << " pause-retaliate=" << pauseRetaliate << " \"" << (text ? text : "")
                << "\"\n";
}

void DuelEncounter::OnArrow(const Vimble::F32& fromX, const Vimble::F32& fromY, const Vimble::F32& toX,
                            const Vimble::F32& toY)
{
    ms_Playing->SyncStep();
    ms_Playing->m_Out << "HELPER arrow " << fromX << ' ' << fromY << ' ' << toX << ' ' << toY << '\n';
}

void DuelEncounter::OnCorner(const Vimble::F32& fromX, const Vimble::F32& fromY, const Vimble::F32& toX,
                             const Vimble::F32& toY)
{
    ms_Playing->SyncStep();
    ms_Playing->m_Out << "HELPER highlight " << fromX << ' ' << fromY << ' ' << toX << ' ' << toY << '\n';
}

void DuelEncounter::OnClear()
{
    ms_Playing->m_Out << "HELPER clear\n";
}
} // namespace RulekeepDuel
