#include "support/RecordingTutorialHost.h"

#include "rulekeep/dllsupport/dllext/QuillTutorials.h"

#include <charconv>

using Vimble::F32;
using Vimble::U32;

namespace RulekeepTest
{
namespace
{
// The shortest text that reads back as the same float.
std::string Number(F32 value)
{
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::string FourNumbers(const char* kind, F32 a, F32 b, F32 c, F32 d)
{
    return std::string(kind) + " " + Number(a) + " " + Number(b) + " " + Number(c) + " " + Number(d);
}
} // namespace

RecordingTutorialHost* RecordingTutorialHost::ms_current = nullptr;

RecordingTutorialHost::RecordingTutorialHost()
{
    ms_current = this;
    Quill_Tutorial_SetAddDialogHelperHandler(&OnDialog);
    Quill_Tutorial_SetAddArrowHelperHandler(&OnArrow);
    Quill_Tutorial_SetAddCornerHelperHandler(&OnCorner);
    Quill_Tutorial_SetClearHelpersHandler(&OnClear);
}

RecordingTutorialHost::~RecordingTutorialHost()
{
    // The manager may have gone with the rules library before this object.
    if (TutorialManager* const tutorials = TutorialManager::GetExisting())
    {
        tutorials->SetDialogHandler(nullptr);
        tutorials->SetArrowHandler(nullptr);
        tutorials->SetCornerHandler(nullptr);
        tutorials->SetClearHandler(nullptr);
    }
    ms_current = nullptr;
}

std::string RecordingTutorialHost::DialogCall(F32 x, F32 y, const char* text, U32 startID, bool modal, U32 tessalID,
                                              bool pauseRetaliate)
{
    return "Dialog " + Number(x) + " " + Number(y) + " \"" + text + "\" start=" + std::to_string(startID) +
           " modal=" + std::to_string(modal) + " tessal=" + std::to_string(tessalID) +
           " pause=" + std::to_string(pauseRetaliate);
}

std::string RecordingTutorialHost::ArrowCall(F32 fromX, F32 fromY, F32 toX, F32 toY)
{
    return FourNumbers("Arrow", fromX, fromY, toX, toY);
}

std::string RecordingTutorialHost::CornerCall(F32 startX, F32 startY, F32 endX, F32 endY)
{
    return FourNumbers("Corner", startX, startY, endX, endY);
}

void RecordingTutorialHost::OnDialog(const F32& x, const F32& y, const char* text, const U32& startID, bool modal,
                                     const U32& tessalID, bool pauseRetaliate)
{
    if (ms_current)
        ms_current->m_Calls.push_back(DialogCall(x, y, text, startID, modal, tessalID, pauseRetaliate));
}

void RecordingTutorialHost::OnArrow(const F32& fromX, const F32& fromY, const F32& toX, const F32& toY)
{
    if (ms_current)
        ms_current->m_Calls.push_back(ArrowCall(fromX, fromY, toX, toY));
}

void RecordingTutorialHost::OnCorner(const F32& startX, const F32& startY, const F32& endX, const F32& endY)
{
    if (ms_current)
        ms_current->m_Calls.push_back(CornerCall(startX, startY, endX, endY));
}

void RecordingTutorialHost::OnClear()
{
    if (ms_current)
        ms_current->m_Calls.push_back(ClearCall());
}
} // namespace RulekeepTest
