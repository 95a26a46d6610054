// Player's random input: the load tests' automatic player, which clicks the
// first thing it can through the action grammar, and gives up its turn when
// its clicks stop changing the duel (the [Random input] part of Player.h).
// Its draws come from the local stream, so the other side never repeats them;
// what it decides travels as the command lines of its clicks.
#include "rulekeep/player/Player.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/dllsupport/dllext/QuillDuel.h"
#include "rulekeep/player/ClickInfo.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/typesdef/CardChecksumInfo.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"
#include "vimble/math/Hash.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
// The options the random input gives in turn: 0, 1, 2.
constexpr U32 RandomInputOptionCount = 3;

// The action that forces the end of the turn, as a turn timeout sends it.
constexpr const char* ForceEndTurnAction = "rclick o1";

U32 Fold(U32 key, S32 value)
{
    return Vimble::Crc32(&value, sizeof(value), key);
}

// What a click designates, folded into key.
U32 FoldButton(U32 key, const ButtonClickInfo& button)
{
    const ButtonClickContext& context = button.GetButtonClickContext();
    const Card* const card = context.GetCard();
    const BattlegroundPosition* const position = context.GetBattlegroundPosition();
    key = Fold(key, button.IsClicked() ? 1 : 0);
    key = Fold(key, card ? static_cast<S32>(card->GetUniqueID()) : -1);
    key = Fold(key, position ? position->GetColumn() : -1);
    key = Fold(key, position ? position->GetLine() : -1);
    return Fold(key, context.GetOption());
}

// The index of step in steps; the size when it is not there.
U32 PlaceOf(const TargetInfoList& steps, const TargetInfo* step)
{
    U32 index = 0;
    while (index < steps.Size() && steps.GetIndex(index) != step)
        ++index;
    return index;
}

// Registers a server handler whose operations do nothing for the life of the
// scope, so that the controller counts as the server side; the handler that
// was registered before comes back at the end.
class ServerSideScope
{
public:
    explicit ServerSideScope(Quill& controller)
        : m_Controller(controller)
        , m_pPrevious(controller.IsServerSide() ? controller.GetServerCallbackHandler() : nullptr)
    {
        m_Controller.SetServerCallbackHandler(&m_Handler);
    }
    ~ServerSideScope() { m_Controller.SetServerCallbackHandler(m_pPrevious); }
    ServerSideScope(const ServerSideScope&) = delete;
    ServerSideScope& operator=(const ServerSideScope&) = delete;

private:
    Quill& m_Controller;
    QuillServerCallbackHandler* m_pPrevious;
    QuillServerCallbackHandler m_Handler;
};
} // namespace

U32 Player::ms_uRandomInputInterval = 3000;
U32 Player::ms_uRandomInputOption = 0;

void Player::GenerateRandomInput()
{
    Quill* const controller = Quill::Instance();
    if (Now() - m_uAITimerStart < ms_uRandomInputInterval || controller->IsWaitingForServerAcknowledgement())
        return;
    if (m_ePhase == PlayerPhase_Mulligan)
    {
        if (!m_bMulliganStarted)
            controller->Mulligan(m_ePlayer, false, true);
        else if (!m_bMulliganDone)
            controller->Mulligan(m_ePlayer, true, false);
        return;
    }
    if (!controller->IsStarted() || m_ePhase == PlayerPhase_OtherPlayersTurn ||
        controller->GetOwnerPlayer() != m_ePlayer || controller->GetCurrentPlayer() != m_ePlayer)
        return;
    ClickInfo click;
    bool decision = false;
    if (!IsRandomInputGivenUp())
    {
        decision = ChooseRandomInput(click);
        RecordRandomInputTry(click, decision);
    }
    const ButtonClickInfo& left = click.GetLeftButton();
    if (IsRandomInputGivenUp())
        GiveUpRandomInput();
    else if (!decision)
        controller->HandleAction("nextphase", nullptr);
    else if (left.IsClicked() || click.GetRightButton().IsClicked())
    {
        // A right click is not sent: the transaction that asked for it
        // stays, and the repeated try gives the turn up.
        const ButtonClickContext& context = left.GetButtonClickContext();
        HandleInputClick(left.IsClicked(), context.GetCard(), context.GetBattlegroundPosition(), context.GetOption());
    }
    m_uAITimerStart = Now();
}

bool Player::ChooseRandomInput(ClickInfo& click)
{
    RandomGenerator* const random = RandomGenerator::Instance();
    if (random)
        random->SetUseLocalStream(true);
    bool decision = false;
    ButtonClickInfo& left = click.GetLeftButton();
    if (const PlayerTransaction* const transaction = GetCurrentTransaction())
    {
        decision = true;
        if (transaction->IsWaitingForInput())
        {
            if (transaction->MustConfirm())
                left.SetOption(0);
            else
                ChooseGeneratedInput(*transaction, left);
        }
        else if (transaction->IsCancelable())
            click.GetRightButton().SetClicked(true);
    }
    else if (const CardManager* const cards = CardManager::GetExisting())
    {
        const CardVector& instances = cards->GetCardInstances();
        for (U32 index = 0; index < instances.Size() && !decision; ++index)
        {
            decision = instances[index]->GetPlayability(m_ePlayer);
            if (decision)
            {
                left.SetCard(instances[index]);
                left.SetOption(0);
            }
        }
    }
    if (random)
        random->SetUseLocalStream(false);
    return decision;
}

void Player::ChooseGeneratedInput(const PlayerTransaction& transaction, ButtonClickInfo& left)
{
    const TargetInfo* const step = transaction.GetCurrentTargetInfo();
    const TargetInfoList* const steps = transaction.GetTargetInfoList();
    const U32 index = steps ? PlaceOf(*steps, step) : 0;
    if (step != nullptr && steps != nullptr && index < steps->Size())
    {
        // The step is copied with its list, so that the copy finds the steps
        // before it (and their inputs) as the step does, and whatever the
        // generation changes on its list stays on the copy. The copy keeps
        // the inputs the step has; only what it adds counts.
        TargetInfoList copies(*steps);
        TargetInfo& generated = *copies.GetIndex(index);
        const U32 cardsBefore = generated.GetCardInputs().Size();
        const U32 positionsBefore = generated.GetBattlegroundPosInputs().Size();
        {
            const ServerSideScope serverSide(*Quill::Instance());
            generated.AutoGenerateInput(transaction.GetTargetInfoData(), true);
        }
        const CardVector& cards = generated.GetCardInputs();
        const Vector<BattlegroundPosition*>& positions = generated.GetBattlegroundPosInputs();
        if (cards.Size() > cardsBefore)
        {
            left.SetCard(cards[cardsBefore]);
            return;
        }
        if (positions.Size() > positionsBefore)
        {
            left.SetBattlegroundPosition(positions[positionsBefore]);
            return;
        }
    }
    left.SetOption(static_cast<S32>(ms_uRandomInputOption));
    ms_uRandomInputOption = (ms_uRandomInputOption + 1) % RandomInputOptionCount;
}

bool Player::IsRandomInputGivenUp()
{
    if (m_uRandomInputTurn != m_uCurrentTurn)
    {
        m_uRandomInputTurn = m_uCurrentTurn;
        m_RandomInputTries.Clear();
        m_uRandomInputRepeats = 0;
    }
    return m_uRandomInputRepeats >= RandomInputRepeatsPerTurn || m_RandomInputTries.Size() >= RandomInputTriesPerTurn;
}

void Player::RecordRandomInputTry(const ClickInfo& click, bool decision)
{
    // The duel as this side sees it (the checksum's records), how far its
    // open transaction got, and the click.
    Vector<CardChecksumInfo> records;
    Quill::Instance()->GetPlayerChecksumInfo(m_ePlayer, records);
    U32 key = records.IsEmpty() ? 0 : Vimble::Crc32(&records[0], records.Size() * sizeof(CardChecksumInfo));
    key = Fold(key, static_cast<S32>(m_Transactions.Size()));
    if (const PlayerTransaction* const transaction = GetCurrentTransaction())
    {
        const TargetInfo* const step = transaction->GetCurrentTargetInfo();
        key = Fold(key, step ? static_cast<S32>(step->GetCurrentNumberOfTarget()) : -1);
        key = Fold(key, transaction->MustConfirm() ? 1 : 0);
    }
    key = Fold(key, decision ? 1 : 0);
    key = FoldButton(key, click.GetLeftButton());
    key = FoldButton(key, click.GetRightButton());
    if (m_RandomInputTries.Contains(key))
        ++m_uRandomInputRepeats;
    m_RandomInputTries.PushBack(key);
}

void Player::GiveUpRandomInput()
{
    Quill* const controller = Quill::Instance();
    const U32 turn = m_uCurrentTurn;
    // The forced end cancels what can be cancelled and generates the inputs
    // of the rest, so that the transactions close; a host's controller then
    // ends the turn by itself.
    if (HasCurrentTransaction())
        Quill_HandleAction(ForceEndTurnAction, nullptr);
    if (m_uCurrentTurn == turn && controller->GetCurrentPlayer() == m_ePlayer && m_ePhase == PlayerPhase_Action &&
        !HasCurrentTransaction())
        controller->HandleAction("nextphase", nullptr);
}
