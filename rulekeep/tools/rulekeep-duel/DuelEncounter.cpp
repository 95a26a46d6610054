#include "DuelEncounter.h"

#include "BoardCells.h"
#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardVector.h"
#include "rulekeep/card/cardscontainer/CardHolder.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/dllsupport/dllext/QuillDuel.h"
#include "rulekeep/dllsupport/dllext/QuillEngine.h"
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

using Vimble::F32;

// The screen the lessons' helpers are drawn for, in screen units (y grows
// downward): the playing field's four columns and lines in the middle, the
// second player's two lines above the first player's; the hand along the
// bottom, one slot per card from the left; the player's hero at its left; the
// choice buttons of an open card at the left of the board, one under the
// other, where the library's own preview arrows point.
constexpr F32 BoardLeft = 0.3f;
constexpr F32 ColumnWidth = 0.1f;
constexpr F32 LineTops[] = {0.24f, 0.36f, 0.52f, 0.64f};
constexpr F32 LineHeight = 0.12f;
constexpr Vimble::U32 PlayingLines = 4;
constexpr Vimble::U32 PlayingColumns = 4;
constexpr F32 HandLeft = 0.3f;
constexpr F32 HandSlotWidth = 0.1f;
constexpr F32 HandTop = 0.78f;
constexpr F32 HandBottom = 0.98f;
constexpr F32 HeroLeft = 0.02f;
constexpr F32 HeroRight = 0.18f;
constexpr F32 EventLeft = 0.04f;
constexpr F32 EventRight = 0.18f;
constexpr F32 EventTop = 0.4f;
constexpr F32 EventHeight = 0.1f;
constexpr F32 OptionLeft = 0.2f;
constexpr F32 OptionRight = 0.33f;
constexpr F32 OptionTop = 0.22f;
constexpr F32 OptionStep = 0.06f;
constexpr Vimble::S32 OptionCount = 8;

struct Area
{
    F32 m_Left, m_Top, m_Right, m_Bottom;

    bool Contains(F32 x, F32 y) const { return x >= m_Left && x <= m_Right && y >= m_Top && y <= m_Bottom; }
    bool CentreIn(const Area& other) const { return other.Contains((m_Left + m_Right) / 2, (m_Top + m_Bottom) / 2); }
};

Area CellArea(Vimble::U32 line, Vimble::U32 column)
{
    const F32 left = BoardLeft + ColumnWidth * static_cast<F32>(column);
    return {left, LineTops[line], left + ColumnWidth, LineTops[line] + LineHeight};
}

Area HandSlotArea(Vimble::U32 slot)
{
    const F32 left = HandLeft + HandSlotWidth * static_cast<F32>(slot);
    return {left, HandTop, left + HandSlotWidth, HandBottom};
}

// The events in play, one under the other in the zone's order.
Area EventArea(Vimble::U32 slot)
{
    const F32 top = EventTop + EventHeight * static_cast<F32>(slot);
    return {EventLeft, top, EventRight, top + EventHeight};
}

Area OptionArea(Vimble::S32 option)
{
    const F32 top = OptionTop + OptionStep * static_cast<F32>(option);
    return {OptionLeft, top, OptionRight, top + OptionStep};
}

std::string Click(const Card* card)
{
    return "click c" + std::to_string(card->GetUniqueID());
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
    m_Arrows.clear();
    m_Highlights.clear();
    m_Script = DuelScript();
    if (scripted)
        Quill_Tutorial_SetScriptedMode(true);

    std::string rules;
    for (const Rule* const rule : encounter->GetRules())
        rules += (rules.empty() ? "" : ",") + std::string(rule->GetName());
    m_Out << "ENCOUNTER " << encounter->GetName() << " rules=" << rules << " steps=" << encounter->GetTutorials().Size()
          << (scripted ? " scripted" : "") << '\n';
    const std::string script = encounter->GetScriptedReplay();
    if (scripted && !script.empty())
    {
        const char* const text = Quill_GetDataText(script.c_str());
        std::string error = text != nullptr ? "" : "no such text";
        if (text != nullptr)
            m_Script.Read(text, error);
        if (!error.empty())
            m_Out << "SCRIPT " << script << " refused: " << error << '\n';
    }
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
    ForEachBoardCell(
        [this](Vimble::U32 line, Vimble::U32 column, const BattlegroundPosition& cell)
        {
            for (const Card* const card : cell.GetCards())
            {
                m_Out << "CELL " << line << ',' << column << ' ' << card->GetName().CZar() << ' '
                      << SideName(card->GetController()) << '\n';
            }
            if (cell.GetState() == BattlegroundPosition::PosState_Locked)
                m_Out << "LOCKED " << line << ',' << column << '\n';
        });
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
    return FollowHelpers() || PlayScript();
}

bool DuelEncounter::FollowHelpers()
{
    const bool asked = Quill_Game_IsStarted() && Quill_Game_GetCurrentPlayer() == Player_1 &&
                       !Quill_Game_IsCurrentPlayerAIDriven() && Quill_Tutorial_IsEndTurnBlocked();
    const Card* const played = asked ? Quill_Game_GetTransactionalCard() : nullptr;
    if (played == nullptr)
        m_NextInput = 0;
    if (!asked || m_StepClicks >= MaxStepClicks)
        return false;
    ++m_StepClicks;
    return played == nullptr ? PickUpCard() : FeedTransaction();
}

bool DuelEncounter::PickUpCard()
{
    // The cards the player may pick up, where they are on the screen.
    std::vector<std::pair<const Card*, Area>> open;
    const CardVector& hand = Quill_Game_GetPlayer(Player_1)->GetHand().GetAllCards();
    for (Vimble::U32 index = 0; index < hand.Size(); ++index)
    {
        if (hand[index] != nullptr && !Quill_Tutorial_IsCardBlocked(hand[index]->GetGameplayID()))
            open.emplace_back(hand[index], HandSlotArea(index));
    }
    const Card* const hero = Quill_Game_GetHeroCard(Player_1);
    if (hero != nullptr && !Quill_Tutorial_IsCardBlocked(hero->GetGameplayID()))
        open.emplace_back(hero, Area{HeroLeft, HandTop, HeroRight, HandBottom});
    const CardVector& events = Quill_Game_GetEvents()->GetAllCards();
    for (Vimble::U32 index = 0; index < events.Size(); ++index)
    {
        if (events[index] != nullptr && !Quill_Tutorial_IsCardBlocked(events[index]->GetGameplayID()))
            open.emplace_back(events[index], EventArea(index));
    }
    const Card* picked = nullptr;
    for (const Arrow& arrow : m_Arrows)
    {
        for (const auto& [card, area] : open)
        {
            if (picked == nullptr &&
                (area.Contains(arrow.m_ToX, arrow.m_ToY) || area.Contains(arrow.m_FromX, arrow.m_FromY)))
                picked = card;
        }
    }
    for (const Box& box : m_Highlights)
    {
        for (const auto& [card, area] : open)
        {
            if (picked == nullptr && area.CentreIn({box.m_Left, box.m_Top, box.m_Right, box.m_Bottom}))
                picked = card;
        }
    }
    if (picked == nullptr && !open.empty())
        picked = open.front().first;
    if (picked == nullptr)
        return false;
    Quill_HandleAction(Click(picked).c_str(), picked);
    return true;
}

bool DuelEncounter::FeedTransaction()
{
    // What the player may offer the open transaction, in the order it tries
    // them: what the arrows point at, what the highlights frame, then every
    // cell of the board; each offered twice at most.
    struct Input
    {
        std::string m_Action;
        const Card* m_Card;
    };
    std::vector<Input> inputs;
    const auto offerCell = [&inputs](Vimble::U32 line, Vimble::U32 column)
    {
        const BattlegroundPosition* const cell = Quill_GetAbsoluteBattlegroundPosition(line, column);
        if (cell == nullptr)
            return;
        for (const Card* const card : cell->GetCards())
            inputs.push_back({Click(card), card});
        inputs.push_back({"click b(" + std::to_string(column) + ',' + std::to_string(line) + ')',
                          static_cast<const Card*>(nullptr)});
    };
    for (const Arrow& arrow : m_Arrows)
    {
        for (Vimble::S32 option = 0; option < OptionCount; ++option)
        {
            if (OptionArea(option).Contains(arrow.m_ToX, arrow.m_ToY))
                inputs.push_back({"click o" + std::to_string(option), static_cast<const Card*>(nullptr)});
        }
        for (Vimble::U32 line = 0; line < PlayingLines; ++line)
        {
            for (Vimble::U32 column = 0; column < PlayingColumns; ++column)
            {
                if (CellArea(line, column).Contains(arrow.m_ToX, arrow.m_ToY))
                    offerCell(line, column);
            }
        }
    }
    for (const Box& box : m_Highlights)
    {
        for (Vimble::U32 line = 0; line < PlayingLines; ++line)
        {
            for (Vimble::U32 column = 0; column < PlayingColumns; ++column)
            {
                if (CellArea(line, column).CentreIn({box.m_Left, box.m_Top, box.m_Right, box.m_Bottom}))
                    offerCell(line, column);
            }
        }
    }
    const Vimble::U32 size = BattlegroundPosition::Size;
    for (Vimble::U32 line = 0; line < size; ++line)
    {
        for (Vimble::U32 column = 0; column < size; ++column)
            offerCell(line, column);
    }
    if (m_NextInput >= 2 * inputs.size())
        return false;
    const Input& input = inputs[m_NextInput++ % inputs.size()];
    Quill_HandleAction(input.m_Action.c_str(), input.m_Card);
    return true;
}

bool DuelEncounter::PlayScript()
{
    if (!m_Scripted || m_Script.IsEmpty() || !Quill_Game_IsStarted() || Quill_Game_GetCurrentPlayer() != Player_2 ||
        Quill_Common_GetPlayerCurrentPhase(Player_2) != PlayerPhase_Action)
        return false;
    DuelScript::Move move;
    if (!m_Script.NextMove(Player_2, Quill_Game_GetTurnCounter(), move))
        return false;
    if (move.m_CardFound)
        Quill_HandleAction(move.m_Action.c_str(), move.m_Card);
    else
        m_Out << "SCRIPT missing " << move.m_Action << '\n';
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
    m_StepClicks = 0;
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
        std::string open = CardNames(Quill_Game_GetPlayer(Player_1)->GetHand().GetAllCards(), true);
        const Card* const hero = Quill_Game_GetHeroCard(Player_1);
        if (hero != nullptr && !Quill_Tutorial_IsCardBlocked(hero->GetGameplayID()))
            open += (open.empty() ? "" : ",") + std::string(hero->GetName().CZar());
        const std::string events = CardNames(Quill_Game_GetEvents()->GetAllCards(), true);
        blocking += " open=" + open + (open.empty() || events.empty() ? "" : ",") + events;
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
    ms_Playing->m_Arrows.push_back({fromX, fromY, toX, toY});
    ms_Playing->m_Out << "HELPER arrow " << fromX << ' ' << fromY << ' ' << toX << ' ' << toY << '\n';
}

void DuelEncounter::OnCorner(const Vimble::F32& fromX, const Vimble::F32& fromY, const Vimble::F32& toX,
                             const Vimble::F32& toY)
{
    ms_Playing->SyncStep();
    ms_Playing->m_Highlights.push_back({fromX, fromY, toX, toY});
    ms_Playing->m_Out << "HELPER highlight " << fromX << ' ' << fromY << ' ' << toX << ' ' << toY << '\n';
}

void DuelEncounter::OnClear()
{
    ms_Playing->m_Arrows.clear();
    ms_Playing->m_Highlights.clear();
    ms_Playing->m_Out << "HELPER clear\n";
}
} // namespace RulekeepDuel
