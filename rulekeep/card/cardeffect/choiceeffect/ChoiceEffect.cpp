#include "rulekeep/card/cardeffect/choiceeffect/ChoiceEffect.h"

#include "rulekeep/card/CardCondition.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "card/cardeffect/choiceeffect";

bool InRange(S32 option)
{
    return option >= 0 && option < ChoiceEffect::MaxOptions;
}
} // namespace

ChoiceEffect::ChoiceEffect()
    : m_bIsChoice(false)
    , m_bOptionValid{}
{
}

void ChoiceEffect::Init(const TargetInfoList* subTargets)
{
    if (!m_bIsChoice)
        return;
    for (bool& valid : m_bOptionValid)
        valid = false;
    for (U32 index = 0; subTargets && index < subTargets->Size(); ++index)
    {
        const S32 option = subTargets->GetIndex(index)->GetOptionValue();
        if (InRange(option))
            m_bOptionValid[option] = true;
    }
    const U32 count = GetNbOptions();
    for (U32 i = 0; i < count; ++i)
        QUILL_ASSERT_MSG(m_bOptionValid[i], SourceFile, "Option %u has no step", i);
}

U32 ChoiceEffect::GetNbOptions() const
{
    if (!m_bIsChoice)
        return 0;
    for (S32 option = MaxOptions - 1; option >= 0; --option)
    {
        if (m_bOptionValid[option])
            return static_cast<U32>(option) + 1;
    }
    return 0;
}

bool ChoiceEffect::IsOptionValid(S32 option) const
{
    return InRange(option) && m_bOptionValid[option];
}

E_OptionValid ChoiceEffect::GetOptionState(S32 option, const TargetInfoList* subTargets) const
{
    if (!m_bIsChoice || !IsOptionValid(option) || !subTargets)
        return OptionValid_Invalid;
    E_OptionValid state = OptionValid_Invalid;
    for (U32 index = 0; index < subTargets->Size(); ++index)
    {
        const TargetInfo* const step = subTargets->GetIndex(index);
        if (step->GetOptionValue() != option)
            continue;
        state = OptionValid_Valid;
        const EPlayers controller = step->GetController();
        if (!step->GetCondition().Evaluate(nullptr, controller))
            return OptionValid_Unusable;
        if (!step->SawHiddenInformation() && !step->HasPotentialValidInput(controller, false))
            return OptionValid_Unusable;
        if (step->HasSkipNextTargetValidation())
            ++index;
    }
    return state;
}

const char* ChoiceEffect::GetOptionText(S32 option, const TargetInfoList* subTargets) const
{
    if (!m_bIsChoice || !IsOptionValid(option) || !subTargets)
        return nullptr;
    for (U32 index = 0; index < subTargets->Size(); ++index)
    {
        const TargetInfo* const step = subTargets->GetIndex(index);
        if (step->GetOptionValue() == option)
            return step->GetOptionText();
    }
    return nullptr;
}
