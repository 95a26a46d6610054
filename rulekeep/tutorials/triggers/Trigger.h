// Trigger: the condition that starts or stops a tutorial step, the base of
// the six kinds. A game entity built off and untriggered; switched on by its
// step, it hears one kind of game event and latches when it sees it (each
// kind overrides one hook), and stays latched until the step resets it.
// Owned by its step (Tutorial); rules thread only.
#pragma once

#include "rulekeep/entity/GameEntity.h"
#include "vimble/core/Types.h"

class Trigger : public GameEntity
{
public:
    // The kinds; the numbers are part of the interface.
    enum TriggerType : Vimble::S32
    {
        TriggerType_OnTutorialCommand = 1,     // start: the Nth scripted command
        TriggerType_OnTurnStart = 2,           // start: a turn of a player begins
        TriggerType_OnTutorialDialogAck = 3,   // stop: the player acknowledged
        TriggerType_OnTransactionStart = 4,    // stop: a transaction began
        TriggerType_OnTransactionComplete = 5, // stop: a transaction was committed
        TriggerType_OnEndTurn = 6,             // stop: a turn ended
    };

    ~Trigger() override;
    Trigger(const Trigger&) = delete;
    Trigger& operator=(const Trigger&) = delete;

    // Untriggered again, under a new entity id, ready for another run.
    void Reset();
    bool IsTriggered() const { return m_bTriggered; }
    TriggerType GetType() const { return m_eType; }
    // The command number, or the EPlayers value of a turn start; the other
    // kinds ignore it.
    void SetValue(Vimble::S32 value) { m_iValue = value; }
    Vimble::S32 GetValue() const { return m_iValue; }

protected:
    explicit Trigger(TriggerType type);

    // Latches while the entity is switched on; a latched trigger stays so.
    void Latch();

private:
    bool m_bTriggered;
    Vimble::S32 m_iValue;
    TriggerType m_eType;
};
