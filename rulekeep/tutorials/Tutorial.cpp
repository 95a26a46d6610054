#include "rulekeep/tutorials/Tutorial.h"

#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/tutorials/TutorialManager.h"
#include "rulekeep/tutorials/helpers/ArrowTutorialHelper.h"
#include "rulekeep/tutorials/helpers/DialogTutorialHelper.h"
#include "rulekeep/tutorials/helpers/HighlightTutorialHelper.h"
#include "rulekeep/tutorials/helpers/UnblockAllCardsTutorialHelper.h"
#include "rulekeep/tutorials/helpers/UnblockBattlegroundTutorialHelper.h"
#include "rulekeep/tutorials/helpers/UnblockCardTutorialHelper.h"
#include "rulekeep/tutorials/helpers/UnblockEndTurnTutorialHelper.h"
#include "rulekeep/tutorials/triggers/OnEndTurnTrigger.h"
#include "rulekeep/tutorials/triggers/OnTransactionCompleteTrigger.h"
#include "rulekeep/tutorials/triggers/OnTransactionStartTrigger.h"
#include "rulekeep/tutorials/triggers/OnTurnStartTrigger.h"
#include "rulekeep/tutorials/triggers/OnTutorialCommandTrigger.h"
#include "rulekeep/tutorials/triggers/OnTutorialDialogAckTrigger.h"
#include "vimble/math/Hash.h"
#include "vimble/string/Zar.h"

#include <rapidxml.hpp>

#include <limits>

using Vimble::S32;
using Vimble::U32;

namespace
{
using XmlNode = Tutorial::XmlNode;

// The helper kinds by their "Type", compared exactly in this order.
struct HelperKind
{
    const char* m_Type;
    TutorialHelper* (*m_Make)(XmlNode* node);
};

constexpr HelperKind HelperKinds[] = {
    {"UnblockCard", [](XmlNode* node) -> TutorialHelper* { return QUILL_NEW(UnblockCardTutorialHelper, node); }},
    {"UnblockAllCards", [](XmlNode*) -> TutorialHelper* { return QUILL_NEW(UnblockAllCardsTutorialHelper); }},
    {"UnblockEndTurn", [](XmlNode*) -> TutorialHelper* { return QUILL_NEW(UnblockEndTurnTutorialHelper); }},
    {"UnblockBattleground", [](XmlNode*) -> TutorialHelper* { return QUILL_NEW(UnblockBattlegroundTutorialHelper); }},
    {"Arrow", [](XmlNode* node) -> TutorialHelper* { return QUILL_NEW(ArrowTutorialHelper, node); }},
    {"Dialog", [](XmlNode* node) -> TutorialHelper* { return QUILL_NEW(DialogTutorialHelper, node); }},
    {"Highlight", [](XmlNode* node) -> TutorialHelper* { return QUILL_NEW(HighlightTutorialHelper, node); }},
};

// The stop trigger kinds by their "Type", compared exactly.
struct StopKind
{
    const char* m_Type;
    Trigger* (*m_Make)();
};

constexpr StopKind StopKinds[] = {
    {"OnTutorialDialogAck", []() -> Trigger* { return QUILL_NEW(OnTutorialDialogAckTrigger); }},
    {"OnTransactionStart", []() -> Trigger* { return QUILL_NEW(OnTransactionStartTrigger); }},
    {"OnTransactionComplete", []() -> Trigger* { return QUILL_NEW(OnTransactionCompleteTrigger); }},
    {"OnEndTurn", []() -> Trigger* { return QUILL_NEW(OnEndTurnTrigger); }},
};

bool Equals(const char* text, const char* expected)
{
    return text && Vimble::Zar::StringCompare(text, expected) == 0;
}

// The number of the leading decimal digits of text: no sign, no blanks, 0
// without digits; a number past the signed 32-bit range stays at its top.
S32 LeadingNumber(const char* text)
{
    constexpr S32 Largest = std::numeric_limits<S32>::max();
    S32 value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        const S32 digit = *text - '0';
        if (value > (Largest - digit) / 10)
            return Largest;
        value = value * 10 + digit;
    }
    return value;
}

// "Player_1" or "Player_2" in any case; Player_Invalid for anything else.
EPlayers TurnStartPlayer(const char* text)
{
    if (!text)
        return Player_Invalid;
    if (Vimble::Zar::StringCompare(text, "Player_1", Vimble::Zar::CaseInsensitivePolicy{}) == 0)
        return Player_1;
    if (Vimble::Zar::StringCompare(text, "Player_2", Vimble::Zar::CaseInsensitivePolicy{}) == 0)
        return Player_2;
    return Player_Invalid;
}

const char* TextOrEmpty(const char* text)
{
    return text ? text : "";
}
} // namespace

Tutorial::Tutorial(XmlNode* node)
    : m_uID(0)
    , m_bError(false)
    , m_pStartTrigger(nullptr)
    , m_pStopTrigger(nullptr)
{
    const char* const name = RapidXMLUtility::GetAttribute(node, "Name");
    if (!name)
    {
        m_bError = true;
        return;
    }
    m_Name = name;
    bool hasDialog = false;
    XmlNode* const stop = node->first_node("StopTrigger", 0, true);
    if (!ReadHelpers(node->first_node("Helpers", 0, true), hasDialog) ||
        !ReadStartTrigger(node->first_node("StartTrigger", 0, true)) || !ReadStopTrigger(stop))
    {
        m_bError = true;
        return;
    }
    if (!stop && hasDialog)
        m_pStopTrigger = QUILL_NEW(OnTutorialDialogAckTrigger);
    const char* const displayName = RapidXMLUtility::GetAttribute(node, "DisplayName");
    m_DisplayName = displayName ? displayName : name;
    m_uID = GetIDFromName(name);
}

Tutorial::~Tutorial()
{
    for (TutorialHelper* helper : m_Helpers)
        QUILL_DELETE(helper);
    m_Helpers.Clear();
    RemoveStartTrigger();
    RemoveStopTrigger();
}

bool Tutorial::ReadHelpers(XmlNode* helpers, bool& hasDialog)
{
    if (!helpers)
        return true;
    for (XmlNode* element = helpers->first_node("Helper", 0, true); element;
         element = element->next_sibling("Helper", 0, true))
    {
        const char* const type = RapidXMLUtility::GetAttribute(element, "Type");
        const HelperKind* kind = nullptr;
        for (const HelperKind& candidate : HelperKinds)
        {
            if (Equals(type, candidate.m_Type))
            {
                kind = &candidate;
                break;
            }
        }
        if (!kind)
        {
            GameplayReport::Warning("XML Parsing: Unknown tutorial helper type %s\n", TextOrEmpty(type));
            return false;
        }
        TutorialHelper* const helper = kind->m_Make(element);
        if (!helper)
            continue;
        if (helper->HasError())
        {
            GameplayReport::Warning("XML Parsing: Invalid tutorial helper: %s, for tutorial step: %s", type,
                                    m_Name.CZar());
            QUILL_DELETE(helper);
            continue;
        }
        hasDialog = hasDialog || helper->GetType() == TutorialHelper::TutorialHelperType_Dialog;
        m_Helpers.PushBack(helper);
    }
    return true;
}

bool Tutorial::ReadStartTrigger(XmlNode* node)
{
    if (!node)
        return true;
    const char* const type = RapidXMLUtility::GetAttribute(node, "Type");
    const char* const value = RapidXMLUtility::GetAttribute(node, "Value");
    S32 number = 0;
    if (Equals(type, "Command"))
    {
        if (!value)
        {
            GameplayReport::Warning("XML Parsing: Must specify tutorial StartTrigger value for tutorial: %s",
                                    m_Name.CZar());
            return false;
        }
        number = LeadingNumber(value);
        m_pStartTrigger = QUILL_NEW(OnTutorialCommandTrigger);
    }
    else if (Equals(type, "TurnStart"))
    {
        const EPlayers player = TurnStartPlayer(value);
        if (player == Player_Invalid)
        {
            GameplayReport::Warning("XML Parsing: Must specify a valid TurnStart value for tutorial: %s",
                                    m_Name.CZar());
            return false;
        }
        number = player;
        m_pStartTrigger = QUILL_NEW(OnTurnStartTrigger);
    }
    else
    {
        GameplayReport::Warning("XML Parsing: Unknown tutorial StartTrigger type: %s", TextOrEmpty(type));
        return false;
    }
    if (m_pStartTrigger)
        m_pStartTrigger->SetValue(number);
    return true;
}

bool Tutorial::ReadStopTrigger(XmlNode* node)
{
    if (!node)
        return true;
    const char* const type = RapidXMLUtility::GetAttribute(node, "Type");
    for (const StopKind& kind : StopKinds)
    {
        if (Equals(type, kind.m_Type))
        {
            m_pStopTrigger = kind.m_Make();
            return true;
        }
    }
    GameplayReport::Warning("XML Parsing: Unknown tutorial StopTrigger type: %s", TextOrEmpty(type));
    return false;
}

bool Tutorial::ParseTutorialList(XmlNode* tutorials, Vector<Tutorial*>& out)
{
    TutorialManager* const manager = TutorialManager::Instance();
    return RapidXMLUtility::ReadReferences(tutorials, "Tutorial", "tutorial",
                                           [&](const char* name)
                                           {
                                               Tutorial* const step = manager ? manager->GetTutorial(name) : nullptr;
                                               if (step)
                                                   out.PushBack(step);
                                               return step != nullptr;
                                           });
}

U32 Tutorial::GetIDFromName(const char* name)
{
    return name ? Vimble::StringCrc32(name) : 0;
}

// ---------------------------------------------------------------------------
// The life of a step
// ---------------------------------------------------------------------------

void Tutorial::Activate()
{
    if (!m_pStartTrigger || m_pStartTrigger->IsActive())
        return;
    m_pStartTrigger->Reset();
    m_pStartTrigger->SetActive(true);
}

bool Tutorial::IsReady() const
{
    return !m_pStartTrigger || m_pStartTrigger->IsTriggered();
}

void Tutorial::Apply()
{
    if (TutorialManager* const tutorials = TutorialManager::Instance())
        tutorials->BlockAll(false);
    for (TutorialHelper* helper : m_Helpers)
        helper->Apply();
    if (m_pStopTrigger)
    {
        m_pStopTrigger->Reset();
        m_pStopTrigger->SetActive(true);
    }
}

bool Tutorial::IsResolved() const
{
    return !m_pStopTrigger || m_pStopTrigger->IsTriggered();
}

void Tutorial::Remove()
{
    TutorialManager* const tutorials = TutorialManager::Instance();
    if (tutorials)
        tutorials->ClearHelpers();
    if (m_pStartTrigger && m_pStartTrigger->IsActive())
        m_pStartTrigger->SetActive(false);
    if (m_pStopTrigger && m_pStopTrigger->IsActive())
        m_pStopTrigger->SetActive(false);
    if (tutorials)
        tutorials->UnblockAll();
}

void Tutorial::RemoveStartTrigger()
{
    QUILL_DELETE(m_pStartTrigger);
    m_pStartTrigger = nullptr;
}

void Tutorial::RemoveStopTrigger()
{
    QUILL_DELETE(m_pStopTrigger);
    m_pStopTrigger = nullptr;
}
