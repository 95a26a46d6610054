#include "rulekeep/tutorials/triggers/Trigger.h"

Trigger::Trigger(TriggerType type)
    : m_bTriggered(false)
    , m_iValue(0)
    , m_eType(type)
{
}

Trigger::~Trigger() = default;

void Trigger::Reset()
{
    m_bTriggered = false;
    RenewEntityID();
}

void Trigger::Latch()
{
    if (IsActive())
        m_bTriggered = true;
}
