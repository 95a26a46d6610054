#include "rulekeep/tutorials/helpers/DialogTutorialHelper.h"

#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/tutorials/TutorialManager.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
// A signed number of the element kept as its unsigned bits; 0 when absent.
U32 ReadId(RapidXMLUtility::XmlNode* node, const char* name)
{
    S32 value = 0;
    RapidXMLUtility::ExtractAttribute(node, name, value);
    return static_cast<U32>(value);
}

bool IsCurrentPlayerAI()
{
    Quill* const controller = Quill::GetExisting();
    const Player* const current = controller ? controller->GetPlayer(controller->GetCurrentPlayer()) : nullptr;
    return current && current->IsAI();
}
} // namespace

DialogTutorialHelper::DialogTutorialHelper(XmlNode* node)
    : TutorialHelper(TutorialHelperType_Dialog)
    , m_uStartID(0)
    , m_bModal(true)
    , m_bPauseRetaliate(false)
    , m_uTessalID(0)
{
    ReadPoint(node, "PosX", "PosY", m_Position, m_TabletPosition);
    m_uStartID = ReadId(node, "StartID");
    m_bPauseRetaliate = RapidXMLUtility::CheckAttributeEqualNoCase(node, "PauseRetaliate", "true");
    m_uTessalID = ReadId(node, "TessalID");
    if (const char* const text = RapidXMLUtility::GetAttribute(node, "Text"))
        m_Text = text;
}

void DialogTutorialHelper::Apply()
{
    TutorialManager* const tutorials = TutorialManager::Instance();
    if (!tutorials)
        return;
    const bool modal = m_bModal || IsCurrentPlayerAI();
    if (m_uTessalID == 0 && modal)
        tutorials->BlockAll(true);
    const ScreenPoint& position = ForLayout(m_Position, m_TabletPosition);
    tutorials->AddDialog(position.m_X, position.m_Y, m_Text.CZar(), m_uStartID, modal, m_uTessalID, m_bPauseRetaliate);
}
